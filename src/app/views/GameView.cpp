#include "app/views/GameView.h"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <utility>

#include "app/Ui.h"
#include "app/views/BankView.h"
#include "app/views/CardsView.h"
#include "app/views/FinancesView.h"
#include "app/views/GraphView.h"
#include "app/views/NewsView.h"
#include "app/views/RealEstateView.h"
#include "app/views/StocksView.h"
#include "control/GameHandler.h"

namespace velmor::app {

GameView::GameView(Shell& shell, Components& c)
    : shell_(shell),
      controller_(c.controller.get()),
      backButton_(&c.backButton),
      industryTable_(c.industryTable.get()),
      survival_(c.survival.get()),
      news_(c.news.get()),
      hud_(shell, c),
      moves_(c),
      views_{std::make_unique<StocksView>(moves_, c),  std::make_unique<RealEstateView>(moves_, c),
             std::make_unique<BankView>(moves_, c),    std::make_unique<GraphView>(moves_, c),
             std::make_unique<CardsView>(moves_, c),   std::make_unique<NewsView>(moves_, c),
             std::make_unique<FinancesView>(moves_, c)} {}

TabView& GameView::TabOf(Tab tab) const {
    return *views_[static_cast<std::size_t>(tab) - 1];
}

void GameView::Enter() {
    openOnGraph_ = true;
    // Back to the menu stops the clock and keeps the game on disk.
    backButton_->AddClickHandler([this] {
        controller_->LeaveForMenu();
        shell_.Go(Shell::Screen::Menu);
    });
}

void GameView::Leave() {
    ShowTab(Tab::None);
}

bool GameView::StepTab(int step) {
    if (tab_ == Tab::None) {
        return false;
    }
    // From the tab a key asked for and the bar has not shown yet, if any.
    keyTab_ =
        static_cast<Tab>(std::clamp(static_cast<int>(keyTab_ != Tab::None ? keyTab_ : tab_) + step,
                                    static_cast<int>(Tab::Stocks), static_cast<int>(Tab::Cards)));
    return true;
}

std::vector<engine::Component*> GameView::TabScreens(Tab tab, bool shownByHand) const {
    if (tab == Tab::None) {
        return {};
    }
    return TabOf(tab).Screens(shownByHand);
}

void GameView::ShowTab(Tab tab) {
    if (tab == tab_) {
        return;
    }
    // The old tab's screens hidden first, last shown first, so that a screen's hide step
    // runs before the next one's show step.
    const auto old = TabScreens(tab_, true);
    std::for_each(old.rbegin(), old.rend(), [](engine::Component* c) { c->Hide(); });
    tab_ = tab;
    for (engine::Component* c : TabScreens(tab, false)) {
        c->Show();
    }
}

void GameView::Draw() {
    hud_.Draw();
    if (GameHandler::CurrentAtCalendarEnd()) {
        Ui::Text(
            "31 December 9999 is the last day of the calendar: this game plays no further. It "
            "is saved as it stands; start a new game from the menu.");
    }
    // The tabs as a row of choices that wraps on a narrow window, so that no name is cut.
    // A tab's screen is shown before it is first drawn, so that it is filled in by then.
    const struct {
        const char* label;
        Tab tab;
    } tabs[] = {{"Stocks##tab-stocks", Tab::Stocks},
                {"Real estate##tab-estate", Tab::RealEstate},
                {"Bank##tab-bank", Tab::Bank},
                {"Net worth##tab-graph", Tab::Graph},
                {"Cards##tab-cards", Tab::Cards},
                {"News##tab-news", Tab::News},
                {"Finances##tab-finances", Tab::Finances}};
    if (std::exchange(openOnGraph_, false)) {
        ShowTab(Tab::Graph);
    }
    if (keyTab_ != Tab::None) {
        ShowTab(std::exchange(keyTab_, Tab::None));
    }
    for (const auto& t : tabs) {
        if (Ui::Choice(t.label, t.tab == tab_, &t == tabs)) {
            ShowTab(t.tab);
        }
    }
    ImGui::Separator();
    // The moves of the frame are made while the tab is drawn: told and shown after it.
    if (tab_ != Tab::None) {
        TabOf(tab_).Draw();
    }
    AfterMoves();
}

void GameView::AfterMoves() {
    // What each move did, or why it did nothing, as its result says.
    const std::vector<ActionResult> results = moves_.Take();
    for (const ActionResult& result : results) {
        if (result.action.kind == PlayerAction::Kind::CardGuess) {
            // A guess without a stake changes nothing and says nothing.
            if (result.done) {
                news_->Tell("Cards: " + result.text);
            }
        } else if (!result.text.empty()) {
            news_->Tell(result.text);
        }
    }
    if (results.empty() || !GameSession::Active().current) {
        return;
    }
    controller_->ShowStoredFigures();
    industryTable_->ShowHoldings();
    survival_->Refresh();
}

}  // namespace velmor::app
