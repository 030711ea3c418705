/*
 * Runs the page from picking a difficulty to starting the game. Enter and Leave show and hide the
 * difficulty's change screen as a pair, so it is up only while this page is.
 */
#include "app/views/NewGameView.h"

#include <imgui.h>

#include "app/Ui.h"
#include "app/views/Layout.h"
#include "engine/Preferences.h"

namespace velmor::app {

using Screen = Shell::Screen;

void NewGameView::Enter() {
    difficultyChanged_->Show();
    backButton_->AddClickHandler([this] { shell_.Go(Screen::Menu); });
}

void NewGameView::Leave() {
    difficultyChanged_->Hide();
}

void NewGameView::Draw() {
    Heading("New game");
    Ui::Text(
        "Pick how hard the opponents play. Harder games have more opponents "
        "and earn more credits.");
    Ui::Dropdown("Difficulty##difficulty", *difficulty_);
    // Read after the dropdown is drawn, so a new pick can be described in the same frame.
    Ui::Text(GameSettings::EntryHelp(difficulty_->Value()));
    Ui::Text(SurvivalPanel::GentleNote(engine::Preferences::GetInt("gamesPlayed")));
    if (disclaimer_->IsShown()) {
        Ui::Text(disclaimerText_->text);
    }
    if (Ui::Button("Start##start")) {
        // The settings are saved before the game is created, and the screen changes last.
        settings_->SaveSettings();
        controller_->NewGame();
        ads_->AD_INTERSTITIAL();
        shell_.Go(Screen::Game);
    }
    ImGui::SameLine();
    BackButton("Back", *backButton_);
}

}  // namespace velmor::app
