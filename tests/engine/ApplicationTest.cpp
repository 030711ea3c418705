#include "engine/Application.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Component.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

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

TEST_F(ApplicationTest, WithoutADataDirectoryTheGameStillRuns) {
    Files::ReplaceAtomically(temp / "file", "in the way");
    const std::string flag = (temp / "file" / "velmor").string();
    const char* argv[] = {"velmor", "--data-dir", flag.c_str()};
    LogCapture log;
    bool ok = true;
    Application::Start(3, argv, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(log.Contains("preferences will not be kept"));
    EXPECT_TRUE(Preferences::Store().File().empty());
    Preferences::SetInt("Difficulty", 2);
    EXPECT_EQ(Preferences::GetInt("Difficulty"), 2);
}

}  // namespace
}  // namespace velmor::engine
