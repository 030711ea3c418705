#pragma once

#include <memory>
#include <optional>

#include "control/ActionResult.h"
#include "engine/Component.h"
#include "engine/Context.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "model/Game.h"

namespace velmor {

// The bank: the user's total debt and open loans, and a slider that picks an amount to
// borrow, from nothing up to what the user's net worth allows, in whole dollars. The
// figures are refreshed every frame while the screen is shown.
class Bank : public engine::Component {
  public:
    // The game the screen works on, taken from the controller each time it is shown.
    struct Held {
        std::shared_ptr<Game> game;
    };
    static constexpr engine::HeldMember<&Held::game> game{};
    static constexpr engine::InstanceOf<Bank> instance{};

    ~Bank() override;

    engine::Slider slider;
    engine::Text sliderText;
    engine::Text currentDebt;
    engine::Text currentMortgages;
    // What the last loan asked for did, for the window to tell.
    std::optional<ActionResult> last;

    // Refreshes the debt and open-loan labels. Before the screen was first shown there is
    // nothing to refresh, and the call does nothing.
    static void UpdateValues();
    // The amount label follows the slider.
    void ChangeSlideValue();
    // Borrows the slider's amount when the user's debt still allows a loan.
    void LoanButton();

  protected:
    void Wake() override;
    void OnShow() override;
    void EveryFrame() override;

  private:
    // The labels and the slider's maximum.
    void Refresh();
};

}  // namespace velmor
