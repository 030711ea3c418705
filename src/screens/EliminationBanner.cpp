/*
 * Links the session's elimination hook to the banner, whose showing and hiding also show and hide
 * its fade.
 */
#include "screens/EliminationBanner.h"

#include "control/GameHandler.h"

namespace velmor {

EliminationBanner::~EliminationBanner() {
    if (instance == this) {
        instance = nullptr;
    }
}

void EliminationBanner::Wake() {
    instance = this;
    fade.SetObjectImage(&background);
    fade.SetObject(this);
    Hide();
    // Announce is static and looks the banner up on each call, so the hook holds no pointer to
    // this object.
    GameSession::Active().screens.elimination = &EliminationBanner::Announce;
}

void EliminationBanner::Announce(const std::string& sentence) {
    if (instance == nullptr) {
        return;
    }
    instance->text.text = sentence;
    instance->Show();
}

void EliminationBanner::OnShow() {
    fade.Show();
}

void EliminationBanner::OnHide() {
    fade.Hide();
}

}  // namespace velmor
