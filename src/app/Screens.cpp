// The layout of every screen: the menu and its pages, the game with its heads-up display
// and tabs, and the overlays on top.
#include <imgui.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "app/Pictures.h"
#include "app/Ui.h"
#include "control/SaveLoad.h"
#include "control/Truncate.h"
#include "engine/AdService.h"
#include "engine/Files.h"
#include "engine/Preferences.h"
#include "engine/Scheduler.h"
#include "engine/Storage.h"

namespace velmor::app {

namespace {

// How long the stand-in advertiser's video plays before it has been watched to the end.
constexpr double kVideoSeconds = 5.0;

// Portrait windows stack what a wide one puts side by side.
bool Narrow() {
    return ImGui::GetContentRegionAvail().x < 700.0f * Ui::Scale();
}

float FullWidth() {
    return ImGui::GetContentRegionAvail().x;
}

void Heading(const std::string& text) {
    Ui::LargeText(text, 36);
}

// A centred window over the game, for banners and prompts. When it is true the caller
// fills the window and ends it; when false there is nothing to fill (and nothing to end).
bool BeginOverlay(const char* name, float widthShare = 0.8f) {
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    const float width = std::min(vp->Size.x * widthShare, 640.0f * Ui::Scale());
    ImGui::SetNextWindowPos(ImVec2(vp->Pos.x + vp->Size.x / 2, vp->Pos.y + vp->Size.y / 2),
                            ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(width, 0));
    ImGui::SetNextWindowFocus();
    if (!ImGui::Begin(name, nullptr,
                      ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                          ImGuiWindowFlags_NoMove | ImGuiWindowFlags_AlwaysAutoResize |
                          ImGuiWindowFlags_NoSavedSettings)) {
        ImGui::End();
        return false;
    }
    return true;
}

}  // namespace

void App::Go(Screen screen) {
    if (screen_ == Screen::Prestige && screen != Screen::Prestige) {
        prestige_->Hide();
    }
    if (screen_ == Screen::Profile && screen != Screen::Profile) {
        profile_->Hide();
    }
    if (screen_ == Screen::NewGame && screen != Screen::NewGame) {
        difficultyChanged_->Hide();
    }
    if (screen != Screen::Game) {
        ShowTab(Tab::None);
    }
    screen_ = screen;
    backButton_.RemoveAllHandlers();
    switch (screen) {
        case Screen::Menu:
            break;
        case Screen::NewGame:
            difficultyChanged_->Show();
            backButton_.AddClickHandler([this] { Go(Screen::Menu); });
            break;
        case Screen::Prestige:
            prestige_->Show();
            backButton_.AddClickHandler([this] { Go(Screen::Menu); });
            break;
        case Screen::Profile:
            profile_->Show();
            backButton_.AddClickHandler([this] { Go(Screen::Menu); });
            break;
        case Screen::Help:
            backButton_.AddClickHandler([this] { Go(Screen::Menu); });
            break;
        case Screen::Game:
            openOnGraph_ = true;
            // Back to the menu stops the clock and keeps the game on disk.
            backButton_.AddClickHandler([this] {
                controller_->Pause();
                if (GameHandler::current) {
                    SaveLoad::SaveGame(GameHandler::current);
                }
                Go(Screen::Menu);
            });
            break;
    }
}

std::vector<engine::Component*> App::TabScreens(Tab tab, bool shownByHand) const {
    switch (tab) {
        case Tab::Stocks:
            if (shownByHand) {
                return {buy_.get(), industryTable_.get(), sellButtons_.get(), manage_.get()};
            }
            return {buy_.get(), industryTable_.get(), sellButtons_.get()};
        case Tab::RealEstate:
            if (shownByHand || estateTab_ == EstateTab::Management) {
                return {listing_.get(), management_.get()};
            }
            return {listing_.get()};
        case Tab::Bank:
            return {bank_.get()};
        case Tab::Graph:
            return {graph_.get()};
        case Tab::Cards:
            return {casino_.get()};
        case Tab::News:
            return {news_.get()};
        case Tab::Finances:
            return {finances_.get()};
        case Tab::None:
            break;
    }
    return {};
}

void App::ShowTab(Tab tab) {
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

void App::BackButton(const std::string& label) {
    Ui::Button(label + "##back", backButton_);
}

void App::Draw() {
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vp->Pos);
    ImGui::SetNextWindowSize(vp->Size);
    if (loadingPanel_.IsShown()) {
        DrawLoading();
        return;
    }
    for (std::string& notice : engine::Storage::TakeDamaged()) {
        notices_.push_back(std::move(notice));
    }
    const bool blocked = Blocked();
    // A page taller than the window scrolls, with a bar to see where one is, by the wheel
    // and by dragging a finger over it: no control is ever out of reach.
    // Its background is the colour the window is cleared to (see Present): filling the
    // whole window once more with a blend costs the software renderer milliseconds a frame.
    ImGui::Begin("##velmor", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoBackground);
    if (!blocked && ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows) &&
        ImGui::IsMouseDragging(ImGuiMouseButton_Left) && !ImGui::IsAnyItemActive()) {
        ImGui::SetScrollY(ImGui::GetScrollY() - ImGui::GetIO().MouseDelta.y);
    }
    Ui::SetBlocked(blocked);
    ImGui::BeginDisabled(blocked);
    DrawNotKept();
    switch (screen_) {
        case Screen::Menu:
            DrawMenu();
            break;
        case Screen::NewGame:
            DrawNewGame();
            break;
        case Screen::Prestige:
            DrawPrestige();
            break;
        case Screen::Profile:
            DrawProfile();
            break;
        case Screen::Game:
            DrawGame();
            break;
        case Screen::Help:
            DrawHelp();
            break;
    }
    ImGui::EndDisabled();
    Ui::SetBlocked(false);
    ImGui::End();
    DrawOverlays();
}

