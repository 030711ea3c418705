/*
 * Measures and small widgets shared by the views. The widths are read from ImGui's current window
 * at each call, so an indent or a table column changes the answer.
 */
#include "app/views/Layout.h"

#include <imgui.h>

#include <algorithm>

#include "app/Ui.h"

namespace velmor::app {

bool Narrow() {
    return ImGui::GetContentRegionAvail().x < 700.0f * Ui::Scale();
}

// Not the opposite of Narrow: at a scale of 1.5, a width under 1050 is narrow and one from 1350 is
// wide, with neither true between them.
bool Wide() {
    return ImGui::GetContentRegionAvail().x >= 900.0f * Ui::Scale();
}

float FullWidth() {
    return ImGui::GetContentRegionAvail().x;
}

void Heading(const std::string& text) {
    Ui::LargeText(text, 36);
}

std::string Numbered(const char* name, int i) {
    std::string label = name;
    label += std::to_string(i);
    return label;
}

bool BeginOverlay(const char* name, float widthShare) {
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    // At scale 1 and a share of 0.8, a window 1000 wide would give 800, cut to 640.
    const float width = std::min(vp->Size.x * widthShare, 640.0f * Ui::Scale());
    ImGui::SetNextWindowPos(ImVec2(vp->Pos.x + vp->Size.x / 2, vp->Pos.y + vp->Size.y / 2),
                            ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(width, 0));
    ImGui::SetNextWindowFocus();
    // Opaque, so that the screen under it does not show through its words.
    ImGui::SetNextWindowBgAlpha(1.0f);
    if (!ImGui::Begin(name, nullptr,
                      ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                          ImGuiWindowFlags_NoMove | ImGuiWindowFlags_AlwaysAutoResize |
                          ImGuiWindowFlags_NoSavedSettings)) {
        // ImGui wants End after every Begin, even one that returns false.
        ImGui::End();
        return false;
    }
    return true;
}

void BackButton(const std::string& label, const engine::Button& back) {
    Ui::Button(label + "##back", back);
}

}  // namespace velmor::app
