#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Dropdown.h"
#include "engine/Panel.h"
#include "engine/Text.h"

namespace velmor {

// Shows the disclaimer of the settings screen while its first difficulty entry, the game
// without eliminations, is selected.
class OnDifficultyChanged : public engine::Component {
  public:
    static constexpr std::string_view kDisclaimerText =
        "Sandbox: nobody is ever eliminated and the game never ends, so it earns no "
        "credits. Play at your own pace.";

    engine::Dropdown* Difficulty = nullptr;
    engine::Panel* Disclaimer = nullptr;
    // The disclaimer's label, given its text when this wakes.
    engine::Text* DisclaimerText = nullptr;

  protected:
    void Wake() override;
    void EveryFrame() override;
};

}  // namespace velmor
