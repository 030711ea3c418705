/*
 * Checks reading, replacing and setting aside files on the real file system, with the failures a
 * save can meet. Reads return the exact bytes or nothing with a reason. Replacing must leave
 * either the old content or the new, never a mix and no temporary, which is why many tests compare
 * the folder's whole list of names. Temporaries of ended processes are cleared, and damaged files
 * are moved to names not yet taken. Several failures are provoked through file types and limits,
 * not permissions, so that they also happen to root.
 */
#include "engine/Files.h"

#include "engine/Log.h"

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <thread>
#include <vector>

namespace velmor::engine {
namespace {

namespace fs = std::filesystem;

// Every test works in a fresh folder of its own, removed afterwards.
class FilesTest : public testing::Test {
  protected:
    std::set<std::string> Names() const { return temp_.Names(); }

    // Writes directly, not through Files, so that a fault in the code under test cannot hide in
    // the preparation. Binary mode and an explicit length keep every byte as given.
    static void Put(const fs::path& path, std::string_view bytes) {
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::ssize(bytes));
    }

    velmor::support::TempFolder temp_{"files"};
    // Refers into temp_, so it has to be declared after it: members are initialised in the order
    // they are declared.
    const fs::path& folder_ = temp_.Path();
};

// Makes bytes that look random but are the same for the same seed, so content can be compared
// without being kept. The unsigned arithmetic wraps around by design, and bits 16 to 23 of each
// step become the next byte.
std::string Bytes(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(seed >> 16);
    }
    return bytes;
}

TEST_F(FilesTest, ReadAllGivesBackTheExactBytes) {
    // The explicit length keeps the text from ending at its inner NUL. The 14 covers 13 characters
    // and the NUL that closes the literal.
    const std::string contents[] = {"", "plain", std::string("nul\0inside\xff\r\n", 14),
                                    Bytes(300'000, 7)};
    for (const std::string& bytes : contents) {
        Put(folder_ / "file", bytes);
        EXPECT_EQ(Files::ReadAll(folder_ / "file"), bytes) << bytes.size() << " bytes";
    }
    EXPECT_TRUE(Files::Exists(folder_ / "file"));
    EXPECT_TRUE(Files::Exists(folder_));
    EXPECT_FALSE(Files::Exists(folder_ / "missing"));
    // A missing file gives no value, while the empty file above gives an empty string; callers can
    // tell the two apart.
    EXPECT_EQ(Files::ReadAll(folder_ / "missing"), std::nullopt);
    EXPECT_EQ(Files::ReadAll(folder_), std::nullopt);
}

TEST_F(FilesTest, ReplaceAtomicallyWritesTheBytesAndLeavesNothingElse) {
    const fs::path save = folder_ / "saveGame.velmor";
    // Longer, then shorter, then empty: a replace must not leave a tail of the old content.
    const std::string contents[] = {Bytes(100'000, 3), "short", ""};
    for (const std::string& bytes : contents) {
        ASSERT_TRUE(Files::ReplaceAtomically(save, bytes));
        EXPECT_EQ(Files::ReadAll(save), bytes);
        // The save must be the sole name left: whatever was written on the way has to be gone
        // after success too.
        EXPECT_EQ(Names(), std::set<std::string>{"saveGame.velmor"});
    }
}

TEST_F(FilesTest, ReplaceAtomicallyKeepsThePermissionsOfTheFileItReplaces) {
    const fs::path file = folder_ / "preferences.json";
    Put(file, "old");
    // A mode set by hand, so that it has to be carried over to the new file and cannot simply come
    // from creating one.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ASSERT_TRUE(Files::ReplaceAtomically(file, "new"));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type, which st_mode holds next to the permission bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(FilesTest, ReplaceAtomicallyFailsWithoutHarmWhenTheFolderCannotTakeTheFile) {
    // Tests run as root, where permission bits do not stop a write; these fail for anyone.
    Put(folder_ / "plain", "a regular file");
    fs::create_directories(folder_ / "taken");
    Put(folder_ / "taken" / "inside", "kept");
    const fs::path targets[] = {
        folder_ / "plain" / "saveGame.velmor",    // the folder is a regular file
        folder_ / "missing" / "saveGame.velmor",  // the folder does not exist
        folder_ / "taken",                        // a folder with files stands in the way
    };
    for (const fs::path& target : targets) {
        LogCapture log;
        EXPECT_FALSE(Files::ReplaceAtomically(target, "new content")) << target;
        EXPECT_TRUE(log.Contains("could not replace " + target.string())) << target;
        // Names unchanged means that no temporary stayed behind and that neither obstacle was
        // removed to make room.
        EXPECT_EQ(Names(), (std::set<std::string>{"plain", "taken"})) << target;
        EXPECT_EQ(Files::ReadAll(folder_ / "plain"), "a regular file");
        EXPECT_EQ(Files::ReadAll(folder_ / "taken" / "inside"), "kept");
    }
}

TEST_F(FilesTest, ReplaceAtomicallyKeepsTheOldFileWhenWritingFails) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a page has no file-size limit to fail a write with";
#endif
    const fs::path save = folder_ / "saveGame.velmor";
    Put(save, "the old save");
    // A file size limit makes the write itself fail part way, as a full disk would.
    LogCapture log;
    std::string why;
    // Starts as true, so the false expected below can only come from the call.
    bool replaced = true;
    {
        // The limit lasts only for this block, so the checks and the output that follow run
        // without it. The 65,536 bytes pass the 4096 allowed, so the write fails after it has
        // begun.
        const velmor::support::FileSizeLimit full(4096);
        replaced = Files::ReplaceAtomically(save, Bytes(64 * 1024, 1), &why);
    }

    EXPECT_FALSE(replaced);
    // The system's own text for the error goes to the caller, while the log also names the step
    // that failed.
    EXPECT_EQ(why, "File too large");
    EXPECT_TRUE(log.Contains("(writing)"));
    EXPECT_EQ(Files::ReadAll(save), "the old save");
    EXPECT_EQ(Names(), std::set<std::string>{"saveGame.velmor"});
}

TEST_F(FilesTest, ReadAllTakesOnlyPlainFilesWithinItsLimit) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a page has no pipes or devices among its files";
#endif
    ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0600), 0);
    fs::create_directory(folder_ / "folder");
    Put(folder_ / "large", Bytes(5000, 2));
    // Each row is a path, the most bytes to accept and the reason expected. The last file holds
    // 5000 bytes and is refused at 4999.
    const struct {
        fs::path path;
        std::size_t limit;
        std::string why;
    } refused[] = {
        {"/dev/zero", Files::kReadLimit, "it is not a regular file"},       // would never end
        {folder_ / "pipe", Files::kReadLimit, "it is not a regular file"},  // would wait forever
        {folder_ / "folder", Files::kReadLimit, "it is a folder, not a file"},
        {folder_ / "large", 4999, "it is larger than 4999 bytes"},
    };
    for (const auto& c : refused) {
        std::string why;
        EXPECT_EQ(Files::ReadAll(c.path, c.limit, &why), std::nullopt) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
    }
    // The limit is inclusive: exactly 5000 bytes still pass.
    EXPECT_EQ(Files::ReadAll(folder_ / "large", 5000)->size(), 5000u);
}

