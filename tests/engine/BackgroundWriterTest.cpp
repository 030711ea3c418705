/*
 * Checks a queue that takes jobs from the calling threads and runs them one after another on a
 * worker. Tests hand over closures with Submit or whole files with Write, then meet the worker
 * again through WaitIdle or the writer's destructor before they read what the jobs left behind.
 * That meeting point is what lets jobs fill plain vectors without a lock. Under Emscripten a job
 * runs inside the call that hands it over, so the cases that need threads or a waiting queue are
 * skipped there.
 */
#include "engine/BackgroundWriter.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <vector>

namespace velmor::engine {
namespace {

namespace fs = std::filesystem;

TEST(BackgroundWriter, JobsRunInTheOrderTheyWereHandedOver) {
    BackgroundWriter writer;
    std::vector<int> order;  // touched only by the worker until WaitIdle returns
    std::vector<int> expected;
    for (int i = 0; i < 2000; ++i) {
        writer.Submit([&order, i] { order.push_back(i); });
        expected.push_back(i);
    }
    writer.WaitIdle();
    EXPECT_EQ(order, expected);
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a page has no threads to hand jobs over from";
#endif

    // Jobs handed over from several threads keep each thread's own order.
    std::vector<std::pair<int, int>> runs;
    // Submit is called here from four threads at once, while runs itself is still changed by the
    // worker alone.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&writer, &runs, t] {
            for (int i = 0; i < 200; ++i) {
                writer.Submit([&runs, t, i] { runs.emplace_back(t, i); });
            }
        });
    }
    // Joining comes before WaitIdle, so that no thread can hand over another job once the queue
    // has been seen empty.
    for (std::thread& thread : threads) {
        thread.join();
    }
    writer.WaitIdle();
    ASSERT_EQ(runs.size(), 800u);
    // next[t] is the job number due next from thread t. Jobs of different threads may interleave
    // freely, but a lost, doubled or swapped job within one thread breaks its count from 0 to 199.
    std::vector<int> next(4, 0);
    for (const auto& [t, i] : runs) {
        EXPECT_EQ(i, next[t]++) << "thread " << t;
    }
}

TEST(BackgroundWriter, TheLastSaveHandedOverIsTheOneOnDisk) {
    const velmor::support::TempFolder folder("writer");
    const fs::path save = folder / "saveGame.velmor";
    {
        BackgroundWriter writer;
        for (int day = 1; day <= 200; ++day) {
            // Each day's content is ten dots longer than the last, so day 200 ends in 2000 dots
            // and an older or mixed write would not compare equal.
            writer.Write(save, "day " + std::to_string(day) + std::string(day * 10, '.'));
        }
        writer.WaitIdle();
        EXPECT_EQ(Files::ReadAll(save), "day 200" + std::string(2000, '.'));
        writer.Write(save, "day 201");
    }  // the writer finishes its queue before it goes
    EXPECT_EQ(Files::ReadAll(save), "day 201");
}

TEST(BackgroundWriter, AFailingJobIsLoggedAndTheNextOnesStillRun) {
    LogCapture log;
    BackgroundWriter writer;
    std::vector<int> ran;
    writer.Submit([&ran] { ran.push_back(1); });
    writer.Submit([] { throw std::runtime_error("disk on fire"); });
    // An int does not derive from std::exception and so carries no message, which is why the log
    // says "unknown exception" for this one.
    writer.Submit([] { throw 42; });
    writer.Submit([&ran] { ran.push_back(2); });
    writer.Write("/proc/velmor-cannot-write-here/saveGame.velmor", "bytes");
    writer.Submit([&ran] { ran.push_back(3); });
    writer.WaitIdle();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(log.Contains("disk on fire"));
    EXPECT_TRUE(log.Contains("unknown exception"));
    EXPECT_TRUE(log.Contains("could not replace /proc/velmor-cannot-write-here/saveGame.velmor"));
}

TEST(BackgroundWriter, DestroyingTheWriterFinishesEveryQueuedJob) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "in a browser nothing is queued: each job runs when it is handed over";
#endif
    // The counter and the promise are declared outside the block because queued jobs still use
    // them while the writer is being destroyed.
    std::atomic<int> done{0};
    std::promise<void> release;
    {
        BackgroundWriter writer;
        // Holds the worker up so that the rest is still queued when the writer goes.
        writer.Submit([future = release.get_future().share()] { future.wait(); });
        for (int i = 0; i < 100; ++i) {
            writer.Submit([&done] { ++done; });
        }
        // The release has to come before the block ends: the destructor waits for the first job,
        // and that job waits for this promise.
        release.set_value();
    }
    EXPECT_EQ(done, 100);
}

TEST(BackgroundWriter, WaitIdleFromAJobDoesNotWaitForItself) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "in a browser a job runs on the caller's thread, where WaitIdle is a no-op";
#endif
    LogCapture log;
    BackgroundWriter writer;
    bool after = false;
    writer.Submit([&] {
        // The job that calls is itself unfinished, so a real wait here could not end. The call
        // logs a message and returns, and the job goes on to set after.
        writer.WaitIdle();
        after = true;
    });
    writer.WaitIdle();
    EXPECT_TRUE(after);
    EXPECT_TRUE(log.Contains("WaitIdle called from a job"));
}

#ifdef __EMSCRIPTEN__
TEST(BackgroundWriter, InABrowserEachJobRunsWhenHandedOverAndInOrder) {
    const velmor::support::TempFolder folder("writer");
    BackgroundWriter writer;
    std::vector<int> ran;
    writer.Submit([&] {
        ran.push_back(1);
        // A job handed over from a job runs after the one that handed it over.
        writer.Submit([&] { ran.push_back(3); });
        ran.push_back(2);
    });
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    writer.Write(folder / "saveGame.velmor", "day 1");
    EXPECT_EQ(Files::ReadAll(folder / "saveGame.velmor"), "day 1");
    writer.WaitIdle();  // nothing to wait for, and it returns
}
#endif

}  // namespace
}  // namespace velmor::engine
