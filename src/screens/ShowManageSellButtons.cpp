/*
 * Matches the sell and manage buttons to the industry screen's ownsBusiness. Both sell buttons
 * lead to the same sale there.
 */
#include "screens/ShowManageSellButtons.h"

#include "screens/IndustryDetailsPanel.h"

namespace velmor {

namespace {

void SellOnIndustryScreen() {
    if (IndustryDetailsPanel::instance != nullptr) {
        IndustryDetailsPanel::instance->SellStock();
    }
}

}  // namespace

ShowManageSellButtons::~ShowManageSellButtons() {
    if (instance == this) {
        instance = nullptr;
    }
}

void ShowManageSellButtons::Wake() {
    // Has to come before UpdateButtons, which does nothing while instance is empty.
    instance = this;
    BigSellButton.AddClickHandler(&SellOnIndustryScreen);
    SmallSellButton.AddClickHandler(&SellOnIndustryScreen);
    UpdateButtons();
}

void ShowManageSellButtons::OnHide() {
    UpdateButtons();
}

void ShowManageSellButtons::UpdateButtons() {
    if (instance == nullptr) {
        return;
    }
    // Without an industry screen this is false, which leaves the big sell button alone.
    const bool owns =
        IndustryDetailsPanel::instance != nullptr && IndustryDetailsPanel::instance->ownsBusiness;
    instance->BigSellButton.SetShown(!owns);
    instance->SmallSellButton.SetShown(owns);
    instance->ManageButton.SetShown(owns);
}

}  // namespace velmor
