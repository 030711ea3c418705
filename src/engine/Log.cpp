#include "engine/Log.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <system_error>

namespace velmor::engine {

namespace {

// The log is kept to a few files of bounded size: when the file passes the limit it
// becomes "velmor.log.1", the one before that "velmor.log.2", and the oldest goes.
constexpr long kRotateAt = 1024 * 1024;
constexpr int kOlderFiles = 2;

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::filesystem::path path;
    long size = 0;
    bool echo = false;
    std::vector<LogCapture*> captures;
    // When the file was last flushed, and the second whose text starts the lines now.
    std::chrono::steady_clock::time_point flushed;
    std::time_t stampSecond = -1;
    std::string stampText;
};

// Lines reach the disk at most this long after they were written (and at once when the log
// is closed, rotated or the program exits): a long game logs thousands of lines, and a
// flush after every one cost more than the writing.
constexpr auto kFlushEvery = std::chrono::seconds(1);

LogState& State() {
    static LogState state;
    return state;
}

// "2026-12-23 12:34:56.789 ", local time, so a line can be matched to what the player did.
// The date and time are formatted once a second. Under the lock.
std::string Timestamp(LogState& state) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    if (seconds != state.stampSecond) {
        std::tm local{};
        localtime_r(&seconds, &local);
        char text[32];
        const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
        state.stampText.assign(text, length);
        state.stampSecond = seconds;
    }
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03d ", static_cast<int>(millis));
    return state.stampText + fraction;
}

// Moves the file and its older copies one step along; the oldest is dropped.
void Rotate(const std::filesystem::path& path) {
    std::error_code ignored;
    const auto older = [&path](int n) {
        return std::filesystem::path(path.string() + "." + std::to_string(n));
    };
    std::filesystem::remove(older(kOlderFiles), ignored);
    for (int n = kOlderFiles - 1; n >= 1; --n) {
        std::filesystem::rename(older(n), older(n + 1), ignored);
    }
    std::filesystem::rename(path, older(1), ignored);
}

// Opens the file for appending, rotating it first when it is already full. Under the lock.
std::string OpenLocked(LogState& state) {
    std::error_code error;
    if (std::filesystem::file_size(state.path, error) >= static_cast<std::uintmax_t>(kRotateAt) &&
        !error) {
        Rotate(state.path);
    }
    // "e": the log file is not handed to child processes.
    state.file = std::fopen(state.path.c_str(), "ae");
    if (state.file == nullptr) {
        const int reason = errno;
        return "Log: could not open " + state.path.string() + ": " +
               std::generic_category().message(reason);
    }
    // The first line after opening reaches the disk at once.
    state.flushed = {};
    const auto size = std::filesystem::file_size(state.path, error);
    state.size = error ? 0 : static_cast<long>(size);
    return {};
}

}  // namespace

void Log::Write(std::string_view line) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    for (LogCapture* capture : state.captures) {
        capture->lines_.emplace_back(line);
    }
    if (state.file == nullptr && !state.echo) {
        return;
    }
    std::string text = Timestamp(state);
    text.append(line);
    text.push_back('\n');
    if (state.file != nullptr) {
        std::fwrite(text.data(), 1, text.size(), state.file);
        const auto now = std::chrono::steady_clock::now();
        if (now - state.flushed >= kFlushEvery) {
            std::fflush(state.file);
            state.flushed = now;
        }
        state.size += static_cast<long>(text.size());
        if (state.size >= kRotateAt) {
            std::fclose(state.file);
            state.file = nullptr;
            OpenLocked(state);
        }
    }
    if (state.echo) {
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
}

bool Log::Open(const std::filesystem::path& path) {
    LogState& state = State();
    std::string failure;
    {
        std::lock_guard lock(state.mutex);
        if (state.file != nullptr) {
            std::fclose(state.file);
        }
        state.path = path;
        failure = OpenLocked(state);
    }
    if (!failure.empty()) {
        Write(failure);
        return false;
    }
    return true;
}

void Log::Close() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file != nullptr) {
        std::fclose(state.file);
        state.file = nullptr;
    }
}

void Log::SetEcho(bool echo) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

LogCapture::LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.captures, this);
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(State().mutex);
    return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(State().mutex);
    return std::any_of(lines_.begin(), lines_.end(), [text](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

}  // namespace velmor::engine
