#pragma once

#include "app/Components.h"
#include "app/views/TabView.h"

namespace velmor::app {

// The finances tab: the shares, the properties, the debts and the last month start's statement.
class FinancesView : public TabView {
  public:
    FinancesView(Moves& moves, Components& c) : TabView(moves), finances_(c.finances.get()) {}

    void Draw() override;
    std::vector<engine::Component*> Screens(bool) const override { return {finances_}; }

  private:
    Finances* finances_;
};

}  // namespace velmor::app
