/*
 * Draws the help page as one run of titled paragraphs, built anew at each drawing. The figures for
 * the gentle first games come from the constants in Player and Game, and the difficulty names and
 * descriptions from GameSettings, so those parts follow a change of the rules. The texts on the
 * screens, the speeds and the keys are plain literals and have to be edited by hand when the
 * behaviour they describe changes. Enter gives the back button its way to the menu, and Draw only
 * places that button.
 */
#include "app/views/HelpView.h"

#include <imgui.h>

#include <string>

#include "app/Ui.h"
#include "app/views/Layout.h"
#include "model/Game.h"
#include "model/Player.h"
#include "screens/GameSettings.h"

namespace velmor::app {

namespace {

void Section(const std::string& title) {
    ImGui::Spacing();
    Ui::LargeText(title, 26);
}

// Returns a string so that the sentences below can be joined with +: adding a bare int to a
// literal would move its pointer instead of appending digits.
std::string Number(int n) {
    return std::to_string(n);
}

}  // namespace

void HelpView::Enter() {
    // The handler captures this view, so the view must live for as long as the button may call it.
    backButton_->AddClickHandler([this] { shell_.Go(Shell::Screen::Menu); });
}

void HelpView::Draw() {
    Ui::LargeText("Help", 36);
    BackButton("Back", *backButton_);
    // The page scrolls when the window is too small for it.
    Section("The goal");
    Ui::Text(
        "Grow your net worth (cash, shares and real estate less your debt) faster than your "
        "opponents. Every 1 January the poorest player is eliminated. If that is you, the "
        "game is over; if you are the last one left, you have won. Either way the game pays "
        "credits, more for a harder difficulty, a bigger fortune and more opponents "
        "outlasted. Credits buy prestige upgrades that last for every game to come.");

    Section("Your first games");
    // The first elimination's constant is printed as it stands, the player's own safety with one
    // added: were kGentleUserSafeUntil 2003, the text would name 1 January 2004.
    Ui::Text("Until you have finished " + Number(Player::kGentleGames) +
             " games, the opponents are half as strong, nobody is eliminated before 1 January " +
             Number(Game::kGentleFirstElimination) + " and you cannot be eliminated before 1 " +
             "January " + Number(Game::kGentleUserSafeUntil + 1) +
             ": only opponents go until then.");
    // One more than the games to finish: with three gentle games, the fourth is the first at full
    // strength.
    Ui::Text("From your game number " + Number(Player::kGentleGames + 1) +
             " on, the opponents play at full strength, the eliminations start on the "
             "first 1 January and you can be the one eliminated from the start.");

    Section("Difficulties");
    const auto& labels = GameSettings::kDifficultyLabels;
    // The index doubles as the dropdown value that EntryHelp takes, so the labels must stay in the
    // order of the difficulty entries.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        Ui::Text(std::string(labels[i]) + ": " + GameSettings::EntryHelp(static_cast<int>(i)));
    }

    Section("The screens");
    // Only a comma ends an entry, as neighbouring literals join into one: a comma left out would
    // run two screens' texts together.
    const char* const screens[] = {
        "Menu: resume the saved game, start a new one, spend credits on prestige upgrades, "
        "see your profile and make everything larger or smaller.",
        "Top of the game: the date, your cash and net worth, the richest opponent, the "
        "market (red is horrible, green amazing), the revenue boost, Play/Pause, the speeds "
        "1\u00d7, 2\u00d7 and 4\u00d7, a video for a revenue boost, and Menu (which pauses "
        "and saves).",
        "Stocks: buy shares of the companies of each industry, and pick a company in the "
        "table to sell. Own more than half of one to manage it.",
        "Real estate: buy houses and apartment buildings on mortgages; under Management, "
        "buy an office and hire employees to look after them.",
        "Bank: borrow up to half your net worth, or pay your mortgages off.",
        "Net worth: everybody's fortune over the last minute of play.",
        "Cards: stake some cash on whether the next card is higher or lower.",
    };
    for (const char* line : screens) {
        Ui::Text(line);
    }

    Section("Speed and the revenue boost");
    Ui::Text(
        "2\u00d7 plays the days twice as fast as 1\u00d7, and 4\u00d7 four times as fast. "
        "Everything happens the same at every speed, only sooner. The speed you pick is kept "
        "for the next time.");
    Ui::Text(
        "A video watched to the end adds months of revenue boost to your dividends and "
        "rents. The game waits while the video plays, and the months left are kept when "
        "you close the game.");

    Section("Keys");
    // Nothing is bound here, so a key changed elsewhere needs its line changed too.
    const char* const keys[] = {
        "Space: play or pause",
        "1, 2, 3: speed 1\u00d7, 2\u00d7, 4\u00d7",
        "Left, Right: the previous or next tab of the game",
        "Up, Down: move the keyboard focus to a button; then the arrows move it and Space "
        "presses it",
        "Escape: back (from the game, to the menu)",
    };
    for (const char* line : keys) {
        Ui::Text(line);
    }
}

}  // namespace velmor::app
