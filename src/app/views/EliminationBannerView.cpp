/*
 * Draws the banner's text in an undecorated, self-sizing window while the banner is shown, taking
 * colour and opacity from its backdrop each frame.
 */
#include "app/views/EliminationBannerView.h"

#include <imgui.h>

#include <algorithm>

#include "app/Ui.h"

namespace velmor::app {

void EliminationBannerView::Draw() {
    if (eliminationBanner_->IsShown()) {
        // A red banner across the top that fades as its backdrop does.
        const float uiScale = Ui::Scale();
        const ImGuiViewport* vp = ImGui::GetMainViewport();
        const engine::Color& bg = eliminationBanner_->background.color;
        // The pivot of one half centres the window on this point: (400, 180) in an 800 by 600
        // viewport at the origin.
        ImGui::SetNextWindowPos(ImVec2(vp->Pos.x + vp->Size.x / 2, vp->Pos.y + vp->Size.y * 0.3f),
                                ImGuiCond_Always, ImVec2(0.5f, 0.5f));
        ImGui::PushStyleColor(ImGuiCol_WindowBg, Ui::Colour(bg));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(30 * uiScale, 20 * uiScale));
        // Fades the text along with the backdrop, but not below a tenth: a backdrop at 0.05 gives
        // 0.1.
        ImGui::PushStyleVar(ImGuiStyleVar_Alpha, std::max(bg.a, 0.1f));
        ImGui::Begin("##eliminated", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                         ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings);
        Ui::LargeText(eliminationBanner_->text.text, 32);
        ImGui::End();
        ImGui::PopStyleVar(2);
        ImGui::PopStyleColor();
    }
}

}  // namespace velmor::app
