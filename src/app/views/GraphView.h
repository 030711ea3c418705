#pragma once

#include "app/Components.h"
#include "app/views/TabView.h"

namespace velmor::app {

// The net-worth tab: everybody's net worth over the recent past, against the game's dates.
class GraphView : public TabView {
  public:
    GraphView(Moves& moves, Components& c) : TabView(moves), graph_(c.graph.get()) {}

    void Draw() override;
    std::vector<engine::Component*> Screens(bool) const override { return {graph_}; }

  private:
    NetworthGraph* graph_;
};

}  // namespace velmor::app
