#pragma once

#include <array>
#include <optional>

#include "control/ActionResult.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Context.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "engine/Text.h"

namespace velmor {

// The industry screen: a table of the five companies of the industry chosen on the buy
// screen (name, market share, quote, brand value, shares owned, estimated monthly
// revenue), row selection, and a sell slider with its button. While shown it refreshes its
// values 2.5 seconds after opening and every 5 seconds after that.
class IndustryDetailsPanel : public engine::Component {
  public:
    static constexpr engine::InstanceOf<IndustryDetailsPanel> instance{};
    static constexpr engine::Color kUnselected{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr engine::Color kSelected{0.0f, 1.0f, 0.0f, 1.0f};

    ~IndustryDetailsPanel() override;

    // The table's columns; row r is company r of the industry.
    std::array<engine::Text, 5> bizNames;
    std::array<engine::Text, 5> marketShares;
    std::array<engine::Text, 5> stockPrices;
    std::array<engine::Text, 5> brandValues;
    std::array<engine::Text, 5> ownedStocks;
    std::array<engine::Text, 5> estimatedRevenues;
    std::array<engine::Image, 5> businessBackgrounds;
    // The selected row 0 to 4, or -1 for none.
    int selectedIndex = -1;
    // Whether the user held the majority of the selected company when it was selected.
    bool ownsBusiness = false;
    engine::Slider sellSlider;
    engine::Text sellButtonText;
    // What the last sale did, for the window to tell.
    std::optional<ActionResult> last;

    // Refills every row's values (all but the names), with a fresh quote each.
    void UpdateValues();
    // Refills the selected row's values after a purchase; nothing with no row selected.
    void UpdateOnBuy();
    // Every row's holding from the stored share counts, after a move: no quote is taken, the
    // prices stay as last quoted until the next refresh.
    void ShowHoldings();
    // Selects row 0 to 4, or none with -1; any other index changes nothing.
    void SelectBusiness(int index);
    // The sell slider reaches as far as the user's holding of the selected company.
    void AdjustSlider();
    // "Sell " and the sell slider's quantity, then " stock.".
    void ChangeSlider();
    // Sells the sell slider's quantity of the selected company, then selects it again.
    void SellStock();

  protected:
    void Wake() override;
    void OnShow() override;
    void OnHide() override;

  private:
    void FillValues(int r);
};

}  // namespace velmor
