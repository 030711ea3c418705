#include "app/views/StandingView.h"

#include "app/Ui.h"

namespace velmor::app {

void StandingView::Draw() {
    survival_->Refresh();
    Ui::Text(survival_->place);
    Ui::Text(survival_->poorest);
    if (!survival_->warning.text.empty()) {
        Ui::Text(survival_->warning);
    }
    // The last move's or event's message, until it is cleared a few seconds later.
    if (!news_->message.text.empty()) {
        Ui::Text(news_->message.text, engine::Color{1.0f, 0.9f, 0.4f, 1.0f});
    }
}

}  // namespace velmor::app
