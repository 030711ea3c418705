#pragma once

#include "app/Components.h"
#include "app/views/TabView.h"

namespace velmor::app {

// The news tab: every move, event, elimination and 1 January, the latest first.
class NewsView : public TabView {
  public:
    NewsView(Moves& moves, Components& c) : TabView(moves), news_(c.news.get()) {}

    void Draw() override;
    std::vector<engine::Component*> Screens(bool) const override { return {news_}; }

  private:
    NewsLog* news_;
};

}  // namespace velmor::app
