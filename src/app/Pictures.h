#pragma once

#include <imgui.h>

#include <functional>
#include <string>

#include "engine/Chart.h"

namespace velmor::app {

// The game's pictures, all drawn by the program at the cursor, each in a box of the given
// size that the layout then moves past.

// A card: pictures 0 to 51 are the faces by suit (spades, diamonds, hearts, clubs) and
// within a suit ace, 2 ... king; 52 is the back; anything else an empty place.
void DrawCardPicture(int picture, ImVec2 size);
// One of 30 houses, and one of 30 apartment buildings, by picture index.
void DrawHousePicture(int picture, ImVec2 size);
void DrawApartmentPicture(int picture, ImVec2 size);
// What the net-worth chart says of its series and its points.
struct ChartWords {
    // The name a series goes by in the legend.
    std::function<std::string(const std::string& series)> legendName;
    // The mark under a sample's x: its game date; empty for none.
    std::function<std::string(double x)> sampleLabel;
};
// The net-worth chart: worth and date axes, one line per series that has points, and a
// legend that names each series; a name or a line under the pointer, or tapped, is
// highlighted with its latest worth.
void DrawChart(const engine::Chart& chart, ImVec2 size, const ChartWords& words);
// The stand-in advertiser's video, `seconds` into it.
void DrawVideoFrame(double seconds, ImVec2 size);

}  // namespace velmor::app
