#include "app/views/GraphView.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "app/Pictures.h"
#include "app/views/Layout.h"

namespace velmor::app {

void GraphView::Draw() {
    // The room left under the display, but never less than most of the window: at a large
    // size the page scrolls to a graph that can be read rather than squeezing it flat.
    const float least = ImGui::GetMainViewport()->Size.y * 0.8f;
    const ImVec2 size(FullWidth(), std::max(least, ImGui::GetContentRegionAvail().y));
    ChartWords words;
    words.legendName = &NetworthGraph::LegendName;
    words.sampleLabel = [this](double x) {
        const auto date = graph_->DateAt(x);
        return date ? date->ShortText() : std::string();
    };
    DrawChart(graph_->chart, size, words);
}

}  // namespace velmor::app