TEST_F(FilesTest, OnlyTheTemporariesOfProcessesThatAreGoneAreCleared) {
#ifdef __EMSCRIPTEN__
    // In a browser every page has the same process number and is the only writer of its
    // files: each temporary an earlier page left is cleared, whatever number it bears.
    for (const std::string name : {"saveGame.velmor.tmp-42-1", "preferences.json.tmp-7-12",
                                   "saveGame.velmor.tmp-42", "saveGame.velmor"}) {
        Put(folder_ / name, "x");
    }
    // The name ending in "tmp-42" has no second number, so it does not have the form of a
    // temporary and stays.
    EXPECT_EQ(Files::RemoveStaleTemporaries(folder_), 2);
    EXPECT_EQ(Names(), (std::set<std::string>{"saveGame.velmor.tmp-42", "saveGame.velmor"}));
    return;
#endif
    // A process that has ended: its number names nobody now.
    const pid_t gone = ::fork();
    // The child leaves through _exit at once, so it runs no further tests and none of the exit
    // handlers it shares with the parent.
    if (gone == 0) {
        ::_exit(0);
    }
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // Used only after waitpid has collected the child. Until then an ended process still holds its
    // number and would look alive.
    const std::string dead = std::to_string(gone);
    // The parent process stands for another program that is still running and may be in the middle
    // of a write.
    const std::string alive = std::to_string(::getppid());
    // Only the first two may go: their process is dead and their form is complete. The others have
    // a live process, no second number, a trailing "x", or are no temporary at all.
    for (const std::string& name :
         {"saveGame.velmor.tmp-" + dead + "-1", "preferences.json.tmp-" + dead + "-12",
          "saveGame.velmor.tmp-" + alive + "-1", "saveGame.velmor.tmp-" + dead,
          "notes.tmp-" + dead + "-1x", std::string("saveGame.velmor")}) {
        Put(folder_ / name, "x");
    }
    EXPECT_EQ(Files::RemoveStaleTemporaries(folder_), 2);
    EXPECT_EQ(Names(), (std::set<std::string>{"saveGame.velmor.tmp-" + alive + "-1",
                                              "saveGame.velmor.tmp-" + dead,
                                              "notes.tmp-" + dead + "-1x", "saveGame.velmor"}));
}

TEST_F(FilesTest, CheckWritableSaysWhyAFolderTakesNoFile) {
    EXPECT_EQ(Files::CheckWritable(folder_), std::nullopt);
    EXPECT_TRUE(Names().empty());  // the check leaves nothing behind
    Put(folder_ / "plain", "a file");
    // No value means the folder is writable; otherwise the result is the system's reason, here for
    // a regular file where a folder is needed.
    EXPECT_EQ(Files::CheckWritable(folder_ / "plain"), "Not a directory");
    EXPECT_NE(Files::CheckWritable("/proc/1"), std::nullopt);  // even for root
}

