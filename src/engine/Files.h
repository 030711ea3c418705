#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmor::engine {

// Whole-file access for the game's few files: the save file, the preferences and the log.
// A file that matters is never written in place: a crash or a full disk halfway through
// a write must leave the previous file as it was. Failures are logged here, with the
// reason, and reported to the caller as a plain result.
class Files {
  public:
    // Whether anything (a file or a folder) exists at the path.
    static bool Exists(const std::filesystem::path& path);

    // The file's bytes exactly as stored; nullopt when it is missing or cannot be read.
    static std::optional<std::string> ReadAll(const std::filesystem::path& path);

    // Replaces the file with the bytes so that the file is always either the old content
    // or the new one, never a mix: writes a temporary file beside it, flushes it to disk,
    // renames it over the old file and flushes the folder. On failure the temporary file
    // is removed, the old file stays as it was, and the result is false.
    static bool ReplaceAtomically(const std::filesystem::path& path, std::string_view bytes);

    // Renames the file to a new name beside it that says why and when, such as
    // "preferences.json.damaged-20261223-123456" (then "-2", "-3", ... if taken), so the
    // file is kept for a look later. Never replaces an existing file. Returns the new path,
    // or nullopt (logged) if the file could not be moved; then it stays where it was.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                          std::string_view reason);
};

}  // namespace velmor::engine