bool App::Blocked() const {
    return eventBanner_->randomEventScreen.IsShown() || controller_->gameOverScreen.IsShown() ||
           review_->PromptWindow.IsShown() ||
           engine::AdService::Video().GetState() ==
               engine::AdService::RewardedVideo::State::Showing ||
           !notices_.empty() || confirmNewGame_;
}

// Above every screen, the menu's and the game's alike, for as long as it holds: the
// player must know at once that what they do is not being kept, and why.
void App::DrawNotKept() {
    const std::vector<std::string> notKept = engine::Storage::NotKept();
    if (notKept.empty()) {
        return;
    }
    std::string text = "Your progress is not being kept.";
    for (const std::string& sentence : notKept) {
        text += ' ';
        text += sentence;
    }
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 0.45f, 0.4f, 1.0f));
    Ui::Text(text);
    ImGui::PopStyleColor();
    ImGui::Separator();
}

void App::DrawMenu() {
    Heading("Velmor");
    Ui::Text(
        "Build a fortune from shares, companies and real estate. Every 1 January the "
        "poorest player is eliminated: be the last one standing.");
    ImGui::Spacing();
    const float width = std::min(FullWidth(), 420.0f * uiScale_);
    // The menu stands in the middle of the window.
    const float indent = (FullWidth() - width) / 2;
    if (indent > 0) {
        ImGui::Indent(indent);
    }
    if (engine::Files::Exists(SaveLoad::File()) && Ui::Button("Resume game##resume", {width, 0})) {
        ResumeGame();
    }
    // A saved game that can go on is not replaced without asking.
    if (Ui::Button("New game##new", {width, 0})) {
        if (GameHandler::SavedGameInProgress()) {
            confirmNewGame_ = true;
            // The back key keeps the saved game and stays on the menu.
            backButton_.AddClickHandler([this] {
                confirmNewGame_ = false;
                Go(Screen::Menu);
            });
        } else {
            Go(Screen::NewGame);
        }
    }
    if (Ui::Button("Prestige upgrades##prestige", {width, 0})) {
        Go(Screen::Prestige);
    }
    if (Ui::Button("Profile##profile", {width, 0})) {
        Go(Screen::Profile);
    }
    if (Ui::Button("Help##help", {width, 0})) {
        Go(Screen::Help);
    }
    DrawUiScale();
    if (Ui::Button("Quit##quit", {width, 0})) {
        quit_ = true;
    }
    if (indent > 0) {
        ImGui::Unindent(indent);
    }
}

