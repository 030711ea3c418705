#pragma once

#include "app/Components.h"
#include "app/views/TabView.h"

namespace velmor::app {

// The real-estate tab: the houses and the apartment buildings on offer, and the
// management company with its office, upgrades and employees.
class RealEstateView : public TabView {
  public:
    RealEstateView(Moves& moves, Components& c);

    void Draw() override;
    std::vector<engine::Component*> Screens(bool shownByHand) const override;

  private:
    enum class EstateTab { Houses, Apartments, Management };

    void ShowEstateTab(EstateTab tab);
    void DrawOffers(bool houses);
    void DrawManagement();

    GameHandler* controller_;
    ListRealEstateAvailable* listing_;
    PropertyManagementPanel* management_;
    NewsLog* news_;
    EstateTab estateTab_ = EstateTab::Houses;
    // The holdings when a hold button was pressed, told at its release.
    NewsLog::Holdings heldFrom_;
};

}  // namespace velmor::app
