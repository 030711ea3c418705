#pragma once

#include <array>
#include <optional>
#include <string>

#include "control/ActionResult.h"
#include "engine/Component.h"
#include "engine/Context.h"
#include "engine/Slider.h"
#include "engine/Text.h"

namespace velmor {

// The buy screen: one tab per industry, and for each of its five companies a row with the
// company's name, a quantity slider and a buy label. Row b stands for company b of the
// current industry, global company index industryIndex × 5 + b. Each showing refreshes the
// names, labels and slider maxima of the industry last chosen, and so does every trade.
class BusinessPanelUI : public engine::Component {
  public:
    static constexpr engine::InstanceOf<BusinessPanelUI> instance{};
    // The industry shown, 0 to 4; kept by the session, so the screen reopens on the
    // industry last chosen. The industry and management screens read it too.
    struct Held {
        int industryIndex = 0;
    };
    static constexpr engine::HeldMember<&Held::industryIndex> industryIndex{};
    static inline const std::array<std::string, 5> industries = {"Automotive", "Energy", "Pharma",
                                                                 "Retail", "Technology"};

    ~BusinessPanelUI() override;

    std::array<engine::Slider, 5> sliders;
    std::array<engine::Text, 5> texts;
    std::array<engine::Text, 5> businessNames;
    engine::Text industry;
    // What the last trade did, for the window to tell.
    std::optional<ActionResult> last;

    // Shows industry 0 to 4: its title and every row's name, label and maximum. Any other
    // index changes nothing.
    void SwitchTab(int newIndustryIndex);
    void ChangeBusinessName(int b);
    // "Buy " and the quantity row b's slider holds.
    void ChangeLabel(int b);
    // Row b's slider reaches as far as the user's cash buys at one quote, at most the
    // shares nobody holds.
    void ChangeMaxValue(int b);
    // Buys or sells row b's quantity of its company, then refreshes every row.
    void BuyStocks(int b);
    void SellStocks(int b);

  protected:
    void Wake() override;
    void OnShow() override;
};

}  // namespace velmor
