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
#include "app/views/Layout.h"
#include "app/views/NewsView.h"
#include "app/views/RealEstateView.h"
#include "app/views/StocksView.h"

namespace velmor::app {

GameView::GameView(Shell& shell, Components& c)
    : shell_(shell),
      controller_(c.controller.get()),
      ads_(c.ads.get()),
      pauseIcon_(&c.pauseIcon),
      playButton_(&c.playButton),
      backButton_(&c.backButton),
      industryTable_(c.industryTable.get()),
      survival_(c.survival.get()),
      news_(c.news.get()),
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
    DrawHud();
    if (GameHandler::current && GameHandler::current->AtCalendarEnd()) {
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
    // Every move of the frame is made while the tab is drawn: told and shown after it.
    const auto& game = GameHandler::current;
    const NewsLog::Holdings before = game ? NewsLog::Take(*game) : NewsLog::Holdings{};
    moves_.Clear();
    if (tab_ != Tab::None) {
        TabOf(tab_).Draw();
    }
    if (game && game == GameHandler::current) {
        AfterMoves(before);
    }
}

void GameView::AfterMoves(const NewsLog::Holdings& before) {
    const Game& game = *GameHandler::current;
    const NewsLog::Holdings after = NewsLog::Take(game);
    const std::string done = NewsLog::Outcome(game, before, after);
    if (done.empty() && moves_.Refusal().empty() && after.money == before.money) {
        return;
    }
    if (!done.empty() || !moves_.Refusal().empty()) {
        news_->Moved(before, moves_.Refusal());
    }
    controller_->ShowStoredFigures();
    industryTable_->ShowHoldings();
    survival_->Refresh();
}

void GameView::DrawStanding() {
    survival_->Refresh();
    Ui::Text(survival_->place);
    Ui::Text(survival_->poorest);
    if (!survival_->warning.text.empty()) {
        Ui::Text(survival_->warning);
    }
    // The last move's or event's message, until it is cleared a few seconds later.
    if (!news_->message.text.empty()) {
        Ui::Text(news_->message.text, engine::Color{1.0f, 0.9f, 0.4f, 1.0f});
    }
}

void GameView::DrawHud() {
    GameHandler& c = *controller_;
    const float uiScale = Ui::Scale();
    // On a narrow window at a large size the figures and the standing are read at a
    // smaller size than the rest, so that the game below them keeps its room.
    const float compact = Narrow() ? std::clamp(1.25f / uiScale, 0.6f, 1.0f) : 1.0f;
    ImGui::SetWindowFontScale(compact);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 top = ImGui::GetCursorScreenPos();
    // The texts first, on a channel above the market's colour drawn behind them after.
    draw->ChannelsSplit(2);
    draw->ChannelsSetCurrent(1);
    bool first = true;
    const auto field = [&](std::string text) {
        if (!first) {
            const float width = ImGui::CalcTextSize(text.c_str()).x;
            const float edge = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
            if (ImGui::GetItemRectMax().x + 30 + width <= edge) {
                ImGui::SameLine(0, 30);
            }
        }
        first = false;
        Ui::Text(text);
    };
    field("Date " + c.currentDate.text);
    field("Cash " + c.currentMoney.text);
    field("Net worth " + c.currentNetWorth.text);
    field("Richest opponent " + c.currentAILeader.text);
    field("Market " + c.currentMarketCondition.text);
    field(c.revenueBoostText.text.empty() ? "Revenue Boost" : c.revenueBoostText.text);
    const float bottom = ImGui::GetItemRectMax().y + 4;
    draw->ChannelsSetCurrent(0);
    const engine::Color& m = c.backgroundColor.color;
    draw->AddRectFilled(ImVec2(top.x - 4, top.y - 2), ImVec2(top.x + FullWidth(), bottom),
                        ImGui::GetColorU32(ImVec4(m.r * 0.35f, m.g * 0.35f, m.b * 0.35f, 1)), 6.0f);
    draw->ChannelsMerge();
    DrawStanding();
    ImGui::SetWindowFontScale(1.0f);
    const float lineHeight = ImGui::GetTextLineHeightWithSpacing();
    ImGui::Dummy(ImVec2(0, lineHeight * 0.2f));
    // A game on the calendar's last day plays no further: nothing to pause or play.
    const bool ended = c.current && c.current->AtCalendarEnd();
    ImGui::BeginDisabled(ended);
    Ui::Button(pauseIcon_->IsShown() && !ended ? "Pause##playpause" : "Play##playpause",
               *playButton_);
    ImGui::EndDisabled();
    DrawSpeed();
    // The size setting here too, as two small buttons beside the speeds: the game's screen
    // is where a size shows its worth, and its room is for the game.
    Ui::SameLineIfFits({" A- ##smaller", " A+ ##larger"});
    if (Ui::Button(" A- ##smaller")) {
        shell_.SetUiScale(uiScale - 0.25f);
    }
    ImGui::SameLine();
    if (Ui::Button(" A+ ##larger")) {
        shell_.SetUiScale(uiScale + 0.25f);
    }
    const std::string video = "Watch a video: revenue boost##video";
    Ui::SameLineIfFits(video);
    if (Ui::Button(video)) {
        ads_->REWARDED_VIDEO();
    }
    Ui::SameLineIfFits("Menu");
    BackButton("Menu", *backButton_);
}

void GameView::DrawSpeed() {
    // The pace picked is drawn as pressed.
    for (const int speed : GameHandler::kSpeeds) {
        const std::string label = std::to_string(speed) + "\u00d7##speed-" + std::to_string(speed);
        if (Ui::Choice(label, GameHandler::speed == speed, false)) {
            controller_->SetSpeed(speed);
        }
    }
}

}  // namespace velmor::app
