#pragma once

#include "app/Components.h"
#include "app/views/TabView.h"

namespace velmor::app {

// The bank tab: the debt, a loan of the amount picked, and paying the mortgages off.
class BankView : public TabView {
  public:
    BankView(Moves& moves, Components& c)
        : TabView(moves), controller_(c.controller.get()), bank_(c.bank.get()) {}

    void Draw() override;
    std::vector<engine::Component*> Screens(bool) const override { return {bank_}; }

  private:
    GameHandler* controller_;
    Bank* bank_;
};

}  // namespace velmor::app
