/*
 * Exercises the log through its outlets: captures that live in a scope, an open file and an echo
 * to stderr. The file and the echo belong to the whole process, so a test that turns one on turns
 * it off again before it ends. File tests work in a temporary folder and close the log before they
 * read or measure what was written.
 */
#include "engine/Log.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace velmor::engine {
namespace {

namespace fs = std::filesystem;

// Captures nest without taking lines from each other: the inner one sees a single line, and the
// outer one sees that line as well as those before and after it.
TEST(Log, CapturesCollectTheBareLinesWrittenWhileTheyLive) {
    Log::Write("before any capture");
    LogCapture outer;
    Log::Write("save failed: disk full");
    {
        LogCapture inner;
        Log::Write("preferences moved aside");
        EXPECT_EQ(inner.Lines(), std::vector<std::string>{"preferences moved aside"});
    }
    Log::Write("after the inner capture");
    EXPECT_EQ(outer.Lines(),
              (std::vector<std::string>{"save failed: disk full", "preferences moved aside",
                                        "after the inner capture"}));
    EXPECT_TRUE(outer.Contains("failed"));
    EXPECT_TRUE(outer.Contains("moved aside"));
    EXPECT_FALSE(outer.Contains("before"));
}

TEST(Log, LinesFromManyThreadsAllArriveWhole) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a page has one thread";
#endif
    LogCapture log;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value, since the loop variable changes while the
        // threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < 250; ++i) {
                Log::Write("thread " + std::to_string(t) + " line " + std::to_string(i));
            }
        });
    }
    for (std::thread& thread : threads) {
        // Joining first means each write has finished before the lines are counted: 4 threads of
        // 250 lines give 1000.
        thread.join();
    }
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1000u);
    for (int t = 0; t < 4; ++t) {
        EXPECT_TRUE(log.Contains("thread " + std::to_string(t) + " line 249"));
    }
}

TEST(Log, TheFileIsAppendedToWithATimestampOnEveryLine) {
    const velmor::support::TempFolder folder("log");
    const fs::path file = folder / "velmor.log";
    // The temporary stream closes at the end of this statement, so the old line is on disk before
    // the log opens the file.
    std::ofstream(file) << "from the last run\n";

    ASSERT_TRUE(Log::Open(file));
    Log::Write("first");
    Log::Close();
    Log::Write("not in the file");
    ASSERT_TRUE(Log::Open(file));
    Log::Write("second");
    Log::Close();

    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "from the last run");
    // The group after the date, time and milliseconds captures the message alone. The match must
    // cover the whole line, so stray text before the stamp fails it.
    const std::regex stamped(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} (.*))");
    const std::string expected[] = {"first", "second"};
    for (int i = 0; i < 2; ++i) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(lines[i + 1], match, stamped)) << lines[i + 1];
        EXPECT_EQ(match[1], expected[i]);
    }
}

TEST(Log, TheLogIsKeptToAFewFilesOfBoundedSize) {
    const velmor::support::TempFolder folder("log");
    const fs::path file = folder / "velmor.log";
    ASSERT_TRUE(Log::Open(file));
    const std::string line(200, 'x');
    // Three files of 1 MiB hold about 3.1 million bytes, so this many lines forces the oldest ones
    // out.
    for (int i = 0; i < 20'000; ++i) {  // some 4 MB in all
        Log::Write(line);
    }
    Log::Close();
    EXPECT_EQ(folder.Names(),
              (std::set<std::string>{"velmor.log", "velmor.log.1", "velmor.log.2"}));
    for (const auto& name : folder.Names()) {
        // The 512 spare bytes cover one line running past 1 MiB: 200 characters, a 24-character
        // stamp and a newline come to 225.
        EXPECT_LE(fs::file_size(folder / name), 1024u * 1024u + 512u) << name;
    }
    // A full file from an earlier run is moved along when the log opens.
    std::ofstream(file, std::ios::app) << std::string(1024 * 1024, 'y');
    ASSERT_TRUE(Log::Open(file));
    Log::Write("fresh");
    Log::Close();
    // One stamped "fresh" takes about 30 bytes, so a size under 100 shows that none of the old
    // text stayed behind.
    EXPECT_LT(fs::file_size(file), 100u);
    EXPECT_GT(fs::file_size(folder / "velmor.log.1"), 1024u * 1024u);
}

// A failed open must not stop logging: the failure itself arrives as a log line, and captures go
// on collecting afterwards.
TEST(Log, OpeningAFileThatCannotBeMadeIsReported) {
    LogCapture log;
    const fs::path file = fs::temp_directory_path() / "velmor-log-missing-folder" / "x" / "y.log";
    EXPECT_FALSE(Log::Open(file));
    EXPECT_TRUE(log.Contains("could not open " + file.string()));
    Log::Write("still captured");
    EXPECT_TRUE(log.Contains("still captured"));
}

TEST(Log, EchoesToStderrOnlyWhenAsked) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a page's stderr is the console, which the test cannot capture";
#endif
    testing::internal::CaptureStderr();
    Log::Write("quiet line");
    Log::SetEcho(true);
    Log::Write("echoed line");
    Log::SetEcho(false);
    Log::Write("quiet again");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("echoed line\n"), std::string::npos);
    // The word "quiet" is in both lines written with the echo off, so this covers the time before
    // it was turned on and after.
    EXPECT_EQ(err.find("quiet"), std::string::npos);
}

}  // namespace
}  // namespace velmor::engine