void App::ResumeGame() {
    controller_->Load();
    ads_->AD_INTERSTITIAL();
    Go(Screen::Game);
}

void App::DrawUiScale() {
    // On the line of its buttons when it fits there, and the buttons side by side always,
    // so that a player at the largest size can make it smaller again.
    const std::string size =
        "Size of everything: " + std::to_string(static_cast<int>(uiScale_ * 100 + 0.5f)) + "%";
    const ImGuiStyle& style = ImGui::GetStyle();
    const float buttons = 2 * Ui::TouchMinimum() + style.ItemSpacing.x * 2;
    if (ImGui::CalcTextSize(size.c_str()).x + buttons <= ImGui::GetContentRegionAvail().x) {
        Ui::AlignToButtons();
        Ui::Text(size);
        ImGui::SameLine();
    } else {
        Ui::Text(size);
    }
    // A step of a quarter, kept for the next start too.
    if (Ui::Button(" - ##smaller")) {
        SetUiScale(uiScale_ - 0.25f);
    }
    ImGui::SameLine();
    if (Ui::Button(" + ##larger")) {
        SetUiScale(uiScale_ + 0.25f);
    }
}

void App::DrawNewGame() {
    Heading("New game");
    Ui::Text(
        "Pick how hard the opponents play. Harder games have more opponents "
        "and earn more credits.");
    Ui::Dropdown("Difficulty##difficulty", difficulty_);
    Ui::Text(GameSettings::EntryHelp(difficulty_.Value()));
    Ui::Text(SurvivalPanel::GentleNote(engine::Preferences::GetInt("gamesPlayed")));
    if (disclaimer_.IsShown()) {
        Ui::Text(disclaimerText_.text);
    }
    if (Ui::Button("Start##start")) {
        settings_->SaveSettings();
        controller_->NewGame();
        ads_->AD_INTERSTITIAL();
        Go(Screen::Game);
    }
    ImGui::SameLine();
    BackButton("Back");
}

void App::DrawPrestige() {
    Heading("Prestige upgrades");
    Ui::Text("Credits: " + prestige_->Credits.text);
    Ui::Text(
        "Upgrades last for every game to come; each level costs more than the "
        "one before.");
    PrestigeUI& p = *prestige_;
    // The names and figures share the width and wrap; the buttons have a column of their
    // own, so that they stay in place when a cost changes. On a narrow window the name, the
    // level and the cost stand one above the other.
    const bool narrow = Narrow();
    if (ImGui::BeginTable("prestige", narrow ? 2 : 4, ImGuiTableFlags_RowBg)) {
        ImGui::TableSetupColumn("name", ImGuiTableColumnFlags_WidthStretch, 2);
        if (!narrow) {
            ImGui::TableSetupColumn("level", ImGuiTableColumnFlags_WidthStretch, 1);
            ImGui::TableSetupColumn("cost", ImGuiTableColumnFlags_WidthStretch, 1);
        }
        ImGui::TableSetupColumn(
            "upgrade", ImGuiTableColumnFlags_WidthFixed,
            std::max(ImGui::CalcTextSize("Upgrade").x + ImGui::GetStyle().FramePadding.x * 2,
                     Ui::TouchMinimum()));
        for (std::size_t i = 0; i < kPrestigeKinds.size(); ++i) {
            const PrestigeKind& kind = kPrestigeKinds[i];
            ImGui::TableNextRow();
            engine::Text title;
            title.text = kind.title;
            const engine::Text texts[] = {title, p.LevelLabel(kind), p.CostLabel(kind)};
            for (const engine::Text& text : texts) {
                if (!narrow) {
                    ImGui::TableNextColumn();
                    Ui::AlignToButtons();
                } else if (&text == texts) {
                    ImGui::TableNextColumn();
                }
                Ui::Text(text);
            }
            ImGui::TableNextColumn();
            if (Ui::Button("Upgrade##upgrade-" + std::to_string(i))) {
                p.Upgrade(kind);
            }
        }
        ImGui::EndTable();
    }
    BackButton("Back");
}

