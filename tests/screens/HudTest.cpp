// The small pieces of the main screen and the menu: the play/pause toggle, the fading
// banner, the back key, the loading bar, the new-game settings and their disclaimer.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "control/GameHandler.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Scheduler.h"
#include "screens/ExecuteOnClick.h"
#include "screens/FadeOut.h"
#include "screens/GameSettings.h"
#include "screens/LoadingScript.h"
#include "screens/OnDifficultyChanged.h"
#include "screens/PlayPause.h"

namespace velmor {
namespace {

using engine::Component;
using engine::Preferences;
using engine::Scheduler;

// Tests small screen parts one at a time by wiring each to widgets made in the test and driving it
// by hand: RunFrame plays one frame, while Advance moves the clock for delayed and repeated calls.
// Widgets are attached before the part is shown, created or asked to update, and results are read
// from the widgets, the preferences or the active session. Scheduler, key input and preferences
// are shared by the whole program, so the fixture resets them before and after each test. Two
// tests also show a GameHandler, to compare a part with a real game.
class Hud : public ::testing::Test {
  protected:
    // EndFrame drops a key press left over from earlier, which could otherwise click a button in
    // this test's first frame.
    void SetUp() override {
        Scheduler::Main().Reset();
        Preferences::UseMemoryOnly();
        engine::Input::EndFrame();
    }
    void TearDown() override {
        engine::Input::EndFrame();
        Preferences::UseMemoryOnly();
        Scheduler::Main().Reset();
    }
    static void Advance(double seconds) { Scheduler::Main().Advance(seconds); }
};

TEST_F(Hud, PlayPauseTogglesItsIconsAndThePause) {
    engine::Button button;
    engine::Image play;
    engine::Image pause;
    PlayPause toggle;
    toggle.button = &button;
    toggle.play = &play;
    toggle.pause = &pause;
    // IsPaused is static and is asked here before this test has shown its toggle; the answer must
    // be false even then.
    EXPECT_FALSE(PlayPause::IsPaused());
    toggle.Show();
    Component::RunFrame();
    EXPECT_EQ(PlayPause::instance, &toggle);
    EXPECT_FALSE(PlayPause::IsPaused());
    button.Click();
    EXPECT_TRUE(PlayPause::IsPaused());
    // The icon tells what the next click will do, so the paused state shows the play icon.
    EXPECT_TRUE(play.IsShown());
    EXPECT_FALSE(pause.IsShown());
    button.Click();
    EXPECT_FALSE(PlayPause::IsPaused());
    EXPECT_FALSE(play.IsShown());
    EXPECT_TRUE(pause.IsShown());
}

TEST_F(Hud, PlayPauseStopsAndRestartsTheClock) {
    auto handler = std::make_unique<GameHandler>();
    handler->Show();
    handler->NewGame();
    GameSession::Active().start = true;
    // The raised start flag takes effect in a frame; only after it does the session count as
    // playing.
    Component::RunFrame();
    PlayPause toggle;
    toggle.Show();
    Component::RunFrame();
    ASSERT_TRUE(GameSession::Active().playing);
    toggle.OnClick();
    EXPECT_FALSE(GameSession::Active().playing);
    const int day = GameSession::Active().current->GetDate().DayOfYear();
    Advance(2);
    EXPECT_EQ(GameSession::Active().current->GetDate().DayOfYear(), day);
    toggle.OnClick();
    EXPECT_TRUE(GameSession::Active().playing);
    // So short an advance suffices because the first day after resuming comes at once, not after a
    // full interval.
    Advance(0.01);
    EXPECT_GT(GameSession::Active().current->GetDate().DayOfYear(), day);
}

TEST_F(Hud, FadeOutHidesAfterEightStepsAndRestartsWhenShownAgain) {
    engine::Image banner;
    banner.color = {0.2f, 0.4f, 0.6f, 1.0f};
    FadeOut fade;
    fade.SetObjectImage(&banner);
    // The second round shows that the opacity is set back to 0.9 and the full wait begins again.
    for (int showing = 0; showing < 2; ++showing) {
        fade.Show();
        EXPECT_FLOAT_EQ(banner.color.a, 0.9f);
        // Only the opacity belongs to the fade; the banner keeps its own colour.
        EXPECT_FLOAT_EQ(banner.color.r, 0.2f);
        Advance(2.99);
        EXPECT_FLOAT_EQ(banner.color.a, 0.9f);
        // The clock passes 3 s, when the first step takes 0.9 to 0.8. Seven more steps, 0.05 s
        // apart, lead to about 0.1, where the banner hides.
        Advance(0.02);
        EXPECT_FLOAT_EQ(banner.color.a, 0.8f);
        for (int step = 2; step < 8; ++step) {
            Advance(0.05);
            EXPECT_TRUE(fade.IsShown()) << step;
        }
        Advance(0.05);
        EXPECT_FALSE(fade.IsShown());
        EXPECT_LE(banner.color.a, 0.1f);
        const float gone = banner.color.a;
        Advance(1);
        EXPECT_EQ(banner.color.a, gone) << "no fading after it is gone";
    }
}

TEST_F(Hud, FadeOutShownAgainMidwayStartsOver) {
    engine::Image banner;
    FadeOut fade;
    fade.SetObjectImage(&banner);
    fade.Show();
    // Steps at 3.00, 3.05, 3.10 and 3.15 s have run, leaving an opacity of about 0.5.
    Advance(3.16);
    EXPECT_LT(banner.color.a, 0.7f);
    fade.Hide();
    fade.Show();
    EXPECT_FLOAT_EQ(banner.color.a, 0.9f);
    // A repeating call that survived Hide would lower the opacity within 0.05 s; the new showing
    // still has 0.1 s of its wait left.
    Advance(2.9);
    EXPECT_FLOAT_EQ(banner.color.a, 0.9f);
}

TEST_F(Hud, BackKeyPressesTheButtonOncePerKeyPress) {
    int clicks = 0;
    engine::Button back;
    back.AddClickHandler([&] { ++clicks; });
    ExecuteOnClick binding;
    binding.referenceToTheButton = &back;
    binding.Show();
    Component::RunFrame();
    EXPECT_EQ(clicks, 0);
    for (int press = 1; press <= 2; ++press) {
        engine::Input::SetBackKeyDown(true);
        Component::RunFrame();
        // Closes the input of this frame, so the next one sees no new press. The exact count then
        // catches both a missed press and one counted twice.
        engine::Input::EndFrame();
        Component::RunFrame();
        EXPECT_EQ(clicks, press);
    }
}

TEST_F(Hud, LoadingBarColourFollowsProgress) {
    engine::Image bar;
    LoadingScript loading;
    loading.SliderColor = &bar;
    struct Case {
        int progress;
        engine::Color color;
    };
    // The values fit two ramps: green rises from 0 at 40 to 1 at 140, then red falls from 1 to 0
    // at 240. At 90, green is (90 - 40) / 100 = 0.5.
    for (const Case& c :
         {Case{0, {1, 0, 0, 1}}, Case{39, {1, 0, 0, 1}}, Case{90, {1, 0.5f, 0, 1}},
          Case{140, {1, 1, 0, 1}}, Case{190, {0.5f, 1, 0, 1}}, Case{240, {0, 1, 0, 1}}}) {
        loading.progress = c.progress;
        loading.UpdateSliderColor();
        EXPECT_FLOAT_EQ(bar.color.r, c.color.r) << c.progress;
        EXPECT_FLOAT_EQ(bar.color.g, c.color.g) << c.progress;
        EXPECT_FLOAT_EQ(bar.color.b, 0) << c.progress;
        EXPECT_FLOAT_EQ(bar.color.a, 1) << c.progress;
    }
}

TEST_F(Hud, LoadingBarFillsAndClosesItsPanelAt222) {
    engine::Panel panel;
    engine::Slider slider;
    slider.SetMaximum(221);
    engine::Image bar;
    LoadingScript loading;
    loading.panel = &panel;
    loading.slider = &slider;
    loading.SliderColor = &bar;
    loading.Show();
    Component::RunFrame();
    EXPECT_EQ(loading.progress, 0);
    Advance(0.49);
    EXPECT_EQ(loading.progress, 0);
    Advance(0.02);
    EXPECT_EQ(loading.progress, 1);
    // The first step came at 0.5 s and the others follow every 0.05 s, so 220 more bring the
    // progress from 1 to 221.
    Advance(0.05 * 220);
    Component::RunFrame();
    EXPECT_EQ(loading.progress, 221);
    // The slider trails the progress by one: 220 at 221, and its maximum of 221 only when the
    // progress reaches 222.
    EXPECT_FLOAT_EQ(slider.Value(), 220);
    EXPECT_TRUE(panel.IsShown());
    Advance(0.05);
    EXPECT_EQ(loading.progress, 222);
    // The panel is checked after a frame, since the step that reaches 222 is not by itself
    // expected to have closed it.
    Component::RunFrame();
    EXPECT_FALSE(panel.IsShown());
    EXPECT_FALSE(loading.IsInvoking());
    EXPECT_FLOAT_EQ(slider.Value(), 221);
}

TEST_F(Hud, SettingsStoreDifficultyAndOpponentsForEachEntry) {
    engine::Dropdown difficulty;
    GameSettings settings;
    settings.difficulty = &difficulty;
    settings.Create();
    EXPECT_EQ(GameSettings::instance, &settings);
    ASSERT_EQ(difficulty.Options().size(), 6u);
    EXPECT_EQ(difficulty.Options()[3], "Normal");
    struct Case {
        int entry, level, opponents;
    };
    // The level is the entry less one and the opponents are 10 + 5 * entry: entry 5 gives level 4
    // and 35 opponents.
    for (const Case& c : {Case{0, -1, 10}, Case{2, 1, 20}, Case{5, 4, 35}}) {
        difficulty.SetValue(c.entry);
        settings.SaveSettings();
        EXPECT_EQ(Preferences::GetInt("Difficulty"), c.level) << c.entry;
        EXPECT_EQ(Preferences::GetInt("numAIs"), c.opponents) << c.entry;
    }
}

TEST_F(Hud, EachEntrysHelpSaysWhatItsGameBrings) {
    engine::Dropdown difficulty;
    GameSettings settings;
    settings.difficulty = &difficulty;
    settings.Create();
    GameHandler handler;
    handler.Show();
    const struct {
        int entry;
        const char* help;
    } cases[] = {
        {0, "10 opponents; nobody is ever eliminated; your dividends and rents pay 122 %."},
        {1,
         "15 opponents; the poorest player is eliminated every 1 January; opponents are 2 "
         "times as strong as in a sandbox game; your dividends and rents pay 111 %."},
        {3,
         "25 opponents; the poorest player is eliminated every 1 January; opponents are 18 "
         "times as strong as in a sandbox game; your dividends and rents pay 89 %."},
        {5,
         "35 opponents; the poorest player is eliminated every 1 January; opponents are 72 "
         "times as strong as in a sandbox game; your dividends and rents pay 67 %."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameSettings::EntryHelp(c.entry), c.help) << c.entry;
        // The game the entry starts has the opponents and the revenue the help names.
        difficulty.SetValue(c.entry);
        settings.SaveSettings();
        handler.NewGame();
        handler.Init();
        // Stops the started game's clock before the figures are compared and the next entry begins
        // its own game.
        handler.Pause();
        // Adding 0.5 before the cast rounds to the nearest whole percent, as a product like
        // 88.9999 would otherwise be cut to 88.
        const std::string revenue = std::to_string(
            static_cast<int>(GameSession::Active().RevenuePecentageModifier * 100 + 0.5));
        // Searching backwards from position 0 can match only at the very start, so a count of 5
        // would not pass for the end of "15 opponents".
        EXPECT_EQ(GameSettings::EntryHelp(c.entry).rfind(
                      std::to_string(GameSession::Active().current->AIs.size()) + " opponents;", 0),
                  0u)
            << c.entry;
        EXPECT_NE(GameSettings::EntryHelp(c.entry).find("pay " + revenue + " %."),
                  std::string::npos)
            << c.entry;
    }
}

TEST_F(Hud, SettingsAreWrittenOut) {
    // The clock count in the name keeps separate runs from sharing a file.
    const auto file =
        std::filesystem::temp_directory_path() /
        ("velmor-settings-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".json");
    Preferences::Use(file);
    engine::Dropdown difficulty;
    GameSettings settings;
    settings.difficulty = &difficulty;
    settings.Create();
    difficulty.SetValue(2);
    settings.SaveSettings();
    // Opening the same file again makes the checks below read what was written out, not values
    // still held in memory.
    Preferences::Use(file);
    EXPECT_EQ(Preferences::GetInt("Difficulty"), 1);
    EXPECT_EQ(Preferences::GetInt("numAIs"), 20);
    // The store lets go of the file before it is removed.
    Preferences::UseMemoryOnly();
    std::filesystem::remove(file);
}

TEST_F(Hud, DisclaimerShowsExactlyAtTheFirstEntryOnTheNextFrame) {
    engine::Dropdown difficulty;
    difficulty.SetOptions({"a", "b", "c"});
    difficulty.SetValue(1);
    engine::Panel disclaimer;
    engine::Text text;
    OnDifficultyChanged watcher;
    watcher.Difficulty = &difficulty;
    watcher.Disclaimer = &disclaimer;
    watcher.DisclaimerText = &text;
    watcher.Show();
    EXPECT_FALSE(text.text.empty());
    Component::RunFrame();
    EXPECT_FALSE(disclaimer.IsShown());
    // Starting from entry 1, the sequence makes the panel appear, go, appear again and go again.
    // Each change is looked at after a frame, because the watcher picks it up there.
    for (int entry : {0, 2, 0, 1}) {
        difficulty.SetValue(entry);
        Component::RunFrame();
        EXPECT_EQ(disclaimer.IsShown(), entry == 0) << entry;
    }
}

}  // namespace
}  // namespace velmor
