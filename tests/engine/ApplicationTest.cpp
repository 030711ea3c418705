#include "engine/Application.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include <filesystem>
#include <string>

#include "engine/Component.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Storage.h"

namespace velmor::engine {
namespace {

namespace fs = std::filesystem;

class ApplicationTest : public ::testing::Test {
  protected:
    void TearDown() override {
        Log::Close();
        Preferences::UseMemoryOnly();
    }
    velmor::support::TempFolder temp{"app"};
    // Not there yet: starting the program makes it.
    const fs::path dir = temp / "velmor";
};

// Remembers, when the program quits, what the preference store held at that moment.
class QuitProbe : public Component {
  public:
    std::string heardAt;

  protected:
    void OnApplicationQuit() override {
        heardAt = Files::ReadAll(Preferences::Store().File()).value_or("<no file>");
        Preferences::SetInt("gamesPlayed", 4);  // a last change on the way out
    }
};

TEST_F(ApplicationTest, StartKeepsTheLogAndPreferencesInTheDataDirectory) {
    const std::string flag = dir.string();
    const char* argv[] = {"velmor", "--data-dir", flag.c_str()};
    bool ok = false;
    EXPECT_EQ(Application::Start(3, argv, &ok), dir);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Application::DataPath(), dir);
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(Preferences::Store().File(), dir / "preferences.json");
    Log::Write("a line for the file");
    EXPECT_NE(Files::ReadAll(dir / "velmor.log").value_or("").find("a line for the file"),
              std::string::npos);
}

TEST_F(ApplicationTest, QuittingTellsTheComponentsThenFlushesThePreferences) {
    const std::string flag = "--data-dir=" + dir.string();
    const char* argv[] = {"velmor", flag.c_str()};
    Application::Start(2, argv);
    Preferences::SetFloat("Credits", 12.5f);
    QuitProbe probe;
    probe.Create();
    Application::Quit();
    EXPECT_EQ(probe.heardAt, "<no file>");  // nothing flushed before the components quit
    PreferenceStore reread(dir / "preferences.json");
    EXPECT_EQ(reread.GetFloat("Credits"), 12.5f);
    EXPECT_EQ(reread.GetInt("gamesPlayed"), 4);
}

TEST_F(ApplicationTest, WithoutADataDirectoryTheGameStillRunsAndThePlayerIsTold) {
    Files::ReplaceAtomically(temp / "file", "in the way");
    // A folder that cannot be made, and one that exists but takes no file (even for root).
    for (const fs::path& folder : {temp / "file" / "velmor", fs::path("/proc/1")}) {
        Storage::Reset();
        const std::string flag = folder.string();
        const char* argv[] = {"velmor", "--data-dir", flag.c_str()};
        LogCapture log;
        bool ok = true;
        Application::Start(3, argv, &ok);
        EXPECT_FALSE(ok) << folder;
        EXPECT_TRUE(log.Contains("preferences will not be kept")) << folder;
        EXPECT_TRUE(Preferences::Store().File().empty());
        ASSERT_EQ(Storage::NotKept().size(), 1u) << folder;
        EXPECT_NE(Storage::NotKept()[0].find("cannot be kept in " + folder.string()),
                  std::string::npos);
        Preferences::SetInt("Difficulty", 2);
        EXPECT_EQ(Preferences::GetInt("Difficulty"), 2);
    }
    Storage::Reset();
}

TEST_F(ApplicationTest, StartClearsWhatAKilledWriteLeftAndSurvivesTheFileSizeLimit) {
    fs::create_directories(dir);
    // No process has the number 2^22 + 1 (above the kernel's largest).
    const fs::path stale = dir / "saveGame.velmor.tmp-4194305-3";
    std::ofstream(stale) << "half a save";
    const std::string flag = dir.string();
    const char* argv[] = {"velmor", "--data-dir", flag.c_str()};
    Application::Start(3, argv);
    EXPECT_FALSE(fs::exists(stale));
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a page has no file-size limit to pass";
#endif

    // Past the limit a write fails like any other; the signal no longer ends the program.
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limited = previous;
    limited.rlim_cur = 1024;
    ::setrlimit(RLIMIT_FSIZE, &limited);
    const bool written = Files::ReplaceAtomically(dir / "big", std::string(4096, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    EXPECT_FALSE(written);
    std::signal(SIGXFSZ, SIG_DFL);
}

}  // namespace
}  // namespace velmor::engine