void App::DrawProfile() {
    Heading("Profile");
    const struct {
        const char* name;
        const engine::Text& value;
    } rows[] = {{"Games played", profile_->gamesPlayed},
                {"Highest net worth", profile_->netWorth},
                {"Hardest difficulty won", profile_->difficultyWon},
                {"Opponents eliminated", profile_->playersEliminated}};
    for (const auto& row : rows) {
        Ui::Text(std::string(row.name) + ": " + row.value.text);
    }
    BackButton("Back");
}

void App::DrawGame() {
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
        void (App::*draw)();
    } tabs[] = {{"Stocks##tab-stocks", Tab::Stocks, &App::DrawStocks},
                {"Real estate##tab-estate", Tab::RealEstate, &App::DrawRealEstate},
                {"Bank##tab-bank", Tab::Bank, &App::DrawBank},
                {"Net worth##tab-graph", Tab::Graph, &App::DrawGraph},
                {"Cards##tab-cards", Tab::Cards, &App::DrawCards},
                {"News##tab-news", Tab::News, &App::DrawNews},
                {"Finances##tab-finances", Tab::Finances, &App::DrawFinances}};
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
    refusal_.clear();
    for (const auto& t : tabs) {
        if (t.tab == tab_) {
            (this->*t.draw)();
        }
    }
    if (game && game == GameHandler::current) {
        AfterMoves(before);
    }
}

bool App::MoveButton(const std::string& label, const std::string& refusal, ImVec2 size) {
    const bool refused = !refusal.empty();
    if (refused) {
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    }
    const bool pressed = Ui::Button(label, size);
    if (refused) {
        ImGui::PopStyleColor();
    }
    if (pressed) {
        refusal_ = refusal;
    }
    return pressed;
}

void App::AfterMoves(const NewsLog::Holdings& before) {
    const Game& game = *GameHandler::current;
    const NewsLog::Holdings after = NewsLog::Take(game);
    const std::string done = NewsLog::Outcome(game, before, after);
    if (done.empty() && refusal_.empty() && after.money == before.money) {
        return;
    }
    if (!done.empty() || !refusal_.empty()) {
        news_->Moved(before, refusal_);
    }
    controller_->ShowStoredFigures();
    industryTable_->ShowHoldings();
    survival_->Refresh();
}

void App::DrawStanding() {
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

void App::DrawNews() {
    const auto& entries = news_->Entries();
    if (entries.empty()) {
        Ui::Text(
            "Nothing has happened yet: your moves, the random events, the eliminations "
            "and each 1 January are listed here, the latest first.");
    }
    for (const NewsLog::Entry& e : entries) {
        Ui::Text(e.date + "  " + e.text);
    }
}

void App::DrawFinances() {
    for (const Finances::Section& section : finances_->Sections()) {
        Ui::Text(section.heading, engine::Color{0.6f, 0.85f, 1.0f, 1.0f});
        for (const std::string& line : section.lines) {
            Ui::Text(line);
        }
        ImGui::Separator();
    }
    Ui::Text(
        "The month start's statement lists what the game added to and took from your cash "
        "that day; appreciation changes your properties' value, not your cash.");
}

void App::DrawHud() {
    GameHandler& c = *controller_;
    // On a narrow window at a large size the figures and the standing are read at a
    // smaller size than the rest, so that the game below them keeps its room.
    const float compact = Narrow() ? std::clamp(1.25f / uiScale_, 0.6f, 1.0f) : 1.0f;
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
                        ImGui::GetColorU32(ImVec4(m.r * 0.35f, m.g * 0.35f, m.b * 0.35f, 1)),
                        Ui::Corner(6.0f));
    draw->ChannelsMerge();
    DrawStanding();
    ImGui::SetWindowFontScale(1.0f);
    const float lineHeight = ImGui::GetTextLineHeightWithSpacing();
    ImGui::Dummy(ImVec2(0, lineHeight * 0.2f));
    // A game on the calendar's last day plays no further: nothing to pause or play.
    const bool ended = c.current && c.current->AtCalendarEnd();
    ImGui::BeginDisabled(ended);
    Ui::Button(pauseIcon_.IsShown() && !ended ? "Pause##playpause" : "Play##playpause",
               playButton_);
    ImGui::EndDisabled();
    DrawSpeed();
    // The size setting here too, as two small buttons beside the speeds: the game's screen
    // is where a size shows its worth, and its room is for the game.
    Ui::SameLineIfFits({" A- ##smaller", " A+ ##larger"});
    if (Ui::Button(" A- ##smaller")) {
        SetUiScale(uiScale_ - 0.25f);
    }
    ImGui::SameLine();
    if (Ui::Button(" A+ ##larger")) {
        SetUiScale(uiScale_ + 0.25f);
    }
    const std::string video = "Watch a video: revenue boost##video";
    Ui::SameLineIfFits(video);
    if (Ui::Button(video)) {
        ads_->REWARDED_VIDEO();
    }
    Ui::SameLineIfFits("Menu");
    BackButton("Menu");
}

