/*
 * Decides from two stored preferences whether to show the rating prompt, and lets the answers
 * silence it for good by setting the flag.
 */
#include "ads/ReviewPrompt.h"

#include "engine/Browser.h"
#include "engine/Preferences.h"

namespace velmor {

namespace {

// Works the opposite way to its name: a non-zero value keeps the prompt away.
constexpr const char* kFlag = "showReviewPrompt";
constexpr const char* kGamesPlayed = "gamesPlayed";

}  // namespace

ReviewPrompt::ReviewPrompt() {
    PromptWindow.Hide();
}

ReviewPrompt::~ReviewPrompt() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void ReviewPrompt::Wake() {
    Instance = this;
}

void ReviewPrompt::OpenPrompt() {
    if (engine::Preferences::GetInt(kFlag) != 0) {
        return;
    }
    int games = engine::Preferences::GetInt(kGamesPlayed);
    if (games == 3 || games >= 15) {
        PromptWindow.Show();
    }
}

void ReviewPrompt::RateOnStore() {
    engine::Browser::Open(storeAddress);
    engine::Preferences::SetInt(kFlag, 1);
}

void ReviewPrompt::NotRating() {
    // Declining at 3 games leaves the flag alone, so the prompt can return at 15.
    if (engine::Preferences::GetInt(kGamesPlayed) >= 15) {
        engine::Preferences::SetInt(kFlag, 1);
    }
}

void ReviewPrompt::SendNegativeReview() {
    engine::Preferences::SetInt(kFlag, 1);
}

}  // namespace velmor
