/*
 * Keeps five company rows in step with the industry shown and passes their trades on to
 * PlayerActions. Wake ties each slider to its row's label; OnShow and both trades go through
 * SwitchTab, which rewrites names, labels and slider maxima. A row is only a position within the
 * shared industryIndex, so the company it means changes with the tab. Without a game or a company
 * in the row, the trades return before anything is bought or sold.
 */
#include "screens/BusinessPanelUI.h"

#include <cstdint>

#include "control/GameHandler.h"
#include "control/PlayerActions.h"
#include "engine/NumberText.h"
#include "screens/SliderCount.h"

namespace velmor {

namespace {

bool IsRow(int b) {
    return b >= 0 && b < 5;
}

// The company of row b in the industry shown; none without a game or a valid row.
const Business* RowCompany(int b) {
    if (!GameSession::Active().current || !IsRow(b)) {
        return nullptr;
    }
    const Industry* industry =
        GameSession::Active().current->businesses.GetIndustry(BusinessPanelUI::industryIndex);
    // IsRow has already ruled out a negative b, so the cast can't turn one into a huge index. An
    // industry with fewer than five companies leaves its later rows without one.
    if (industry == nullptr || static_cast<std::size_t>(b) >= industry->businesses.size()) {
        return nullptr;
    }
    return &industry->businesses[static_cast<std::size_t>(b)];
}

// The controller trades only while there is a game to trade in.
GameHandler* Trader() {
    return GameSession::Active().current ? GameSession::Active().Instance : nullptr;
}

}  // namespace

BusinessPanelUI::~BusinessPanelUI() {
    // A newer panel may have registered itself since; only the registered one clears the entry.
    if (instance == this) {
        instance = nullptr;
    }
}

void BusinessPanelUI::Wake() {
    instance = this;
    for (int b = 0; b < 5; ++b) {
        engine::Slider& slider = sliders[static_cast<std::size_t>(b)];
        // Shares are bought whole, from none upwards.
        slider.SetMinimum(0.0f);
        slider.SetWholeNumbers(true);
        // b is captured by value, so each slider keeps its own row number after the loop has moved
        // on.
        slider.AddChangeHandler([this, b](float) { ChangeLabel(b); });
    }
}

void BusinessPanelUI::OnShow() {
    // Choosing the held industry again serves as the refresh.
    SwitchTab(industryIndex);
}

void BusinessPanelUI::SwitchTab(int newIndustryIndex) {
    if (newIndustryIndex < 0 || newIndustryIndex >= static_cast<int>(industries.size())) {
        return;
    }
    industryIndex = newIndustryIndex;
    for (int b = 0; b < 5; ++b) {
        ChangeBusinessName(b);
        ChangeLabel(b);
        ChangeMaxValue(b);
    }
    industry.text = industries[static_cast<std::size_t>(industryIndex)];
}

void BusinessPanelUI::ChangeBusinessName(int b) {
    // A row without a company keeps the name it had.
    if (const Business* company = RowCompany(b)) {
        businessNames[static_cast<std::size_t>(b)].text = company->GetName();
    }
}

void BusinessPanelUI::ChangeLabel(int b) {
    if (!IsRow(b)) {
        return;
    }
    std::string label = "Buy ";
    label += engine::NumberText::Of(sliders[static_cast<std::size_t>(b)].Value());
    texts[static_cast<std::size_t>(b)].text = std::move(label);
}

void BusinessPanelUI::ChangeMaxValue(int b) {
    GameHandler* trader = Trader();
    if (trader == nullptr || RowCompany(b) == nullptr) {
        return;
    }
    // The global index is built from tab and row: row 3 of industry 2 is company 3 + 2 × 5 = 13.
    const std::int64_t most = PlayerActions().QuoteMaximum(b + industryIndex * 5);
    sliders[static_cast<std::size_t>(b)].SetMaximum(static_cast<float>(most));
}

void BusinessPanelUI::BuyStocks(int b) {
    GameHandler* trader = Trader();
    if (trader == nullptr || RowCompany(b) == nullptr) {
        return;
    }
    const auto quantity = SliderCount<std::int64_t>(sliders[static_cast<std::size_t>(b)].Value());
    last = PlayerActions().BuyShares(b + industryIndex * 5, quantity);
    // A purchase spends cash, which limits what the other rows can buy as well, so the whole tab
    // is refreshed and not just row b.
    SwitchTab(industryIndex);
}

void BusinessPanelUI::SellStocks(int b) {
    if (Trader() == nullptr || RowCompany(b) == nullptr) {
        return;
    }
    // The player sells at most the holding, however far the slider reaches.
    const auto quantity = SliderCount<std::int32_t>(sliders[static_cast<std::size_t>(b)].Value());
    last = PlayerActions().SellShares(b + industryIndex * 5, quantity);
    SwitchTab(industryIndex);
}

}  // namespace velmor
