/*
 * Queues the damage notices taken from storage and shows the front one until OK removes it.
 */
#include "app/views/DamagedFileView.h"

#include <imgui.h>

#include <utility>

#include "app/Ui.h"
#include "app/views/Layout.h"
#include "engine/Storage.h"

namespace velmor::app {

void DamagedFileView::TakeNew() {
    for (std::string& notice : engine::Storage::TakeDamaged()) {
        notices_.push_back(std::move(notice));
    }
}

void DamagedFileView::Draw() {
    if (!notices_.empty() && BeginOverlay("Damaged file")) {
        Ui::Text(notices_.front());
        if (Ui::Button("OK##damaged")) {
            // Erased only after its text is drawn; with two waiting, the second comes up on the
            // next draw.
            notices_.erase(notices_.begin());
        }
        ImGui::End();
    }
}

}  // namespace velmor::app