void App::DrawSpeed() {
    // The pace picked is drawn as pressed.
    for (const int speed : GameHandler::kSpeeds) {
        const std::string label = std::to_string(speed) + "\u00d7##speed-" + std::to_string(speed);
        if (Ui::Choice(label, GameHandler::speed == speed, false)) {
            controller_->SetSpeed(speed);
        }
    }
}

void App::DrawBank() {
    Bank& b = *bank_;
    Ui::Text("Debt: " + b.currentDebt.text);
    Ui::Text("Open loans and mortgages: " + b.currentMortgages.text);
    Ui::Text("Amount to borrow, up to half your net worth less your debt:");
    Ui::Slider("##loan-amount", b.slider, std::min(FullWidth(), 520.0f));
    Ui::Text("Borrow " + (b.sliderText.text.empty() ? std::string("0") : b.sliderText.text));
    const auto& game = GameHandler::current;
    if (MoveButton("Take the loan##loan",
                   game ? NewsLog::LoanRefusal(*game, static_cast<double>(b.slider.Value()))
                        : std::string())) {
        b.LoanButton();
    }
    Ui::SameLineIfFits("Pay off mortgages");
    if (MoveButton("Pay off mortgages##payoff",
                   game ? NewsLog::PayOffRefusal(*game) : std::string())) {
        controller_->PayMortgagesB();
    }
}

void App::DrawGraph() {
    // The room left under the display, but never less than most of the window: at a large
    // size the page scrolls to a graph that can be read rather than squeezing it flat.
    const float least = ImGui::GetMainViewport()->Size.y * 0.8f;
    const ImVec2 size(FullWidth(), std::max(least, ImGui::GetContentRegionAvail().y));
    ChartWords words;
    // The user is "You"; series "AI" + i is the game's opponent i.
    words.legendName = [](const std::string& series) -> std::string {
        const auto& game = GameHandler::current;
        if (series == "Player") {
            return "You";
        }
        const auto i = static_cast<std::size_t>(std::stoi(series.substr(2)));
        return game && i < game->AIs.size() ? game->AIs[i].name : series;
    };
    words.sampleLabel = [this](double x) {
        const auto date = graph_->DateAt(x);
        return date ? date->ShortText() : std::string();
    };
    DrawChart(graph_->chart, size, words);
}

