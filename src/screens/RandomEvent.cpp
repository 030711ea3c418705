/*
 * Puts a random event on the screen and holds the game until it is dismissed. Wake hides the
 * banner and sets the session's hook, which leads to the static Start; that one fills in the
 * texts, shows the panel and pauses.
 */
#include "screens/RandomEvent.h"

#include "control/GameHandler.h"

namespace velmor {

RandomEvent::~RandomEvent() {
    if (instance == this) {
        instance = nullptr;
    }
}

void RandomEvent::Wake() {
    instance = this;
    randomEventScreen.Hide();  // until an event strikes
    GameSession::Active().screens.randomEvent = [](bool good, const std::string& text,
                                                   const std::string& amount) {
        Start(good, text, amount);
    };
}

// Shows nothing: this overload only claims instance again.
void RandomEvent::Start() {
    instance = this;
}

void RandomEvent::Start(bool good, const std::string& eventt, const std::string& amount) {
    if (instance == nullptr) {
        return;
    }
    instance->Event.text = eventt;
    instance->MoneyValue.text = amount;
    instance->randomEventScreen.Show();
    if (GameSession::Active().Instance != nullptr) {
        GameSession::Active().Instance->Pause();
    }
    // The colour follows the flag, not the amount, which arrives here as finished text.
    instance->MoneyValue.color = good ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
}

void RandomEvent::Dismiss() {
    randomEventScreen.Hide();
    if (GameSession::Active().Instance != nullptr) {
        GameSession::Active().Instance->Resume();
    }
}

}  // namespace velmor
