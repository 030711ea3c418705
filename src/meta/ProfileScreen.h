#pragma once

#include "engine/Component.h"
#include "engine/Text.h"

namespace velmor {

// The profile screen: the statistics kept across all finished games.
class ProfileScreen : public engine::Component {
  public:
    engine::Text gamesPlayed;
    engine::Text netWorth;
    engine::Text difficultyWon;
    engine::Text playersEliminated;

  protected:
    // Fills the four labels from the stored statistics.
    void OnShow() override;
};

}  // namespace velmor
