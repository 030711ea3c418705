#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Context.h"
#include "engine/Panel.h"

namespace velmor {

// Asks the player to rate the game on the store: once at three finished games, and again
// from fifteen on, until they rate it, answer negatively, or decline at fifteen or more.
// The only thing it remembers is the "showReviewPrompt" flag.
class ReviewPrompt : public engine::Component {
  public:
    static constexpr engine::InstanceOf<ReviewPrompt> Instance{};
    // The game's page on the store; a setting that can be changed.
    struct Settings {
        std::string storeAddress = "https://play.google.com/store/apps/details?id=com.velmor.game";
    };
    static constexpr engine::HeldMember<&Settings::storeAddress> storeAddress{};

    ReviewPrompt();
    ~ReviewPrompt() override;

    // The prompt's window, hidden until OpenPrompt shows it.
    engine::Panel PromptWindow;

    void OpenPrompt();
    // The rate button: opens the store page, then never asks again (even when the page
    // could not be opened).
    void RateOnStore();
    // The not-now button: from fifteen games on this is the last time of asking.
    void NotRating();
    // The negative-answer button: never asks again. Nothing is sent anywhere.
    void SendNegativeReview();

  protected:
    void Wake() override;
};

}  // namespace velmor
