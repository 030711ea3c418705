#pragma once

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Context.h"

namespace velmor {

// The industry screen's sell and manage buttons: a large sell button for a company the
// user does not control, or a small sell button and a manage button for one it does.
class ShowManageSellButtons : public engine::Component {
  public:
    static constexpr engine::InstanceOf<ShowManageSellButtons> instance{};

    ~ShowManageSellButtons() override;

    engine::Button BigSellButton;
    engine::Button SmallSellButton;
    engine::Button ManageButton;

    // Shows the buttons that fit the industry screen's selection; nothing before the
    // switch exists.
    static void UpdateButtons();

  protected:
    // Both sell buttons sell on the industry screen; the buttons start as they fit.
    void Wake() override;
    void OnHide() override;
};

}  // namespace velmor
