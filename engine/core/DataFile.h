#pragma once
// Reading the files the game reads, each kind with a size bound, so that a
// damaged or hostile file (a sparse 2 GB file, a bomb of nesting) is refused
// with its name instead of taking the memory or the stack.
//
//   std::string error;
//   auto doc = engine::ReadJsonFile(path, engine::DataKind::Settings, &error);
//   if (!doc) ...  // error: "Settings.json is larger than 1 MB"
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/Json.h"

namespace engine {

enum class DataKind {
    Save,          // the save files
    Marker,        // the save's commit marker
    Settings,      // Settings.json and other small preference files
    Asset,         // assets/Resources/*.json
    Localization,  // assets/Localization/*.json
    RemoteConfig,  // remote configuration documents and their cache
    Photo,         // a car photo or other picture file
    Audio,         // a sound file
};

// The largest file of `kind` the game reads.
std::size_t MaxBytes(DataKind kind);
// "1 MB", "64 KB", "2 GB": the bound as the messages give it.
std::string ByteSize(std::size_t bytes);

// The whole file, or nothing with `error` naming the file: missing, not
// readable, or larger than the kind allows (checked before anything is read).
std::optional<std::string> ReadDataFile(const std::string& path, DataKind kind, std::string* error = nullptr);

// The file parsed as JSON, or nothing with `error` naming the file.
std::optional<Json> ReadJsonFile(const std::string& path, DataKind kind, std::string* error = nullptr);
// Text already read (from `origin`) parsed under the same rules.
std::optional<Json> ParseJsonOf(std::string_view text, std::string_view origin, DataKind kind,
                                std::string* error = nullptr);

// Raised when a writer found the data folder gone while the game ran and made
// it again: whoever holds a file of it in memory writes that file back whole.
struct DataFolder {
    static inline Action<> OnRecreated;
};

}  // namespace engine
