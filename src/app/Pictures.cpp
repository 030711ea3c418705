/*
 * Paints the game's pictures from plain shapes and text, with no image files. Each drawing
 * function reserves its box with Place, which moves ImGui's layout on, and then paints into the
 * window's draw list from the corner it got back. Houses, apartment buildings and coins take their
 * looks from Mix, so a number gives the same picture in every frame with nothing stored. The chart
 * is the one drawing that remembers something between frames: the picked line, in the ImGui
 * window's own storage.
 */
#include "app/Pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "app/ChartScale.h"
#include "app/Ui.h"
#include "control/Truncate.h"

namespace velmor::app {

namespace {

ImU32 Rgb(int r, int g, int b, int a = 255) {
    return IM_COL32(r, g, b, a);
}

// A box for a picture at the cursor; returns its top-left corner.
ImVec2 Place(ImVec2 size) {
    // The corner is read first, as Dummy moves the cursor past the box.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(size);
    return at;
}

// Whether a picture in a box at `a` can show: one scrolled out of sight draws nothing, as
// the window would clip all of it anyway. The few pixels around the box hold the smoothed
// edges and the roofs' overhangs.
bool InSight(ImVec2 a, ImVec2 size) {
    constexpr float kMargin = 4.0f;
    return ImGui::IsRectVisible(ImVec2(a.x - kMargin, a.y - kMargin),
                                ImVec2(a.x + size.x + kMargin, a.y + size.y + kMargin));
}

// Text centred on a point, at a multiple of the font size; large text from the large font,
// so that it stays sharp.
void CentredText(ImDrawList* draw, ImVec2 centre, float scale, ImU32 colour, const char* text) {
    // With a font size of 16, a scale of 2 gives 32 pixels from the large font, and 1.4 gives 22.4
    // from the current one. The text is measured with the same font and size it is drawn in, or it
    // would sit off centre.
    ImFont* font = scale > 1.5f ? Ui::LargeFont() : ImGui::GetFont();
    const float px = ImGui::GetFontSize() * scale;
    const ImVec2 extent = font->CalcTextSizeA(px, std::numeric_limits<float>::max(), 0, text);
    draw->AddText(font, px, ImVec2(centre.x - extent.x / 2, centre.y - extent.y / 2), colour, text);
}

// A small pseudo-random variation per picture, so that no two pictures look alike.
unsigned Mix(int picture, unsigned salt) {
    // Unsigned arithmetic wraps round on overflow, which the mixing relies on. The shifts bring
    // the high bits down to the low ones, which the callers' remainders depend on most. The salt
    // keeps the uses apart: 1 for houses, 2 for apartment buildings, 3 for their windows and 4 for
    // coins. A change to any constant here changes the look of every picture.
    unsigned x = static_cast<unsigned>(picture) * 2654435761u + salt * 40503u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    return x ^ (x >> 15);
}

// Walls and roofs are picked by a remainder of the array's size, so a colour can be added without
// touching the callers, though existing pictures will then change colours.
const std::array<ImU32, 8> kWalls{Rgb(222, 196, 160), Rgb(190, 210, 225), Rgb(235, 225, 205),
                                  Rgb(200, 160, 140), Rgb(210, 220, 190), Rgb(245, 240, 230),
                                  Rgb(170, 180, 200), Rgb(230, 200, 200)};
const std::array<ImU32, 5> kRoofs{Rgb(150, 60, 50), Rgb(70, 70, 80), Rgb(90, 60, 40),
                                  Rgb(60, 90, 70), Rgb(110, 40, 60)};

}  // namespace

// Pictures 0 to 51 are the faces and 52 is the back. Any other number gives an empty grey outline,
// so that the box is still taken up.
void DrawCardPicture(int picture, ImVec2 size) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 a = Place(size);
    const ImVec2 b(a.x + size.x, a.y + size.y);
    const float round = Ui::Corner(size.x * 0.08f);
    if (picture == 52) {
        draw->AddRectFilled(a, b, Rgb(30, 60, 140), round);
        // Both insets go by the width, so the border is equally far from all four sides.
        const ImVec2 inset(a.x + size.x * 0.1f, a.y + size.x * 0.1f);
        const ImVec2 insetEnd(b.x - size.x * 0.1f, b.y - size.x * 0.1f);
        draw->AddRect(inset, insetEnd, Rgb(220, 200, 120), round, 0, 2.0f);
        for (float y = inset.y + 8; y < insetEnd.y - 4; y += 12) {
            draw->AddLine(ImVec2(inset.x + 4, y), ImVec2(insetEnd.x - 4, y), Rgb(60, 100, 190),
                          1.5f);
        }
        CentredText(draw, ImVec2((a.x + b.x) / 2, (a.y + b.y) / 2), 2.0f, Rgb(220, 200, 120), "V");
        return;
    }
    if (picture < 0 || picture > 51) {
        draw->AddRect(a, b, Rgb(120, 120, 120), round, 0, 2.0f);
        return;
    }
    // Spades, diamonds, hearts, clubs.
    static const char* const kSuits[] = {"\xE2\x99\xA0", "\xE2\x99\xA6", "\xE2\x99\xA5",
                                         "\xE2\x99\xA3"};
    static const char* const kRanks[] = {"A", "2", "3",  "4", "5", "6", "7",
                                         "8", "9", "10", "J", "Q", "K"};
    // Each suit has 13 cards in a row, ace first: picture 25 is suit 1 and rank 12, the king of
    // diamonds. The range check above keeps both indexes inside their arrays.
    const int suit = picture / 13;
    const int rank = picture % 13;
    const ImU32 ink = suit == 1 || suit == 2 ? Rgb(200, 30, 40) : Rgb(20, 20, 25);
    draw->AddRectFilled(a, b, Rgb(250, 250, 245), round);
    draw->AddRect(a, b, Rgb(160, 160, 160), round, 0, 1.5f);
    const std::string corner = std::string(kRanks[rank]) + kSuits[suit];
    draw->AddText(ImGui::GetFont(), ImGui::GetFontSize() * 1.1f,
                  ImVec2(a.x + size.x * 0.08f, a.y + size.x * 0.06f), ink, corner.c_str());
    // CentredText multiplies by the font size again, so the suit comes out at 40 % of the card's
    // height. On a card 200 tall with a font of 16 the scale is 5, which makes 80 pixels.
    CentredText(draw, ImVec2((a.x + b.x) / 2, (a.y + b.y) / 2),
                size.y / ImGui::GetFontSize() * 0.4f, ink, kSuits[suit]);
    CentredText(draw, ImVec2((a.x + b.x) / 2, b.y - size.y * 0.16f), 1.4f, ink, kRanks[rank]);
}

