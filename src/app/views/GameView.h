#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/Components.h"
#include "app/views/HudView.h"
#include "app/views/Moves.h"
#include "app/views/Shell.h"
#include "app/views/TabView.h"
#include "app/views/View.h"

namespace velmor::app {

// The game screen: the heads-up display, then the tabs, one view each. The moves of a
// frame are told and shown once the tab that took them is drawn.
class GameView : public View {
  public:
    enum class Tab { None, Stocks, RealEstate, Bank, Graph, Cards, News, Finances };

    GameView(Shell& shell, Components& c);

    void Draw() override;
    // The game screen opens on the graph; the other tabs read the game when picked.
    void Enter() override;
    void Leave() override;
    // The previous (-1) or next (1) tab, as the arrow keys pick it; false while no tab is
    // shown.
    bool StepTab(int step);

  private:
    // After the moves of a frame: what they did told, the display and the tables shown
    // from the stored figures at once.
    void AfterMoves();
    void ShowTab(Tab tab);
    // The screens a tab shows, in the order they are shown; with `shownByHand` also those
    // the player may have opened on it.
    std::vector<engine::Component*> TabScreens(Tab tab, bool shownByHand) const;
    TabView& TabOf(Tab tab) const;

    Shell& shell_;
    GameHandler* controller_;
    engine::Button* backButton_;
    IndustryDetailsPanel* industryTable_;
    SurvivalPanel* survival_;
    NewsLog* news_;

    HudView hud_;
    Moves moves_;
    // The tabs' views, from Stocks to Finances.
    std::array<std::unique_ptr<TabView>, 7> views_;
    Tab tab_ = Tab::None;
    // A tab picked by a key, selected at the next drawing of the tab bar.
    Tab keyTab_ = Tab::None;
    bool openOnGraph_ = false;
};

}  // namespace velmor::app
