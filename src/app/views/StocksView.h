#pragma once

#include "app/Components.h"
#include "app/views/TabView.h"

namespace velmor::app {

// The stocks tab: the industries, the buy rows and the industry's table with its sale,
// or the management of a company the player controls.
class StocksView : public TabView {
  public:
    StocksView(Moves& moves, Components& c)
        : TabView(moves),
          buy_(c.buy.get()),
          industryTable_(c.industryTable.get()),
          sellButtons_(c.sellButtons.get()),
          manage_(c.manage.get()) {}

    void Draw() override;
    std::vector<engine::Component*> Screens(bool shownByHand) const override;

  private:
    void DrawBuyRows();
    void DrawIndustryTable();
    void DrawManage();

    BusinessPanelUI* buy_;
    IndustryDetailsPanel* industryTable_;
    ShowManageSellButtons* sellButtons_;
    ManageBusinessPanelUI* manage_;
};

}  // namespace velmor::app
