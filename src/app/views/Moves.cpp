#include "app/views/Moves.h"

#include "app/Ui.h"

namespace velmor::app {

bool Moves::Button(const std::string& label, const std::string& refusal, ImVec2 size) {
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

}  // namespace velmor::app
