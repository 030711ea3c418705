#include "app/views/HudView.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "app/Ui.h"
#include "app/views/Layout.h"
#include "control/GameHandler.h"

namespace velmor::app {

void HudView::Draw() {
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
                        ImGui::GetColorU32(ImVec4(m.r * 0.35f, m.g * 0.35f, m.b * 0.35f, 1)),
                        Ui::Corner(6.0f));
    draw->ChannelsMerge();
    standing_.Draw();
    ImGui::SetWindowFontScale(1.0f);
    const float lineHeight = ImGui::GetTextLineHeightWithSpacing();
    ImGui::Dummy(ImVec2(0, lineHeight * 0.2f));
    // A game on the calendar's last day plays no further: nothing to pause or play.
    const bool ended = GameHandler::CurrentAtCalendarEnd();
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

void HudView::DrawSpeed() {
    // The pace picked is drawn as pressed.
    for (const int speed : GameHandler::kSpeeds) {
        const std::string label = std::to_string(speed) + "\u00d7##speed-" + std::to_string(speed);
        if (Ui::Choice(label, GameSession::Active().speed == speed, false)) {
            controller_->SetSpeed(speed);
        }
    }
}

}  // namespace velmor::app
