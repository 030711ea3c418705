/*
 * Covers the whole main viewport with the title and a progress bar, both read from the engine's
 * components at each drawing, and draws nothing once the panel is hidden.
 */
#include "app/views/LoadingView.h"

#include <imgui.h>

#include <algorithm>

#include "app/Ui.h"
#include "app/views/Layout.h"

namespace velmor::app {

void LoadingView::Draw() {
    if (!loadingPanel_->IsShown()) {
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
    ImGui::PushStyleColor(ImGuiCol_PlotHistogram, Ui::Colour(loadingColour_->color));
    // A maximum below 1 counts as 1, so a slider still at zero does not divide by zero.
    ImGui::ProgressBar(loadingSlider_->Value() / std::max(1.0f, loadingSlider_->Maximum()),
                       ImVec2(-1, 0), "");
    ImGui::PopStyleColor();
    ImGui::End();
}

}  // namespace velmor::app