void DrawHousePicture(int picture, ImVec2 size) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 a = Place(size);
    // Tested after Place, so a house out of sight still takes its room and the page keeps its
    // scrolling height.
    if (!InSight(a, size)) {
        return;
    }
    // Each trait below reads this one number from a different shift. Changing a shift or a
    // remainder gives the existing houses another look.
    const unsigned v = Mix(picture, 1);
    draw->AddRectFilled(a, ImVec2(a.x + size.x, a.y + size.y), Rgb(150, 200, 235),
                        Ui::Corner(4.0f));
    draw->AddRectFilled(ImVec2(a.x, a.y + size.y * 0.82f), ImVec2(a.x + size.x, a.y + size.y),
                        Rgb(90, 150, 70), Ui::Corner(4.0f));
    // Between 55 % and 69 % of the box, in eight steps.
    const float width = size.x * (0.55f + 0.02f * static_cast<float>(v % 8));
    const float left = a.x + (size.x - width) / 2;
    // The walls start 42 % to 50 % of the way down. The ridge of a pitched roof is 28 % above
    // that, so it stays at least 14 % below the top of the box.
    const float wallTop = a.y + size.y * (0.42f + 0.02f * static_cast<float>((v >> 3) % 5));
    // A little below the edge of the grass at 82 %, so that the house stands in it and not on its
    // rim.
    const float ground = a.y + size.y * 0.84f;
    const ImU32 wall = kWalls[(v >> 6) % kWalls.size()];
    const ImU32 roof = kRoofs[(v >> 9) % kRoofs.size()];
    draw->AddRectFilled(ImVec2(left, wallTop), ImVec2(left + width, ground), wall);
    // About one house in four has a flat roof.
    const bool flat = (v >> 12) % 4 == 0;
    if (flat) {
        draw->AddRectFilled(ImVec2(left - 3, wallTop - size.y * 0.06f),
                            ImVec2(left + width + 3, wallTop), roof);
    } else {
        draw->AddTriangleFilled(ImVec2(left - size.x * 0.06f, wallTop),
                                ImVec2(left + width + size.x * 0.06f, wallTop),
                                ImVec2(left + width / 2, wallTop - size.y * 0.28f), roof);
    }
    if ((v >> 14) % 3 == 0) {  // a chimney
        draw->AddRectFilled(ImVec2(left + width * 0.7f, wallTop - size.y * 0.22f),
                            ImVec2(left + width * 0.8f, wallTop - size.y * 0.08f),
                            Rgb(120, 70, 60));
    }
    // The door's left edge lies 20 % to 60 % along the wall, so with its width of 16 % it ends at
    // 76 % at the latest.
    const float doorW = width * 0.16f;
    const float doorX = left + width * (0.2f + 0.1f * static_cast<float>((v >> 16) % 5));
    draw->AddRectFilled(ImVec2(doorX, ground - size.y * 0.2f), ImVec2(doorX + doorW, ground),
                        Rgb(100, 60, 40));
    const int windows = 1 + static_cast<int>((v >> 19) % 3);
    for (int i = 0; i < windows; ++i) {
        const float wx = left + width * (0.1f + 0.3f * static_cast<float>(i));
        // A window that would share any of the door's width is left out, so a house can show fewer
        // than `windows`. Windows start at 10 %, 40 % and 70 % of the wall: a door at 40 % takes
        // the place of the second. Without this a low wall's windows, which reach down to 70 % of
        // the box, would cover the top of the door at 64 %.
        if (wx + width * 0.16f > doorX && wx < doorX + doorW) {
            continue;
        }
        draw->AddRectFilled(ImVec2(wx, wallTop + size.y * 0.08f),
                            ImVec2(wx + width * 0.16f, wallTop + size.y * 0.2f),
                            Rgb(250, 240, 160));
    }
    if ((v >> 22) % 2 == 0) {  // a tree beside it
        // A further bit picks the side. The tree is painted last, so its crown covers the edge of
        // a wide house and not the other way round.
        const float tx = (v >> 23) % 2 == 0 ? a.x + size.x * 0.1f : a.x + size.x * 0.9f;
        draw->AddRectFilled(ImVec2(tx - 2, ground - size.y * 0.12f), ImVec2(tx + 2, ground),
                            Rgb(100, 70, 40));
        draw->AddCircleFilled(ImVec2(tx, ground - size.y * 0.18f), size.x * 0.07f,
                              Rgb(50, 120, 50));
    }
}

