/*
 * Warns in red when storage reports that something is not kept. The reasons are asked for at each
 * drawing, so the warning goes once the list is empty.
 */
#include "app/views/NotKeptView.h"

#include <imgui.h>

#include <string>
#include <vector>

#include "app/Ui.h"
#include "engine/Storage.h"

namespace velmor::app {

void NotKeptView::Draw() {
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

}  // namespace velmor::app
