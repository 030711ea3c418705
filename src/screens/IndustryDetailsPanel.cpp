/*
 * Shows quotes and holdings for the industry last chosen on the buy screen and sells shares of the
 * selected company. OnShow writes names and first figures, then a repeating task renews the
 * figures until OnHide cancels it. SelectBusiness colours the rows, sets the slider's reach and
 * decides ownsBusiness; SellStock ends by selecting the same row again. A selectedIndex of -1
 * means that no row is selected.
 */
#include "screens/IndustryDetailsPanel.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "control/GameHandler.h"
#include "control/PlayerActions.h"
#include "control/Truncate.h"
#include "engine/NumberText.h"
#include "screens/BusinessPanelUI.h"
#include "screens/ShowManageSellButtons.h"
#include "screens/SliderCount.h"

namespace velmor {

namespace {

// The industry the buy screen last chose; none without a game.
const Industry* ShownIndustry() {
    if (!GameSession::Active().current) {
        return nullptr;
    }
    const Industry* industry =
        GameSession::Active().current->businesses.GetIndustry(BusinessPanelUI::industryIndex);
    // Callers index all five rows without a further check, so an industry with fewer companies is
    // treated as none.
    if (industry == nullptr || industry->businesses.size() < 5) {
        return nullptr;
    }
    return industry;
}

bool IsRow(int r) {
    return r >= 0 && r < 5;
}

std::size_t At(int r) {
    return static_cast<std::size_t>(r);
}

}  // namespace

IndustryDetailsPanel::~IndustryDetailsPanel() {
    // Leaves the entry alone if another panel has registered itself since.
    if (instance == this) {
        instance = nullptr;
    }
}

void IndustryDetailsPanel::Wake() {
    instance = this;
    // Shares are sold whole, and nothing can be sold before a company is selected.
    sellSlider.SetMinimum(0.0f);
    sellSlider.SetWholeNumbers(true);
    sellSlider.SetMaximum(0.0f);
    sellSlider.AddChangeHandler([this](float) { ChangeSlider(); });
}

void IndustryDetailsPanel::OnShow() {
    if (const Industry* industry = ShownIndustry()) {
        for (int r = 0; r < 5; ++r) {
            bizNames[At(r)].text = industry->businesses[At(r)].GetName();
            FillValues(r);
        }
    }
    // One refresh at a time, however the screen was left before.
    CancelInvoke();
    // The rows were filled just above, so the first refresh waits: they run 2.5, 7.5, 12.5 s after
    // showing.
    InvokeRepeating(2.5, 5.0, [this] { UpdateValues(); });
    // Deselecting leaves the slider's old maximum in place, but SellStock does nothing until a row
    // is selected.
    SelectBusiness(-1);
}

void IndustryDetailsPanel::OnHide() {
    // Cleared before UpdateButtons is called, so that the buttons follow the new state.
    ownsBusiness = false;
    CancelInvoke();
    // The sell buttons follow at once, so the screen reopens with the large one only.
    ShowManageSellButtons::UpdateButtons();
}

void IndustryDetailsPanel::FillValues(int r) {
    const Industry* industry = ShownIndustry();
    if (industry == nullptr || !IsRow(r)) {
        return;
    }
    // One quote fills all five cells, so a row's price and revenue estimate come from the same
    // call.
    const CompanyQuote q = PlayerActions().QuoteCompany(BusinessPanelUI::industryIndex * 5 + r);
    marketShares[At(r)].text = Truncate::CalcPercentage(q.marketShare);
    stockPrices[At(r)].text = Truncate::CalcPrice(q.price);
    brandValues[At(r)].text = Truncate::OneDecimal(q.brandValue);
    ownedStocks[At(r)].text = Truncate::AddCommas(static_cast<double>(q.owned));
    estimatedRevenues[At(r)].text = Truncate::CalcPrice(q.estimatedRevenue);
}

void IndustryDetailsPanel::UpdateValues() {
    for (int r = 0; r < 5; ++r) {
        FillValues(r);
    }
}

// Rewrites the share counts straight from the user's holding, without asking for quotes, and then
// the slider's reach.
void IndustryDetailsPanel::ShowHoldings() {
    if (ShownIndustry() == nullptr) {
        return;
    }
    for (int r = 0; r < 5; ++r) {
        ownedStocks[At(r)].text = Truncate::AddCommas(static_cast<double>(
            GameSession::Active().current->user.StocksAt(BusinessPanelUI::industryIndex, r)));
    }
    AdjustSlider();
}

void IndustryDetailsPanel::UpdateOnBuy() {
    // Only the selected row is quoted again; the others wait for the next periodic refresh.
    if (IsRow(selectedIndex)) {
        FillValues(selectedIndex);
    }
}

void IndustryDetailsPanel::SelectBusiness(int index) {
    // -1 is let through as "no selection"; any other index outside 0 to 4 keeps the current one.
    if (index != -1 && !IsRow(index)) {
        return;
    }
    selectedIndex = index;
    for (int r = 0; r < 5; ++r) {
        businessBackgrounds[At(r)].color = r == index ? kSelected : kUnselected;
    }
    AdjustSlider();
    // Deselecting leaves ownsBusiness and the buttons as they are. For a row, the holding must
    // exceed kControlShares; exactly that many isn't enough.
    if (index >= 0) {
        // From the holding now: the company's own flag follows only at the month start.
        ownsBusiness = ShownIndustry() != nullptr &&
                       GameSession::Active().current->user.StocksAt(BusinessPanelUI::industryIndex,
                                                                    index) > Player::kControlShares;
        ShowManageSellButtons::UpdateButtons();
    }
}

void IndustryDetailsPanel::AdjustSlider() {
    if (!IsRow(selectedIndex) || ShownIndustry() == nullptr) {
        return;
    }
    const std::int64_t held =
        GameSession::Active().current->user.StocksAt(BusinessPanelUI::industryIndex, selectedIndex);
    sellSlider.SetMaximum(static_cast<float>(held));
}

void IndustryDetailsPanel::ChangeSlider() {
    std::string label = "Sell ";
    label += engine::NumberText::Of(sellSlider.Value());
    label += " stock.";
    sellButtonText.text = std::move(label);
}

void IndustryDetailsPanel::SellStock() {
    if (!IsRow(selectedIndex) || GameSession::Active().Instance == nullptr ||
        ShownIndustry() == nullptr) {
        return;
    }
    // Read before the row is selected again below, since that sets a new maximum on the slider.
    const auto quantity = SliderCount<std::int32_t>(sellSlider.Value());
    last = PlayerActions().SellShares(selectedIndex + BusinessPanelUI::industryIndex * 5, quantity);
    // The sale may have brought the holding down to the control limit or below, so the slider's
    // reach and ownsBusiness are worked out anew.
    SelectBusiness(selectedIndex);
}

}  // namespace velmor
