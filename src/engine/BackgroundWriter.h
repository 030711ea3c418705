#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace velmor::engine {

// One worker thread that does slow work, such as writing the save file, off the main
// thread. Jobs run one at a time, strictly in the order they were handed over, so a save
// taken earlier is never written after one taken later. A job that throws is logged and
// the jobs after it still run. Destroying the writer finishes every job handed over and
// then stops the thread. In a browser, which has no thread to spare, each job runs at once
// on the caller's thread, still in the order handed over.
class BackgroundWriter {
  public:
    BackgroundWriter();
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Any thread may hand over jobs.
    void Submit(std::function<void()> job);
    // Replaces the file atomically with the bytes, on the worker; a failure is logged.
    // The bytes are taken now, so later changes by the caller do not reach the file.
    void Write(std::filesystem::path path, std::string bytes);
    // Blocks until every job handed over before the call is done. Not from within a job:
    // there it would wait for itself, so it logs and returns at once.
    void WaitIdle();

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable work_;  // a job was queued or the writer is stopping
    std::condition_variable done_;  // a job finished
    std::deque<std::function<void()>> queue_;
    std::uint64_t submitted_ = 0;
    std::uint64_t finished_ = 0;
    bool stopping_ = false;
    // In a browser the jobs run on the caller's thread: whether one is running now.
    bool inlineRunning_ = false;
    std::thread worker_;  // last: it starts once everything above exists
};

}  // namespace velmor::engine
