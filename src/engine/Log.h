#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::engine {

// Diagnostic lines for whoever develops or supports the game; players never see them.
// Every line goes to the log file when one is open (with a timestamp in front), to
// stderr when echo is on, and to every live LogCapture (as the bare text). Safe to call
// from any thread: the save writer logs from its own.
class Log {
  public:
    static void Write(std::string_view line);

    // Opens a log file for appending, closing any file opened before. On failure the
    // game carries on without a file; the reason is written to the remaining outputs.
    static bool Open(const std::filesystem::path& path);
    static void Close();
    static void SetEcho(bool echo);
};

// Collects every line written while it lives, so a test can check what the game logged.
// Captures may nest or overlap; each one sees every line written during its lifetime.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const;
    // Whether any captured line contains the text.
    bool Contains(std::string_view text) const;

  private:
    friend class Log;
    std::vector<std::string> lines_;  // guarded by the log's lock
};

}  // namespace velmor::engine
