#include "app/views/GameOverView.h"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <utility>

#include "app/Ui.h"
#include "app/views/Layout.h"

namespace velmor::app {

GameOverView::GameOverView(Shell& shell, Components& c)
    : shell_(shell),
      controller_(c.controller.get()),
      review_(c.review.get()),
      backButton_(&c.backButton) {
    // The ended game is kept for the game-over screen before the next one replaces it; the
    // back key then closes that screen as its button does.
    GameSession::Active().gameEnded = [this, earlier = std::move(GameSession::Active().gameEnded)](
                                          double credits, bool won, int rank) {
        if (earlier) {
            earlier(credits, won, rank);
        }
        ended_ = GameOverSummary::Of(*GameSession::Active().current, won);
        backButton_->RemoveAllHandlers();
        backButton_->AddClickHandler([this] { Close(); });
    };
}

void GameOverView::Draw() {
    if (!controller_->gameOverScreen.IsShown()) {
        return;
    }
    // The whole window: the heads-up display and the graph behind already belong to the
    // next game, while this tells of the one that ended.
    const float uiScale = Ui::Scale();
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
    const float width = std::min(FullWidth(), 560.0f * uiScale);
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
    if (Ui::Button("Continue##gameover", {std::min(width, 320.0f * uiScale), 0})) {
        Close();
    }
    if (indent > 0) {
        ImGui::Unindent(indent);
    }
    ImGui::End();
}

void GameOverView::Close() {
    controller_->gameOverScreen.Hide();
    ended_.reset();
    shell_.Go(Shell::Screen::Menu);
    review_->OpenPrompt();
}

}  // namespace velmor::app
