#pragma once

#include <cstddef>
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

    // The most ReadAll takes unless told otherwise: far above any file of the game's.
    static constexpr std::size_t kReadLimit = 64 * 1024 * 1024;

    // The file's bytes exactly as stored; nullopt when it is missing or cannot be read,
    // with the reason in `why` when given. Only a regular file is read (a device, a pipe or
    // a folder is refused at once, never waited on), and never more than `limit` bytes: a
    // larger file is refused rather than read into memory whole.
    static std::optional<std::string> ReadAll(const std::filesystem::path& path,
                                              std::size_t limit = kReadLimit,
                                              std::string* why = nullptr);

    // Replaces the file with the bytes so that the file is always either the old content
    // or the new one, never a mix: writes a temporary file beside it, flushes it to disk,
    // renames it over the old file and flushes the folder. On failure the temporary file
    // is removed, the old file stays as it was, and the result is false, with the reason
    // in `why` when given.
    static bool ReplaceAtomically(const std::filesystem::path& path, std::string_view bytes,
                                  std::string* why = nullptr);

    // Removes the temporary files that ReplaceAtomically left in the folder when its process
    // was killed halfway: only names of its own making whose process is gone. Returns how
    // many were removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);

    // Whether a file can be created in the folder: nullopt when it can, else the reason.
    static std::optional<std::string> CheckWritable(const std::filesystem::path& folder);

    // Renames the file to a new name beside it that says why and when, such as
    // "preferences.json.damaged-20261223-123456" (then "-2", "-3", ... if taken), so the
    // file is kept for a look later. Never replaces an existing file. Returns the new path,
    // or nullopt (logged) if the file could not be moved; then it stays where it was.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                          std::string_view reason);
};

}  // namespace velmor::engine
