#pragma once

#include "ads/ReviewPrompt.h"
#include "app/views/Overlay.h"

namespace velmor::app {

// The prompt that asks for a rating in the store.
class ReviewPromptView : public Overlay {
  public:
    explicit ReviewPromptView(ReviewPrompt& review) : review_(&review) {}

    bool Up() const override { return review_->PromptWindow.IsShown(); }
    void Draw() override;

  private:
    ReviewPrompt* review_;
};

}  // namespace velmor::app
