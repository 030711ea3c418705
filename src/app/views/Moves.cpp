/*
 * Gathers what the screens' moves did: each source keeps its result in an optional, and Take
 * empties them in the order of the list, not the order in which the moves were made.
 */
#include "app/views/Moves.h"

#include <utility>

#include "app/Components.h"
#include "app/Ui.h"
#include "control/PlayerActions.h"

namespace velmor::app {

// The list points into this object's own made_, so a copied Moves would still point at the
// original's.
Moves::Moves(Components& c)
    : lasts_{&c.buy->last,  &c.industryTable->last, &c.manage->last, &c.listing->last,
             &c.bank->last, &c.casino->last,        &c.ads->last,    &made_} {}

bool Moves::Button(const std::string& label, const PlayerAction& move, ImVec2 size) {
    const bool refused = !PlayerActions().Check(move).allowed;
    if (refused) {
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    }
    const bool pressed = Ui::Button(label, size);
    if (refused) {
        ImGui::PopStyleColor();
    }
    return pressed;
}

std::vector<ActionResult> Moves::Take() {
    std::vector<ActionResult> results;
    for (std::optional<ActionResult>* last : lasts_) {
        if (*last) {
            results.push_back(std::move(**last));
            // Moving the value out leaves the optional engaged, so without the reset it would be
            // told again.
            last->reset();
        }
    }
    return results;
}

}  // namespace velmor::app