void App::DrawCards() {
    Casino& cs = *casino_;
    Ui::Text("Will the next card be higher or lower? Aces are high. An equal rank loses.");
    const float cardHeight = std::min(220.0f * uiScale_, ImGui::GetContentRegionAvail().y * 0.45f);
    const ImVec2 cardSize(cardHeight * 0.7f, cardHeight);
    DrawCardPicture(cs.card1.picture, cardSize);
    ImGui::SameLine();
    DrawCardPicture(cs.card2.picture, cardSize);
    for (int i = 0; i < Casino::kStakes; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const engine::Color& bg = cs.buttonBackground[at].color;
        ImGui::PushStyleColor(ImGuiCol_Button, Ui::Colour(bg));
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.05f, 0.05f, 0.05f, 1));
        if (Ui::Button(cs.buttonText[at].text + "##bet-" + std::to_string(i))) {
            cs.ClickBetButton(i);
        }
        ImGui::PopStyleColor(2);
        // Two a row on a narrow window, all four on a wide one, fewer where they do not fit.
        if (i + 1 < Casino::kStakes && (i % 2 == 0 || !Narrow())) {
            Ui::SameLineIfFits(cs.buttonText[at + 1].text);
        }
    }
    // What a guess did to the cash, said under the buttons.
    const auto guess = [&](void (Casino::*play)()) {
        const auto& game = GameHandler::current;
        const double before = game ? game->user.money : 0;
        (cs.*play)();
        const double change = game ? game->user.money - before : 0;
        if (change > 0) {
            cardResult_ = "Right! You won $" + Truncate::AddCommas(change);
        } else if (change < 0) {
            cardResult_ = "Wrong: you lost $" + Truncate::AddCommas(-change);
        }
        if (change != 0) {
            news_->Tell("Cards: " + cardResult_);
        }
    };
    if (Ui::Button("Higher##higher")) {
        guess(&Casino::Higher);
    }
    ImGui::SameLine();
    if (Ui::Button("Lower##lower")) {
        guess(&Casino::Lower);
    }
    if (PlayPause::IsPaused()) {
        Ui::Text("The cards wait while the game is paused.");
    } else if (!cardResult_.empty()) {
        Ui::Text(cardResult_);
    }
}

void App::DrawOverlays() {
    if (eventBanner_->randomEventScreen.IsShown() && BeginOverlay("Breaking news")) {
        RandomEvent& e = *eventBanner_;
        Ui::Text(e.Event.text);
        Ui::Text(e.MoneyLabel.text + " " + e.MoneyValue.text, e.MoneyValue.color);
        if (Ui::Button("Continue##dismiss")) {
            e.Dismiss();
        }
        ImGui::End();
    }
    if (eliminationBanner_->IsShown()) {
        // A red banner across the top that fades as its backdrop does.
        const ImGuiViewport* vp = ImGui::GetMainViewport();
        const engine::Color& bg = eliminationBanner_->background.color;
        ImGui::SetNextWindowPos(ImVec2(vp->Pos.x + vp->Size.x / 2, vp->Pos.y + vp->Size.y * 0.3f),
                                ImGuiCond_Always, ImVec2(0.5f, 0.5f));
        ImGui::PushStyleColor(ImGuiCol_WindowBg, Ui::Colour(bg));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(30 * uiScale_, 20 * uiScale_));
        ImGui::PushStyleVar(ImGuiStyleVar_Alpha, std::max(bg.a, 0.1f));
        ImGui::Begin("##eliminated", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                         ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings);
        Ui::LargeText(eliminationBanner_->text.text, 32);
        ImGui::End();
        ImGui::PopStyleVar(2);
        ImGui::PopStyleColor();
    }
    if (controller_->gameOverScreen.IsShown()) {
        DrawGameOver();
    }
    if (review_->PromptWindow.IsShown() && BeginOverlay("Enjoying Velmor?")) {
        Ui::Text("Would you rate the game in the store?");
        if (Ui::Button("Rate it##rate")) {
            review_->RateOnStore();
            review_->PromptWindow.Hide();
        }
        Ui::SameLineIfFits("Not now##notnow");
        if (Ui::Button("Not now##notnow")) {
            review_->NotRating();
            review_->PromptWindow.Hide();
        }
        Ui::SameLineIfFits("I don't like it##dislike");
        if (Ui::Button("I don't like it##dislike")) {
            review_->SendNegativeReview();
            review_->PromptWindow.Hide();
        }
        ImGui::End();
    }
    if (!notices_.empty() && BeginOverlay("Damaged file")) {
        Ui::Text(notices_.front());
        if (Ui::Button("OK##damaged")) {
            notices_.erase(notices_.begin());
        }
        ImGui::End();
    }
    DrawConfirmNewGame();
    DrawVideo();
}