void DrawApartmentPicture(int picture, ImVec2 size) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 a = Place(size);
    // As with the houses, the box is already reserved when the drawing is skipped.
    if (!InSight(a, size)) {
        return;
    }
    const unsigned v = Mix(picture, 2);
    draw->AddRectFilled(a, ImVec2(a.x + size.x, a.y + size.y), Rgb(170, 200, 230),
                        Ui::Corner(4.0f));
    // Three to nine floors, and below two to five columns of windows.
    const int floors = 3 + static_cast<int>(v % 7);
    const int columns = 2 + static_cast<int>((v >> 3) % 4);
    // More columns make a wider building: two give 55 % of the box and five give 70 %.
    const float width = size.x * (0.45f + 0.05f * static_cast<float>(columns));
    const float left = a.x + (size.x - width) / 2;
    const float ground = a.y + size.y * 0.95f;
    // A floor's height is the same for every building, so more floors make a taller one. With nine
    // floors and the strip under the roof, the top is about 15 % below the top of the box.
    const float floorH = size.y * 0.85f / 10.0f;
    const float top = ground - floorH * static_cast<float>(floors) - floorH * 0.4f;
    const ImU32 wall = kWalls[(v >> 6) % kWalls.size()];
    draw->AddRectFilled(ImVec2(left, top), ImVec2(left + width, ground), wall);
    draw->AddRectFilled(ImVec2(left - 2, top - 3), ImVec2(left + width + 2, top + 2),
                        kRoofs[(v >> 9) % kRoofs.size()]);
    const bool lit = (v >> 12) % 2 == 0;
    for (int f = 0; f < floors; ++f) {
        for (int c = 0; c < columns; ++c) {
            const float cw = width / static_cast<float>(columns);
            const float wx = left + cw * static_cast<float>(c) + cw * 0.2f;
            const float wy = top + floorH * 0.4f + floorH * static_cast<float>(f) + floorH * 0.15f;
            // Half of the buildings have no lit windows at all; in the others about two in three
            // are lit. Each window mixes its own number: c is at most 4, so f * 13 + c differs for
            // every window of a building. Nothing here depends on time, so the lights do not
            // flicker.
            const bool on = lit && Mix(picture * 97 + f * 13 + c, 3) % 3 != 0;
            draw->AddRectFilled(ImVec2(wx, wy), ImVec2(wx + cw * 0.6f, wy + floorH * 0.6f),
                                on ? Rgb(250, 235, 150) : Rgb(90, 110, 140));
        }
    }
    const float doorW = width * 0.18f;
    // Painted after the windows, so the door covers those behind it on the ground floor.
    draw->AddRectFilled(ImVec2(left + width / 2 - doorW / 2, ground - floorH * 0.9f),
                        ImVec2(left + width / 2 + doorW / 2, ground), Rgb(70, 60, 55));
}

