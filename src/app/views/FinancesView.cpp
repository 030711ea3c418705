/*
 * Prints each section the finances screen returns, heading first and then its lines, followed by a
 * fixed note on the statement.
 */
#include "app/views/FinancesView.h"

#include <imgui.h>

#include <string>

#include "app/Ui.h"

namespace velmor::app {

void FinancesView::Draw() {
    for (const Finances::Section& section : finances_->Sections()) {
        Ui::Text(section.heading, engine::Color{0.6f, 0.85f, 1.0f, 1.0f});
        for (const std::string& line : section.lines) {
            Ui::Text(line);
        }
        // Drawn after the last section too, which sets the closing note apart.
        ImGui::Separator();
    }
    Ui::Text(
        "The month start's statement lists what the game added to and took from your cash "
        "that day; appreciation changes your properties' value, not your cash.");
}

}  // namespace velmor::app
