/*
 * Shows the event's text and its amount, in the amount's own colour, until Continue calls Dismiss.
 */
#include "app/views/EventBannerView.h"

#include <imgui.h>

#include "app/Ui.h"
#include "app/views/Layout.h"

namespace velmor::app {

void EventBannerView::Draw() {
    // IsShown is tested first, so BeginOverlay is not called without an event.
    if (eventBanner_->randomEventScreen.IsShown() && BeginOverlay("Breaking news")) {
        RandomEvent& e = *eventBanner_;
        Ui::Text(e.Event.text);
        Ui::Text(e.MoneyLabel.text + " " + e.MoneyValue.text, e.MoneyValue.color);
        if (Ui::Button("Continue##dismiss")) {
            e.Dismiss();
        }
        ImGui::End();
    }
}

}  // namespace velmor::app
