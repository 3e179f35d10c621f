// The per-user folder where the game keeps its saves, settings and logs.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/storage/LogSink.h"

namespace engine {

class PersistentData {
public:
    // SDL's per-user data folder for this org and app (SDL creates it), or `overrideDir` when it is
    // not empty (created with its parents). None, with a log line, when the folder cannot be had.
    static std::optional<PersistentData> Open(const std::string& org, const std::string& app,
                                              const std::string& overrideDir = {}, const LogSink& log = {});

    // The folder, without a trailing slash.
    const std::string& Path() const { return path_; }
    // A file inside the folder.
    std::string FilePath(const std::string& fileName) const;

private:
    explicit PersistentData(std::string path) : path_(std::move(path)) {}

    std::string path_;
};

}  // namespace engine