TEST_F(FilesTest, ConcurrentReplacesOfOneFileNeverMix) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a page has one thread";
#endif
    const fs::path save = folder_ / "saveGame.velmor";
    std::vector<std::string> contents;
    for (unsigned t = 0; t < 8; ++t) {
        // Each thread gets content of the same length but from its own seed, so a mix of two
        // writes would match none of the eight.
        contents.push_back(Bytes(8192, t + 1));
    }
    std::vector<std::thread> threads;
    // One counter for each thread. Threads write to different elements, so no lock is needed, and
    // the counts are read only after the joins.
    std::vector<int> failures(contents.size(), 0);
    for (std::size_t t = 0; t < contents.size(); ++t) {
        // t is copied because the loop goes on changing it while the thread runs; the rest is
        // shared by reference and outlives the joins.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                failures[t] += Files::ReplaceAtomically(save, contents[t]) ? 0 : 1;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, std::vector<int>(contents.size(), 0));
    const auto final = Files::ReadAll(save);
    ASSERT_TRUE(final.has_value());
    // Which thread comes last is open, so any of the eight contents will do as long as it is
    // whole.
    EXPECT_NE(std::find(contents.begin(), contents.end(), *final), contents.end());
    EXPECT_EQ(Names(), std::set<std::string>{"saveGame.velmor"});
}

// Formats a time as MoveAside does in its names: eight digits, a hyphen and six digits in local
// time. These 15 characters and the closing NUL fit well within the 32.
std::string StampIn(std::time_t seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

TEST_F(FilesTest, MoveAsideKeepsEveryFileUnderANewName) {
    const fs::path file = folder_ / "preferences.json";
    // The optional number at the end is needed when several moves fall within one second and would
    // otherwise share a name.
    const std::regex named(R"(preferences\.json\.damaged-\d{8}-\d{6}(-\d+)?)");
    std::map<fs::path, std::string> asides;
    for (int i = 0; i < 4; ++i) {
        const std::string bytes = "damaged " + std::to_string(i);
        Put(file, bytes);
        LogCapture log;
        const auto aside = Files::MoveAside(file, "damaged");
        ASSERT_TRUE(aside.has_value());
        EXPECT_EQ(aside->parent_path(), folder_);
        EXPECT_TRUE(std::regex_match(aside->filename().string(), named)) << *aside;
        EXPECT_TRUE(log.Contains(aside->string()));
        EXPECT_FALSE(Files::Exists(file));
        EXPECT_EQ(Files::ReadAll(*aside), bytes);
        // The path is the key, so a name given twice would leave fewer than four entries.
        asides.emplace(*aside, bytes);
    }
    // Four different names, each still holding the file that was moved there.
    EXPECT_EQ(asides.size(), 4u);
    // Read again after all the moves, since a later one could have overwritten an earlier file
    // that was still right when first checked.
    for (const auto& [aside, bytes] : asides) {
        EXPECT_EQ(Files::ReadAll(aside), bytes) << aside;
    }
}

TEST_F(FilesTest, MoveAsideNeverReplacesAFileThatHasTheName) {
    const fs::path file = folder_ / "saveGame.velmor";
    Put(file, "the damaged save");
    // Takes the names of this second and the next, so the move has to count on.
    const std::time_t now = std::time(nullptr);
    const std::string blocked[] = {"saveGame.velmor.damaged-" + StampIn(now),
                                   "saveGame.velmor.damaged-" + StampIn(now + 1)};
    for (const std::string& name : blocked) {
        // Each blocker holds its own name in its text, so a replaced or swapped one is noticed.
        Put(folder_ / name, "someone else's " + name);
    }
    const auto aside = Files::MoveAside(file, "damaged");
    ASSERT_TRUE(aside.has_value());
    EXPECT_EQ(Files::ReadAll(*aside), "the damaged save");
    for (const std::string& name : blocked) {
        EXPECT_EQ(Files::ReadAll(folder_ / name), "someone else's " + name);
        // The exact name can be foretold only if the move fell in one of the two blocked seconds.
        // The count then starts at 2, as the plain name is the first.
        if (aside->filename().string().starts_with(name)) {
            EXPECT_EQ(aside->filename().string(), name + "-2");
        }
    }
}

TEST_F(FilesTest, MoveAsideOfAMissingFileFailsAndSaysSo) {
    LogCapture log;
    EXPECT_EQ(Files::MoveAside(folder_ / "missing", "damaged"), std::nullopt);
    EXPECT_TRUE(log.Contains("could not move " + (folder_ / "missing").string()));
    // The failed move must not leave an empty file under the new name either.
    EXPECT_TRUE(Names().empty());
}

}  // namespace
}  // namespace velmor::engine
