// The window's views drawn without a window: the game screen opens on the graph, each tab
// shows only its own screens and hides them again, last shown first, and the arrow keys
// step between the tabs; back from the game stops the clock, keeps the game and goes to
// the menu; the management screen is headed with the company it manages.
#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Components.h"
#include "app/Ui.h"
#include "app/views/GameView.h"
#include "app/views/Shell.h"
#include "control/SaveLoad.h"
#include "engine/AdService.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "support/TempFolder.h"

namespace velmor::app {
namespace {

using engine::Scheduler;

// The window around the views, as far as they ask it for anything.
class RecordingShell : public Shell {
  public:
    void Go(Screen screen) override { went.push_back(screen); }
    void ResumeGame() override {}
    void SetUiScale(float) override {}
    void Quit() override {}

    std::vector<Screen> went;
};

class Views : public ::testing::Test {
  protected:
    Views() {
        GameSession::Active().FreshController();
        Scheduler::Main().Reset();
        engine::Preferences::UseMemoryOnly();
        engine::Preferences::SetInt("numAIs", 10);
        engine::AdService::Reset();
        engine::Random::Seed(4);
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 800);
        unsigned char* pixels = nullptr;
        int w = 0;
        int h = 0;
        io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
        Ui::SetScale(1.0f);
        parts = std::make_unique<Components>();
        // The controller takes the data directory's path when made: the saves go here.
        GameSession::Active().path = data.Path().string();
        parts->controller->NewGame();
        game = std::make_unique<GameView>(shell, *parts);
    }
    ~Views() override {
        game.reset();
        SaveLoad::WaitForWrites();
        GameSession::Active().autoSave = nullptr;
        parts.reset();
        ImGui::DestroyContext();
        engine::AdService::Reset();
        GameSession::Active().FreshController();
        Scheduler::Main().Reset();
    }

    // One frame of the game screen, with the components' every-frame steps before it.
    void Frame() {
        engine::Component::RunFrame();
        ImGui::NewFrame();
        Ui::BeginFrame(nullptr);
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("game", nullptr, ImGuiWindowFlags_NoTitleBar);
        game->Draw();
        ImGui::End();
        Ui::EndFrame();
        ImGui::Render();
    }

    // Which of every tab's screens are shown, in the order of the tabs.
    std::vector<const engine::Component*> Shown() const {
        const Components& c = *parts;
        const engine::Component* all[] = {
            c.buy.get(),     c.industryTable.get(), c.sellButtons.get(), c.manage.get(),
            c.listing.get(), c.management.get(),    c.bank.get(),        c.graph.get(),
            c.casino.get(),  c.news.get(),          c.finances.get()};
        std::vector<const engine::Component*> shown;
        for (const engine::Component* screen : all) {
            if (screen->IsShown()) {
                shown.push_back(screen);
            }
        }
        return shown;
    }

    support::TempFolder data{"views"};
    RecordingShell shell;
    std::unique_ptr<Components> parts;
    std::unique_ptr<GameView> game;
    engine::LogCapture quiet;
};

TEST_F(Views, EachTabShowsOnlyItsOwnScreens) {
    const Components& c = *parts;
    using Screens = std::vector<const engine::Component*>;
    // A key before the game screen is drawn picks no tab.
    EXPECT_FALSE(game->StepTab(1));
    game->Enter();
    Frame();
    EXPECT_EQ(Shown(), Screens{c.graph.get()});

    // The arrows step from the tab shown, and from a tab asked for but not drawn yet.
    const struct {
        std::vector<int> steps;
        Screens screens;
    } cases[] = {
        {{-1}, {c.bank.get()}},
        {{-1, -1}, {c.buy.get(), c.industryTable.get(), c.sellButtons.get()}},
        {{-1}, {c.buy.get(), c.industryTable.get(), c.sellButtons.get()}},
        {{1}, {c.listing.get()}},
        // The arrows stop at the cards: the news and the finances are picked by hand.
        {{1, 1, 1, 1, 1, 1}, {c.casino.get()}},
    };
    for (const auto& step : cases) {
        for (const int s : step.steps) {
            EXPECT_TRUE(game->StepTab(s));
        }
        Frame();
        EXPECT_EQ(Shown(), step.screens) << step.steps.size() << " steps";
    }

    // A screen opened by hand on a tab goes when the game screen is left.
    for (int back = 0; back < 4; ++back) {
        EXPECT_TRUE(game->StepTab(-1));
    }
    Frame();
    ASSERT_EQ(Shown().front(), c.buy.get());
    parts->manage->Show();
    game->Leave();
    EXPECT_EQ(Shown(), Screens{});
    EXPECT_FALSE(game->StepTab(1));
}

TEST_F(Views, BackFromTheGameStopsTheClockKeepsTheGameAndGoesToTheMenu) {
    GameSession::Active().start = true;
    game->Enter();
    Frame();
    ASSERT_TRUE(GameSession::Active().playing);
    Scheduler::Main().Advance(0.2 + 0.205 * 4);
    const engine::Date left = GameSession::Active().current->GetDate();
    parts->backButton.Click();
    EXPECT_FALSE(GameSession::Active().playing);
    EXPECT_EQ(shell.went, std::vector<Shell::Screen>{Shell::Screen::Menu});
    SaveLoad::WaitForWrites();
    ASSERT_TRUE(std::filesystem::exists(SaveLoad::File()));
    GameSession::Active().current = nullptr;
    parts->controller->Load();
    EXPECT_EQ(GameSession::Active().current->GetDate(), left);
}

TEST_F(Views, TheManagementScreenShowsTheNameOfTheCompanyManaged) {
    game->Enter();
    Frame();
    for (int back = 0; back < 3; ++back) {
        game->StepTab(-1);
    }
    Frame();
    parts->industryTable->SelectBusiness(2);
    parts->manage->Show();
    Frame();
    const std::string name = GameSession::Active().current->businesses.BusinessAt(2).GetName();
    EXPECT_TRUE(Ui::Shows(name));
    EXPECT_FALSE(Ui::Shows("Manage your company"));
    EXPECT_EQ(parts->manage->CurrentBusiness.text, "");
}

}  // namespace
}  // namespace velmor::app