namespace {

// One participant's line as the chart draws it now.
struct ChartLine {
    // The position in the chart's AllSeries, which stays the same when the lines are put in
    // another order.
    std::size_t series = 0;
    std::vector<engine::Chart::Point> points;
    ImU32 colour = 0;
    bool user = false;
    std::string name;
    // The latest amount, where the line is heading.
    double latest = 0;
};

ImU32 Colour(const engine::Color& c, float alpha = 1.0f) {
    return ImGui::GetColorU32(ImVec4(c.r, c.g, c.b, c.a * alpha));
}

// The line nearest to a point of the plot, within a finger's reach; -1 for none.
int LineNear(const std::vector<std::vector<ImVec2>>& paths, ImVec2 at, float reach) {
    int nearest = -1;
    // Starting from the reach means that only a line closer than that can win. Of two equally near
    // lines the earlier one is kept.
    float best = reach;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const auto& path = paths[i];
        for (std::size_t k = 0; k < path.size(); ++k) {
            const ImVec2 p = path[k];
            // The last point is paired with itself, so a line of a single point can be hit too.
            const ImVec2 q = k + 1 < path.size() ? path[k + 1] : p;
            // The distance to the segment from p to q.
            const float dx = q.x - p.x;
            const float dy = q.y - p.y;
            const float length2 = dx * dx + dy * dy;
            // How far along the segment the closest point lies, held between its two ends. From
            // (0, 0) to (10, 0) with the pointer at (14, 3), 1.4 is cut to 1 and the distance is
            // 5. A segment without length uses its start, which avoids dividing by zero.
            const float t =
                length2 > 0
                    ? std::clamp(((at.x - p.x) * dx + (at.y - p.y) * dy) / length2, 0.0f, 1.0f)
                    : 0.0f;
            const float d = std::hypot(at.x - (p.x + dx * t), at.y - (p.y + dy * t));
            if (d < best) {
                best = d;
                nearest = static_cast<int>(i);
            }
        }
    }
    return nearest;
}

}  // namespace

