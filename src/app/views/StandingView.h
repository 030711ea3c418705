#pragma once

#include "app/views/View.h"
#include "screens/NewsLog.h"
#include "screens/SurvivalPanel.h"

namespace velmor::app {

// Under the heads-up display: the survival panel's lines and the last move's or event's
// message.
class StandingView : public View {
  public:
    StandingView(SurvivalPanel& survival, const NewsLog& news)
        : survival_(&survival), news_(&news) {}

    void Draw() override;

  private:
    SurvivalPanel* survival_;
    const NewsLog* news_;
};

}  // namespace velmor::app
