/*
 * Shows the profile component while this screen is up and draws its figures as labelled lines,
 * with a Back button whose handler, added on entering, goes to the menu.
 */
#include "app/views/ProfileView.h"

#include <string>

#include "app/Ui.h"
#include "app/views/Layout.h"

namespace velmor::app {

using Screen = Shell::Screen;

void ProfileView::Enter() {
    profile_->Show();
    backButton_->AddClickHandler([this] { shell_.Go(Screen::Menu); });
}

void ProfileView::Leave() {
    profile_->Hide();
}

void ProfileView::Draw() {
    Heading("Profile");
    // Each row refers to the profile's own text, so the figures drawn are the current ones.
    const struct {
        const char* name;
        const engine::Text& value;
    } rows[] = {{"Games played", profile_->gamesPlayed},
                {"Highest net worth", profile_->netWorth},
                {"Hardest difficulty won", profile_->difficultyWon},
                {"Opponents eliminated", profile_->playersEliminated}};
    for (const auto& row : rows) {
        Ui::Text(std::string(row.name) + ": " + row.value.text);
    }
    BackButton("Back", *backButton_);
}

}  // namespace velmor::app