// Gathers the lines, shares the box between plot and legend, then draws the axes, the legend and
// the lines. The lines come last because the pointer may be on a name in the legend, and that
// decides which of them stands out.
void DrawChart(const engine::Chart& chart, ImVec2 size, const ChartWords& words) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const float scale = Ui::Scale();
    const float font = ImGui::GetFontSize();
    // The line picked by a tap stays highlighted until tapped again; one hovered is
    // highlighted while the pointer is on it.
    ImGuiStorage* storage = ImGui::GetStateStorage();
    const ImGuiID pickedKey = ImGui::GetID("##chart-picked");
    // The picked line is kept as its position in AllSeries, with -1 for none.
    int picked = storage->GetInt(pickedKey, -1);
    int hovered = -1;

    // The lines that have points, the user's first in the legend and drawn last.
    std::vector<ChartLine> lines;
    double minX = 0, maxX = 1, minY = 0, maxY = 0;
    bool any = false;
    const auto& all = chart.AllSeries();
    for (std::size_t i = 0; i < all.size(); ++i) {
        ChartLine line{i, chart.DrawnPoints(all[i].name), 0, all[i].name == "Player", "", 0};
        // A series with nothing to draw is left out here, so it gets no legend entry and does not
        // affect the ranges.
        if (line.points.empty()) {
            continue;
        }
        // The colour goes by the position in the chart, not in `lines`, so an opponent keeps it
        // when another line appears or goes.
        line.colour = Colour(line.user ? kUserLineColour : LineColour(static_cast<int>(i)));
        line.name = words.legendName(all[i].name);
        line.latest = all[i].points.back().y;
        for (const auto& p : line.points) {
            // The first point sets all four limits. Otherwise the starting zeros would stay in the
            // range: amounts from 500 to 900 would be given as 0 to 900.
            if (!any) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                any = true;
            }
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        lines.push_back(std::move(line));
    }
    // The partition is stable, so the opponents keep the chart's order. It must come before the
    // paths are built, as lines[i] and paths[i] belong together from then on.
    std::stable_partition(lines.begin(), lines.end(), [](const ChartLine& l) { return l.user; });
    // toScreen divides by this range. A single sample at 5 gets the range 5 to 6 and is drawn at
    // the left edge.
    if (maxX - minX < 1) {
        maxX = minX + 1;
    }

    // The legend in columns beside the plot on a wide window, below it on a narrow one,
    // scrolling when every name does not fit.
    const float swatch = font * 0.8f;
    float widest = 0;
    for (const auto& line : lines) {
        widest = std::max(widest, ImGui::CalcTextSize(line.name.c_str()).x);
    }
    // A name's button holds the swatch and its padding on both sides of the text.
    const float columnW = widest + 2 * (swatch + 12 * scale) + 4 * scale;
    const float rowH = std::max(font * 1.5f, Ui::TouchMinimum() * 0.7f);
    const float rowStep = rowH + ImGui::GetStyle().ItemSpacing.y;
    const float gap = 8 * scale;
    const int count = static_cast<int>(lines.size());
    const bool beside = size.x >= 700 * scale;
    ImVec2 plotSize = size;
    ImVec2 legendSize(0, 0);
    int columns = 1;
    // The legend's own padding and the bar it scrolls by take room beside its columns.
    const ImGuiStyle& style = ImGui::GetStyle();
    const float frame = style.WindowPadding.x * 2 + style.ScrollbarSize;
    if (count > 0 && beside) {
        // The legend may take up to 45 % of the width: of 1000 pixels, with a frame of 30 and
        // columns of 130, 420 / 130 allows three columns.
        const int most = std::max(1, static_cast<int>((size.x * 0.45f - frame) / columnW));
        const int rowsThatFit = std::max(1, static_cast<int>(size.y / rowStep));
        // The division rounds up: 11 names with room for 4 rows need 3 columns. When `most` allows
        // fewer, the rows run past the bottom and the legend scrolls.
        columns = std::clamp((count + rowsThatFit - 1) / rowsThatFit, 1, most);
        legendSize = ImVec2(columnW * static_cast<float>(columns) + frame, size.y);
        plotSize.x = size.x - legendSize.x - gap;
    } else if (count > 0) {
        columns = std::max(1, static_cast<int>((size.x - frame) / columnW));
        const float needed = static_cast<float>((count + columns - 1) / columns) * rowStep +
                             ImGui::GetStyle().WindowPadding.y * 2;
        // The plot keeps at least half of the height. In a box 400 tall, a legend that needs 250
        // leaves the plot at 200; with a gap of 8 the legend gets 192 and scrolls.
        plotSize.y = std::max(size.y * 0.5f, size.y - needed - gap);
        legendSize = ImVec2(size.x, size.y - plotSize.y - gap);
    }

    // The plot: the worth axis on the left, the game dates below.
    const ImVec2 a = Place(plotSize);
    draw->AddRectFilled(a, ImVec2(a.x + plotSize.x, a.y + plotSize.y), Rgb(25, 30, 40),
                        Ui::Corner(6.0f));
    const float dateLine = font * 1.6f;
    // One mark for every two and a half text heights, and at least two. With a plot 300 tall and a
    // font of 16 that makes 6.
    const int worthMarks = std::max(2, static_cast<int>((plotSize.y - dateLine) / (font * 2.5f)));
    const WorthAxis worth = WorthScale(
        any ? std::optional<AmountRange>(AmountRange{minY, maxY}) : std::nullopt, worthMarks);
    // The axis is as wide as its longest label and some padding, so the ticks must be known before
    // the plot's left edge can be set.
    float axisW = 8 * scale;
    for (const auto& tick : worth.ticks) {
        axisW = std::max(axisW, ImGui::CalcTextSize(tick.label.c_str()).x + 14 * scale);
    }
    const ImVec2 plotA(a.x + axisW, a.y + font * 0.8f);
    const ImVec2 plotB(a.x + plotSize.x - 12 * scale, a.y + plotSize.y - dateLine);
    // Screen heights grow downwards, so worth.low lands on the bottom edge and worth.high on the
    // top one. The worth axis must have a height above zero, as it is divided by here.
    const auto toScreen = [&](double x, double y) {
        return ImVec2(
            plotA.x + static_cast<float>((x - minX) / (maxX - minX)) * (plotB.x - plotA.x),
            plotB.y - static_cast<float>((y - worth.low) / (worth.high - worth.low)) *
                          (plotB.y - plotA.y));
    };
    const ImU32 axisColour = Rgb(160, 160, 170);
    const ImU32 labelColour = Rgb(190, 190, 200);
    draw->AddLine(ImVec2(plotA.x, plotB.y), plotB, axisColour, 1.5f);
    draw->AddLine(plotA, ImVec2(plotA.x, plotB.y), axisColour, 1.5f);
    for (const auto& tick : worth.ticks) {
        const float y = toScreen(minX, tick.value).y;
        draw->AddLine(ImVec2(plotA.x, y), ImVec2(plotB.x, y), Rgb(55, 60, 75), 1.0f);
        const float w = ImGui::CalcTextSize(tick.label.c_str()).x;
        draw->AddText(ImVec2(plotA.x - w - 6 * scale, y - font / 2), labelColour,
                      tick.label.c_str());
    }
    if (any) {
        // A full-length date stands in for all labels when working out how many fit, with 40 % of
        // its width left free between them.
        const float dateW = ImGui::CalcTextSize("12/31/2099").x;
        const int dateMarks = std::max(2, static_cast<int>((plotB.x - plotA.x) / (dateW * 1.4f)));
        std::string before;
        for (const double x : SampleMarks(minX, maxX, dateMarks)) {
            const std::string label = words.sampleLabel(x);
            // Neighbouring marks can fall on the same date; its label is written once.
            if (label.empty() || label == before) {
                continue;
            }
            before = label;
            const float at = toScreen(x, worth.low).x;
            const float w = ImGui::CalcTextSize(label.c_str()).x;
            // The label is moved inwards at the ends of the axis so that it stays in the box,
            // while its tick stays at the true place.
            const float left = std::clamp(at - w / 2, a.x + 2, a.x + plotSize.x - w - 2);
            draw->AddLine(ImVec2(at, plotB.y), ImVec2(at, plotB.y + 4 * scale), axisColour, 1.5f);
            draw->AddText(ImVec2(left, plotB.y + 5 * scale), labelColour, label.c_str());
        }
    }

    // Without smoothed edges (drawn in software) a line is drawn in whole pixels, so a point
    // within a pixel of the line past it shows nothing of its own.
    const float tolerance = ImGui::GetStyle().AntiAliasedLines ? 0.5f : 1.0f;
    std::vector<std::vector<ImVec2>> paths;
    for (const auto& line : lines) {
        std::vector<ImVec2> path;
        path.reserve(line.points.size());
        for (const auto& p : line.points) {
            path.push_back(toScreen(p.x, p.y));
        }
        // The thinning is done on screen positions, so the tolerance counts in pixels whatever the
        // amounts are.
        paths.push_back(Simplified(path, tolerance));
    }
    // A line under the pointer is highlighted; a tap on it picks it, a tap away lets go.
    const bool overPlot = ImGui::IsWindowHovered() && ImGui::IsMouseHoveringRect(plotA, plotB);
    if (overPlot) {
        const int near = LineNear(paths, ImGui::GetIO().MousePos, 10 * scale);
        // LineNear answers with a position in `lines`. It is turned into the series' own position,
        // which still fits in later frames when `lines` has changed.
        hovered = near < 0 ? -1 : static_cast<int>(lines[static_cast<std::size_t>(near)].series);
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
            picked = hovered;
        }
    }

    // The legend, each name a button that picks its line.
    if (count > 0) {
        if (beside) {
            // This joins the legend to the last item, which must still be the plot's box. The code
            // since Place only paints into the draw list and adds no items.
            ImGui::SameLine(0, gap);
        }
        ImGui::BeginChild("##chart-legend", legendSize, false);
        if (ImGui::IsWindowHovered() && ImGui::IsMouseDragging(ImGuiMouseButton_Left)) {
            // Dragging moves the names along with the pointer, as on a touch screen.
            ImGui::SetScrollY(ImGui::GetScrollY() - ImGui::GetIO().MouseDelta.y);
        }
        ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, ImVec2(0, 0.5f));
        // The padding makes room for the swatch, which starts 6 scaled pixels in and leaves 6
        // before the name. columnW counts the same padding on both sides, so the two must change
        // together.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                            ImVec2(swatch + 12 * scale, ImGui::GetStyle().FramePadding.y));
        ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
        for (int k = 0; k < count; ++k) {
            const ChartLine& line = lines[static_cast<std::size_t>(k)];
            const int series = static_cast<int>(line.series);
            if (k % columns != 0) {
                ImGui::SameLine(0, 0);
            }
            // Taken before the button, which may change `picked`. The push and the pop of the
            // colour must go by the same answer, or ImGui's colour stack would be left uneven.
            const bool on = series == picked;
            if (on) {
                ImGui::PushStyleColor(ImGuiCol_Button,
                                      ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
            }
            // The ID uses the series' own name, so two lines whose legend names are alike still
            // have separate buttons.
            if (Ui::Button(line.name + "##legend-" + all[line.series].name,
                           ImVec2(columnW, rowH))) {
                picked = on ? -1 : series;
            }
            if (on) {
                ImGui::PopStyleColor();
            }
            // The name under the pointer highlights its line just as the line itself does.
            if (ImGui::IsItemHovered()) {
                hovered = series;
            }
            const ImVec2 at = ImGui::GetItemRectMin();
            const float top = at.y + (rowH - swatch) / 2;
            // Painted after the button, so that the button's background does not cover it.
            ImGui::GetWindowDrawList()->AddRectFilled(
                ImVec2(at.x + 6 * scale, top), ImVec2(at.x + 6 * scale + swatch, top + swatch),
                line.colour, Ui::Corner(2.0f));
        }
        ImGui::PopStyleColor();
        ImGui::PopStyleVar(2);
        ImGui::EndChild();
    }
    // Stored once the plot and the legend have both had their say. The storage was fetched before
    // the legend's child window began, as the child has a storage of its own.
    storage->SetInt(pickedKey, picked);

    // The opponents' lines, the highlighted one over them and the user's white line last;
    // while one is highlighted the others step back.
    const int shown = hovered >= 0 ? hovered : picked;
    const ChartLine* highlight = nullptr;
    const auto drawLine = [&](std::size_t i, float alpha, float thickness) {
        // Only the alpha bits are replaced: 0.35 becomes 89 of 255 and the colour itself stays.
        const ImU32 colour = (lines[i].colour & ~IM_COL32_A_MASK) |
                             (static_cast<ImU32>(alpha * 255) << IM_COL32_A_SHIFT);
        draw->AddPolyline(paths[i].data(), static_cast<int>(paths[i].size()), colour, 0, thickness);
        draw->AddCircleFilled(paths[i].back(), thickness + 1.0f, colour);
    };
    // The first pass finds the highlighted line and draws the other opponents, faded to 35 % if
    // some line is to stand out. The highlighted one is left for a later pass so that it lies on
    // top.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (static_cast<int>(lines[i].series) == shown) {
            highlight = &lines[i];
        } else if (!lines[i].user) {
            drawLine(i, shown >= 0 ? 0.35f : 1.0f, 1.5f * scale);
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (&lines[i] == highlight && !lines[i].user) {
            drawLine(i, 1.0f, 3.5f * scale);
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].user) {
            // The user's line is never faded; when highlighted it is only made thicker.
            drawLine(i, 1.0f, (&lines[i] == highlight ? 4.5f : 3.0f) * scale);
        }
    }
    if (highlight != nullptr) {
        // The highlighted line's name and latest worth, in its colour, over the plot.
        const std::size_t i = static_cast<std::size_t>(highlight - lines.data());
        const ImVec2 end = paths[i].back();
        draw->AddCircle(end, 7 * scale, highlight->colour, 0, 2.0f);
        // The amount comes from the series' own last point, not from the thinned path the line is
        // drawn with.
        const std::string caption =
            highlight->name + ": " + Truncate::Dollars(Truncate::Calc(highlight->latest));
        const ImVec2 at(plotA.x + 8 * scale, plotA.y);
        const ImVec2 extent = ImGui::CalcTextSize(caption.c_str());
        draw->AddRectFilled(ImVec2(at.x - 4, at.y - 2),
                            ImVec2(at.x + extent.x + 4, at.y + extent.y + 2), Rgb(25, 30, 40, 230),
                            Ui::Corner(4.0f));
        draw->AddText(at, highlight->colour, caption.c_str());
    }
    // Without points the axes are still drawn, from the scale WorthScale gives for no range, and
    // this text fills the middle.
    if (!any) {
        CentredText(draw, ImVec2((plotA.x + plotB.x) / 2, (plotA.y + plotB.y) / 2), 1.0f,
                    labelColour, "The lines start when the game plays.");
    }
}

