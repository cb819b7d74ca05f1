/*
 * Settles which two folders the program uses and brings both to one form, so that a file name can
 * simply be appended. Resolve turns each empty argument into a default, passes both texts through
 * the constructor, which adds the separator, and then creates the data folder.
 */
#include "engine/platform/AppPaths.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace zx {
namespace {

std::string WithSeparator(std::string folder) {
    if (folder.empty())
        folder = ".";
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

// SDL hands out memory that SDL must free.
std::string TakeSdlText(char* text) {
    // SDL returns null on failure, and a std::string must not be built from null, so failure
    // becomes an empty text that Resolve tests for.
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

}  // namespace

AppPaths::AppPaths(std::string dataFolder, std::string builtInFolder)
    : dataFolder_(WithSeparator(std::move(dataFolder))),
      builtInFolder_(WithSeparator(std::move(builtInFolder))) {}

AppPaths AppPaths::Resolve(std::string_view dataDir, std::string_view builtInDir) {
    std::string data(dataDir);
    if (data.empty()) {
        data = TakeSdlText(SDL_GetPrefPath("Zandrix", "Zandrix"));
        if (data.empty()) {
            data = "zandrix-data/";
            Log::Error(std::string("No app-data folder from the system (") + SDL_GetError() +
                       "): using " + data);
        }
    }
    std::string builtIn(builtInDir);
    if (builtIn.empty()) {
        std::string base = TakeSdlText(SDL_GetBasePath());
        builtIn = (base.empty() ? std::string("./") : base) + "content/";
    }
    // Built first so that CreateFolders gets the folder with its separator already added.
    AppPaths paths(data, builtIn);
    CreateFolders(paths.dataFolder_);
    return paths;
}

}  // namespace zx
