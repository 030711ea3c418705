#include "engine/BackgroundWriter.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <exception>
#include <utility>

namespace velmor::engine {

namespace {

// Runs one job; what it throws is logged, so that the jobs after it still run.
void RunJob(const std::function<void()>& job) {
    try {
        job();
    } catch (const std::exception& error) {
        Log::Write(std::string("BackgroundWriter: a job failed: ") + error.what());
    } catch (...) {
        Log::Write("BackgroundWriter: a job failed with an unknown exception");
    }
}

}  // namespace

#ifdef __EMSCRIPTEN__
// A page has no threads to spare (they would need SharedArrayBuffer, which only some hosts
// allow): each job runs at once on the caller's thread, which keeps them in order too.
BackgroundWriter::BackgroundWriter() = default;
#else
BackgroundWriter::BackgroundWriter() : worker_([this] { Run(); }) {}
#endif

BackgroundWriter::~BackgroundWriter() {
    if (!worker_.joinable()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    worker_.join();
}

void BackgroundWriter::Submit(std::function<void()> job) {
#ifdef __EMSCRIPTEN__
    queue_.push_back(std::move(job));
    ++submitted_;
    if (inlineRunning_) {
        return;  // handed over by a job: it runs once that one is done
    }
    inlineRunning_ = true;
    while (!queue_.empty()) {
        std::function<void()> next = std::move(queue_.front());
        queue_.pop_front();
        RunJob(next);
        next = nullptr;
        ++finished_;
    }
    inlineRunning_ = false;
    return;
#endif
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        ++submitted_;
    }
    work_.notify_one();
}

void BackgroundWriter::Write(std::filesystem::path path, std::string bytes) {
    // Files logs why a replace failed.
    Submit([path = std::move(path), bytes = std::move(bytes)] {
        Files::ReplaceAtomically(path, bytes);
    });
}

void BackgroundWriter::WaitIdle() {
    if (!worker_.joinable()) {
        return;  // every job ran when it was handed over
    }
    if (std::this_thread::get_id() == worker_.get_id()) {
        Log::Write("BackgroundWriter: WaitIdle called from a job; not waiting");
        return;
    }
    std::unique_lock lock(mutex_);
    const std::uint64_t target = submitted_;
    done_.wait(lock, [&] { return finished_ >= target; });
}

void BackgroundWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) {
            return;  // stopping, and every job is done
        }
        std::function<void()> job = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        RunJob(job);
        // Destroyed before counting it done, so what the job held is released by then.
        job = nullptr;
        lock.lock();
        ++finished_;
        done_.notify_all();
    }
}

}  // namespace velmor::engine