void DrawVideoFrame(double seconds, ImVec2 size) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 a = Place(size);
    draw->AddRectFilled(a, ImVec2(a.x + size.x, a.y + size.y), Rgb(10, 10, 20), Ui::Corner(6.0f));
    // Coins falling across the screen, a new one every few tenths of a second.
    for (int i = 0; i < 12; ++i) {
        // A coin falls 0.6 of the height each second, so a fall takes about 1.7 seconds, and each
        // coin is 0.37 of a fall ahead of the one before. The fraction starts it again at the top:
        // at 1 second coin 2 has 1.34 and is 34 % of the way down. The frame depends on `seconds`
        // alone.
        const double t = seconds * 0.6 + i * 0.37;
        const float phase = static_cast<float>(t - std::floor(t));
        // Each coin keeps its own column, between 5 % and about 94 % of the width.
        const float x =
            a.x + size.x * (0.05f + 0.9f * static_cast<float>(Mix(i, 4) % 100) / 100.0f);
        const float y = a.y + size.y * phase;
        draw->AddCircleFilled(ImVec2(x, y), size.y * 0.05f, Rgb(240, 200, 60));
        draw->AddCircle(ImVec2(x, y), size.y * 0.05f, Rgb(180, 140, 30), 0, 2.0f);
    }
    // As large as fits the frame, up to 1.6 times the text size.
    const char* slogan = "Velmor Bank: your money, working.";
    const float width = ImGui::CalcTextSize(slogan).x;
    // A slogan 300 pixels wide in a frame of 400 gets 360 / 300, a scale of 1.2. The lower bound
    // of 1 keeps an empty measure from dividing by zero.
    const float scale = std::min(1.6f, size.x * 0.9f / std::max(width, 1.0f));
    CentredText(draw, ImVec2(a.x + size.x / 2, a.y + size.y / 2), scale, Rgb(255, 255, 255),
                slogan);
}

}  // namespace velmor::app
