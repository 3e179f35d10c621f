// The per-user folder where the game keeps its saves, settings and logs.
#include "platform/storage/PersistentData.h"

#include <filesystem>
#include <system_error>

#include <SDL.h>

namespace engine {
namespace {

std::string WithoutTrailingSlash(std::string path) {
    // Stops at one character so that the root "/" survives; "/data//" becomes "/data".
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::optional<std::string> OverrideFolder(const std::string& dir, const LogSink& log) {
    std::error_code error;
    // Made absolute, so a later change of the working directory does not move the data folder.
    const std::filesystem::path folder = std::filesystem::absolute(dir, error);
    if (!error) {
        std::filesystem::create_directories(folder, error);
    }
    // An existing folder is no error for create_directories, so a folder from an earlier run is
    // accepted.
    if (error || !std::filesystem::is_directory(folder)) {
        LogLine(log, "storage: cannot use data folder " + dir + ": " +
                         (error ? error.message() : std::string("not a folder")));
        return std::nullopt;
    }
    return folder.string();
}

std::optional<std::string> SdlFolder(const std::string& org, const std::string& app, const LogSink& log) {
    char* path = SDL_GetPrefPath(org.c_str(), app.c_str());
    if (!path) {
        LogLine(log, std::string("storage: no per-user data folder: ") + SDL_GetError());
        return std::nullopt;
    }
    // SDL hands over the buffer, so the text is copied before SDL_free releases it.
    std::string folder = path;
    SDL_free(path);
    return folder;
}

}  // namespace

std::optional<PersistentData> PersistentData::Open(const std::string& org, const std::string& app,
                                                   const std::string& overrideDir, const LogSink& log) {
    // A non-empty override is used alone: if it fails, Open does not fall back to SDL's folder.
    const std::optional<std::string> folder =
        overrideDir.empty() ? SdlFolder(org, app, log) : OverrideFolder(overrideDir, log);
    if (!folder) {
        return std::nullopt;
    }
    return PersistentData(WithoutTrailingSlash(*folder));
}

std::string PersistentData::FilePath(const std::string& fileName) const {
    // Path() has no trailing slash except for the root itself, where adding one would give
    // "//name".
    return path_ == "/" ? path_ + fileName : path_ + "/" + fileName;
}

}  // namespace engine
