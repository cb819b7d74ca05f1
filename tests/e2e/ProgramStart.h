#pragma once

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace e2etest {

/// A fresh app-data folder for the real program, removed with its contents at the end.
class DataFolder {
public:
    explicit DataFolder(const std::string& name) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("zandrix-" + name + "-XXXXXX")).string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

/// Runs the program with the arguments (a shell word list); its output, log lines included. A
/// launch that fails is a test failure.
inline std::string RunProgram(const std::string& args) {
    const std::string command = std::string(ZANDRIX_BINARY) + " " + args + " 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buf[4096];
        while (size_t n = ::fread(buf, 1, sizeof buf, pipe))
            out.append(buf, n);
        EXPECT_EQ(::pclose(pipe), 0) << out;
    }
    return out;
}

/// Runs the program headless for 30 frames with seed 7 on dataDir, without a content host;
/// its output, log lines included. A launch that fails is a test failure.
inline std::string RunGame(const std::string& dataDir) {
    return RunProgram("--headless --frames 30 --seed 7 --data-dir '" + dataDir + "'");
}

}  // namespace e2etest
