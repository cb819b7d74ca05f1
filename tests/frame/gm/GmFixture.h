/*
 * Gives each test a headless engine at a fixed time, with in-memory services and a games service
 * that records submissions instead of sending them. The GmTest constructor makes a temporary
 * folder and configures the services for Android; a test for another platform calls Configure
 * again before using them. Each Configure installs a new recording service and points games at it,
 * so earlier submissions don't carry over.
 */
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "engine/services/GamesService.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/Services.h"
#include "support/EngineTest.h"

namespace gmtest {

/// A games service that only records what was submitted, in order.
class RecordingGames final : public zx::GamesService {
public:
    // Board and tag are copied into strings because SubmitScore receives views, which may not
    // outlive the call.
    struct Submission {
        std::string board;
        int64_t score;
        std::string tag;
        bool withCallback;
    };
    std::vector<Submission> submissions;

    // Here and in the methods below, a callback runs before the method returns and reports
    // success, so tests needn't wait for an answer. An empty callback is skipped.
    void Authenticate(DoneCallback onDone) override {
        if (onDone)
            onDone(true);
    }
    bool isAuthenticated() const override { return true; }
    std::string localUserId() const override { return "Tester"; }
    void LoadLeaderboards(ResultCallback onDone) override {
        if (onDone)
            onDone(true, "");
    }
    bool HasLeaderboard(std::string_view) const override { return true; }
    void SubmitScore(std::string_view boardId, int64_t score, std::string_view tag,
                     ResultCallback onDone) override {
        submissions.push_back({std::string(boardId), score, std::string(tag), bool(onDone)});
        if (onDone)
            onDone(true, "");
    }
    void LoadScores(std::string_view, zx::LeaderboardScope, ScoresCallback onDone) override {
        if (onDone)
            onDone(true, {});
    }
    std::optional<int64_t> PlayerScore(std::string_view) const override { return std::nullopt; }
    void ShowLeaderboard(std::string_view) override {}
    void ShowAllLeaderboards() override {}
    void ShowMessageBox(std::string_view, std::string_view) override {}
};

/// A fresh engine with in-memory services on a set clock (1 May 2026, 08:00) and a recording
/// games service.
class GmTest : public zxtest::EngineTest {
protected:
    // Not owned: the services hold the object, so the pointer is good only until the next
    // Configure or the engine's reset.
    RecordingGames* games = nullptr;

    std::string tempRoot;

    GmTest() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zandrix-gm-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the writable buffer of a
        // named string.
        tempRoot = ::mkdtemp(pattern.data());
        Configure(zx::PlatformIdentity::Android);
    }
    ~GmTest() override {
        // The engine goes first so that nothing it owns still uses the folder during removal. The
        // error_code overload keeps a failed removal from throwing out of the destructor.
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(tempRoot, ec);
    }

    void Configure(zx::PlatformIdentity platform) {
        zx::ServicesConfig config;
        config.headless = true;
        config.inMemory = true;
        config.platform = platform;
        config.dataDir = tempRoot + "/data";
        config.builtInDir = tempRoot + "/builtin";
        services().Configure(config);
        auto recording = std::make_unique<RecordingGames>();
        games = recording.get();
        services().SetGames(std::move(recording));
        services().clock().Set(Now());
    }

    static zx::DateTime Now() { return *zx::DateTime::FromParts(2026, 5, 1, 8, 0); }
    zx::Services& services() { return engine->GetSystem<zx::Services>(); }
    // The reference cast throws std::bad_cast if the analytics in use aren't the in-memory kind.
    zx::MemoryAnalytics& analytics() {
        return dynamic_cast<zx::MemoryAnalytics&>(services().analytics());
    }
};

}  // namespace gmtest
