/*
 * Stops and resumes the game on alternate clicks and swaps the two icons to match. Start adds the
 * click handler and publishes the object through instance, which IsPaused reads.
 */
#include "screens/PlayPause.h"

#include "control/GameHandler.h"

namespace velmor {

PlayPause::~PlayPause() {
    // A later toggle may have taken over instance, so only its present holder clears it.
    if (instance == this) {
        instance = nullptr;
    }
}

void PlayPause::Start() {
    if (button != nullptr) {
        button->AddClickHandler([this] { OnClick(); });
    }
    instance = this;
}

void PlayPause::OnClick() {
    if (paused) {
        Play();
    } else {
        Pause();
    }
}

void PlayPause::Play() {
    if (play != nullptr) {
        play->Hide();
    }
    if (pause != nullptr) {
        pause->Show();
    }
    paused = false;
    if (GameSession::Active().Instance != nullptr) {
        GameSession::Active().Instance->Resume();
    }
}

void PlayPause::Pause() {
    if (play != nullptr) {
        play->Show();
    }
    if (pause != nullptr) {
        pause->Hide();
    }
    paused = true;
    if (GameSession::Active().Instance != nullptr) {
        GameSession::Active().Instance->Pause();
    }
}

bool PlayPause::IsPaused() {
    return instance != nullptr && instance->paused;
}

}  // namespace velmor