void App::DrawGameOver() {
    // The whole window: the heads-up display and the graph behind already belong to the
    // next game, while this tells of the one that ended.
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vp->Pos);
    ImGui::SetNextWindowSize(vp->Size);
    ImGui::SetNextWindowFocus();
    ImVec4 ground = ImGui::GetStyleColorVec4(ImGuiCol_WindowBg);
    ground.w = 1;
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ground);
    ImGui::Begin(
        "##gameover", nullptr,
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    ImGui::PopStyleColor();
    const float width = std::min(FullWidth(), 560.0f * uiScale_);
    const float indent = (FullWidth() - width) / 2;
    ImGui::SetCursorPosY(vp->Size.y * 0.12f);
    if (indent > 0) {
        ImGui::Indent(indent);
    }
    GameHandler& c = *controller_;
    Heading(ended_ ? ended_->title : "Game over");
    if (ended_) {
        Ui::Text("Game ended on " + ended_->date);
    }
    ImGui::Spacing();
    Ui::Text("Rank: " + c.GameOverRank.text + (ended_ ? ended_->outOf : std::string()));
    Ui::Text("Net worth: $" + c.GameOverWorth.text);
    if (ended_ && !ended_->rival.empty()) {
        Ui::Text(ended_->rival);
    }
    if (ended_) {
        Ui::Text(ended_->outlasted);
    }
    Ui::Text("Credits earned: " + c.GameOverCredits.text);
    ImGui::Spacing();
    if (Ui::Button("Continue##gameover", {std::min(width, 320.0f * uiScale_), 0})) {
        CloseGameOver();
    }
    if (indent > 0) {
        ImGui::Unindent(indent);
    }
    ImGui::End();
}

void App::CloseGameOver() {
    controller_->gameOverScreen.Hide();
    ended_.reset();
    Go(Screen::Menu);
    review_->OpenPrompt();
}

void App::DrawConfirmNewGame() {
    if (!confirmNewGame_ || !BeginOverlay("New game?")) {
        return;
    }
    Ui::Text("Start a new game? The saved game in progress will be replaced.");
    if (Ui::Button("Start new game##confirm-new")) {
        confirmNewGame_ = false;
        Go(Screen::NewGame);
    }
    Ui::SameLineIfFits("Keep playing");
    if (Ui::Button("Keep playing##keep-playing")) {
        confirmNewGame_ = false;
        ResumeGame();
    }
    ImGui::End();
}

void App::DrawVideo() {
    auto& video = engine::AdService::Video();
    const double now = engine::Scheduler::Main().Now();
    if (video.GetState() != engine::AdService::RewardedVideo::State::Showing) {
        videoStartedAt_ = -1;
        return;
    }
    if (videoStartedAt_ < 0) {
        videoStartedAt_ = now;
    }
    const double played = now - videoStartedAt_;
    if (played >= kVideoSeconds) {
        video.WatchToEnd();
        return;
    }
    if (BeginOverlay("Sponsored video", 0.9f)) {
        const ImVec2 size(ImGui::GetContentRegionAvail().x, 160.0f * uiScale_);
        DrawVideoFrame(played, size);
        ImGui::ProgressBar(static_cast<float>(played / kVideoSeconds), ImVec2(-1, 0));
        Ui::Text("Watch to the end for 120 months of revenue boost.");
        if (Ui::Button("Close##close-video")) {
            video.CloseEarly();
        }
        ImGui::End();
    }
}

void App::DrawLoading() {
    if (!loadingPanel_.IsShown()) {
        return;
    }
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vp->Pos);
    ImGui::SetNextWindowSize(vp->Size);
    ImGui::Begin("##loading", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    ImGui::SetCursorPosY(vp->Size.y * 0.4f);
    Heading("Velmor");
    Ui::Text("Loading...");
    ImGui::PushStyleColor(ImGuiCol_PlotHistogram, Ui::Colour(loadingColour_.color));
    ImGui::ProgressBar(loadingSlider_.Value() / std::max(1.0f, loadingSlider_.Maximum()),
                       ImVec2(-1, 0), "");
    ImGui::PopStyleColor();
    ImGui::End();
}

}  // namespace velmor::app
