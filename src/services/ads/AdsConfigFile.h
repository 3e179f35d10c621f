// The ad configuration files: a copy in the data folder wins over the one shipped in config/.
#pragma once

#include <optional>
#include <string>

#include "platform/storage/JsonReader.h"

// The file's JSON, or none (with a log line unless it is simply absent); `where` names the file read.
std::optional<engine::Json> ReadAdsConfig(const std::string& fileName, std::string& where);
