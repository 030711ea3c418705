/*
 * Checks how the folder for the game's files is chosen, made and filled with names. Resolve picks
 * a path from the command line and the environment, Ensure creates it or logs why it cannot, and
 * three small functions append the file names. The order of choice is the flag, VELMOR_DATA_DIR,
 * an absolute XDG_DATA_HOME, HOME, and last a folder under the current one. Most cases pass in a
 * made-up environment, so the machine's own settings do not matter.
 */
#include "engine/DataDirectory.h"

#include "engine/Log.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <vector>

namespace velmor::engine {
namespace {

namespace fs = std::filesystem;

// One row of the table: what the program is given and the folder that must come out. The text in
// what names the row when it fails.
struct ResolveCase {
    const char* what;
    std::vector<const char*> arguments;  // after the program name
    std::map<std::string, std::string> environment;
    fs::path expected;
};

TEST(DataDirectory, ResolveTakesTheFirstPlaceThatIsGiven) {
    const std::map<std::string, std::string> all = {
        {"VELMOR_DATA_DIR", "/env/velmor"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}};
    // Without VELMOR_DATA_DIR, the choice falls through to the XDG folder, which gets "velmor"
    // appended; the flag and VELMOR_DATA_DIR are used as they stand.
    const std::map<std::string, std::string> xdgAndHome = {{"XDG_DATA_HOME", "/xdg"},
                                                           {"HOME", "/home/p"}};
    // An empty value counts as not given, so "--data-dir=" falls through to /env/velmor. A
    // relative folder is accepted from the flag but not from XDG_DATA_HOME, where "xdg" is passed
    // over for HOME.
    const ResolveCase cases[] = {
        {"flag", {"--data-dir", "/flag"}, all, "/flag"},
        {"flag=", {"--data-dir=/flag"}, all, "/flag"},
        {"relative flag", {"--data-dir", "saves"}, all, "saves"},
        {"last flag wins", {"--data-dir=/a", "--speed", "4", "--data-dir", "/b"}, all, "/b"},
        {"empty flag=", {"--data-dir="}, all, "/env/velmor"},
        {"flag without a folder", {"--data-dir"}, all, "/env/velmor"},
        {"look-alike flag", {"--data-directory=/x"}, all, "/env/velmor"},
        {"environment", {}, all, "/env/velmor"},
        {"empty environment",
         {},
         {{"VELMOR_DATA_DIR", ""}, {"HOME", "/home/p"}},
         "/home/p/.local/share/velmor"},
        {"XDG absolute", {}, xdgAndHome, "/xdg/velmor"},
        {"XDG relative",
         {},
         {{"XDG_DATA_HOME", "xdg"}, {"HOME", "/home/p"}},
         "/home/p/.local/share/velmor"},
        {"XDG empty",
         {},
         {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
         "/home/p/.local/share/velmor"},
        {"HOME", {}, {{"HOME", "/home/p"}}, "/home/p/.local/share/velmor"},
        {"nothing", {}, {}, "./velmor-data"},
        {"empty HOME", {}, {{"HOME", ""}}, "./velmor-data"},
    };
    for (const ResolveCase& c : cases) {
        // The list has no null pointer at its end, so Resolve has to stop at the count it is
        // given, also when "--data-dir" comes last.
        std::vector<const char*> argv = {"velmor-sim"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        // Answers as getenv does: null for a name that is not set, which differs from one set to
        // an empty text.
        const auto environment = [&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found != c.environment.end() ? found->second.c_str() : nullptr;
        };
        EXPECT_EQ(DataDirectory::Resolve(static_cast<int>(argv.size()), argv.data(), environment),
                  c.expected)
            << c.what;
    }
}

TEST(DataDirectory, ResolveReadsTheProcessEnvironment) {
    const char* argv[] = {"velmor-sim"};
    const char* previous = std::getenv("VELMOR_DATA_DIR");
    // The text is copied because the setenv below may invalidate the pointer that getenv returned.
    const std::string kept = previous != nullptr ? previous : "";
    ::setenv("VELMOR_DATA_DIR", "/from/the/environment", 1);
    const fs::path resolved = DataDirectory::Resolve(1, argv);
    if (previous != nullptr) {
        ::setenv("VELMOR_DATA_DIR", kept.c_str(), 1);
    } else {
        ::unsetenv("VELMOR_DATA_DIR");
    }
    EXPECT_EQ(resolved, "/from/the/environment");
}

TEST(DataDirectory, EnsureCreatesTheFolderOrSaysWhyNot) {
    const velmor::support::TempFolder folder("data");
    const fs::path nested = folder / "share" / "velmor";
    EXPECT_TRUE(DataDirectory::Ensure(nested));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(DataDirectory::Ensure(nested));  // already there

    std::ofstream(folder / "plain") << "a file";
    // The first path is itself a regular file, the second would lie inside one. Neither can become
    // a folder, whatever rights the user has.
    for (const fs::path& blocked : {folder / "plain", folder / "plain" / "velmor"}) {
        LogCapture log;
        EXPECT_FALSE(DataDirectory::Ensure(blocked)) << blocked;
        EXPECT_TRUE(log.Contains(blocked.string())) << blocked;
    }
}

TEST(DataDirectory, TheGamesFilesLiveInTheFolder) {
    const fs::path folder = "/data/velmor";
    EXPECT_EQ(DataDirectory::SaveFile(folder), "/data/velmor/saveGame.velmor");
    EXPECT_EQ(DataDirectory::PreferencesFile(folder), "/data/velmor/preferences.json");
    EXPECT_EQ(DataDirectory::LogFile(folder), "/data/velmor/velmor.log");
}

}  // namespace
}  // namespace velmor::engine
