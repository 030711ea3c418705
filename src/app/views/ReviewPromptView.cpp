/*
 * Draws the rating prompt while its window is shown; each answer calls its own method on the
 * prompt and then hides the window, which also makes Up() false.
 */
#include "app/views/ReviewPromptView.h"

#include <imgui.h>

#include "app/Ui.h"
#include "app/views/Layout.h"

namespace velmor::app {

void ReviewPromptView::Draw() {
    if (review_->PromptWindow.IsShown() && BeginOverlay("Enjoying Velmor?")) {
        Ui::Text("Would you rate the game in the store?");
        if (Ui::Button("Rate it##rate")) {
            review_->RateOnStore();
            review_->PromptWindow.Hide();
        }
        Ui::SameLineIfFits("Not now##notnow");
        if (Ui::Button("Not now##notnow")) {
            review_->NotRating();
            review_->PromptWindow.Hide();
        }
        Ui::SameLineIfFits("I don't like it##dislike");
        if (Ui::Button("I don't like it##dislike")) {
            review_->SendNegativeReview();
            review_->PromptWindow.Hide();
        }
        // Reached after an answer too, as hiding the prompt does not end the ImGui window.
        ImGui::End();
    }
}

}  // namespace velmor::app
