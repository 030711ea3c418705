#include "app/Pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "app/Ui.h"
#include "control/Truncate.h"

namespace velmor::app {

namespace {

ImU32 Rgb(int r, int g, int b, int a = 255) {
    return IM_COL32(r, g, b, a);
}

// A box for a picture at the cursor; returns its top-left corner.
ImVec2 Place(ImVec2 size) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(size);
    return at;
}

// Text centred on a point, at a multiple of the font size; large text from the large font,
// so that it stays sharp.
void CentredText(ImDrawList* draw, ImVec2 centre, float scale, ImU32 colour, const char* text) {
    ImFont* font = scale > 1.5f ? Ui::LargeFont() : ImGui::GetFont();
    const float px = ImGui::GetFontSize() * scale;
    const ImVec2 extent = font->CalcTextSizeA(px, std::numeric_limits<float>::max(), 0, text);
    draw->AddText(font, px, ImVec2(centre.x - extent.x / 2, centre.y - extent.y / 2), colour, text);
}

// A small pseudo-random variation per picture, so that no two pictures look alike.
unsigned Mix(int picture, unsigned salt) {
    unsigned x = static_cast<unsigned>(picture) * 2654435761u + salt * 40503u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    return x ^ (x >> 15);
}

const std::array<ImU32, 8> kWalls{Rgb(222, 196, 160), Rgb(190, 210, 225), Rgb(235, 225, 205),
                                  Rgb(200, 160, 140), Rgb(210, 220, 190), Rgb(245, 240, 230),
                                  Rgb(170, 180, 200), Rgb(230, 200, 200)};
const std::array<ImU32, 5> kRoofs{Rgb(150, 60, 50), Rgb(70, 70, 80), Rgb(90, 60, 40),
                                  Rgb(60, 90, 70), Rgb(110, 40, 60)};

}  // namespace

void DrawCardPicture(int picture, ImVec2 size) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 a = Place(size);
    const ImVec2 b(a.x + size.x, a.y + size.y);
    const float round = size.x * 0.08f;
    if (picture == 52) {
        draw->AddRectFilled(a, b, Rgb(30, 60, 140), round);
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
    const int suit = picture / 13;
    const int rank = picture % 13;
    const ImU32 ink = suit == 1 || suit == 2 ? Rgb(200, 30, 40) : Rgb(20, 20, 25);
    draw->AddRectFilled(a, b, Rgb(250, 250, 245), round);
    draw->AddRect(a, b, Rgb(160, 160, 160), round, 0, 1.5f);
    const std::string corner = std::string(kRanks[rank]) + kSuits[suit];
    draw->AddText(ImGui::GetFont(), ImGui::GetFontSize() * 1.1f,
                  ImVec2(a.x + size.x * 0.08f, a.y + size.x * 0.06f), ink, corner.c_str());
    CentredText(draw, ImVec2((a.x + b.x) / 2, (a.y + b.y) / 2),
                size.y / ImGui::GetFontSize() * 0.4f, ink, kSuits[suit]);
    CentredText(draw, ImVec2((a.x + b.x) / 2, b.y - size.y * 0.16f), 1.4f, ink, kRanks[rank]);
}

void DrawHousePicture(int picture, ImVec2 size) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 a = Place(size);
    const unsigned v = Mix(picture, 1);
    draw->AddRectFilled(a, ImVec2(a.x + size.x, a.y + size.y), Rgb(150, 200, 235), 4.0f);
    draw->AddRectFilled(ImVec2(a.x, a.y + size.y * 0.82f), ImVec2(a.x + size.x, a.y + size.y),
                        Rgb(90, 150, 70), 4.0f);
    const float width = size.x * (0.55f + 0.02f * static_cast<float>(v % 8));
    const float left = a.x + (size.x - width) / 2;
    const float wallTop = a.y + size.y * (0.42f + 0.02f * static_cast<float>((v >> 3) % 5));
    const float ground = a.y + size.y * 0.84f;
    const ImU32 wall = kWalls[(v >> 6) % kWalls.size()];
    const ImU32 roof = kRoofs[(v >> 9) % kRoofs.size()];
    draw->AddRectFilled(ImVec2(left, wallTop), ImVec2(left + width, ground), wall);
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
    const float doorW = width * 0.16f;
    const float doorX = left + width * (0.2f + 0.1f * static_cast<float>((v >> 16) % 5));
    draw->AddRectFilled(ImVec2(doorX, ground - size.y * 0.2f), ImVec2(doorX + doorW, ground),
                        Rgb(100, 60, 40));
    const int windows = 1 + static_cast<int>((v >> 19) % 3);
    for (int i = 0; i < windows; ++i) {
        const float wx = left + width * (0.1f + 0.3f * static_cast<float>(i));
        if (wx + width * 0.16f > doorX && wx < doorX + doorW) {
            continue;
        }
        draw->AddRectFilled(ImVec2(wx, wallTop + size.y * 0.08f),
                            ImVec2(wx + width * 0.16f, wallTop + size.y * 0.2f),
                            Rgb(250, 240, 160));
    }
    if ((v >> 22) % 2 == 0) {  // a tree beside it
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
    const unsigned v = Mix(picture, 2);
    draw->AddRectFilled(a, ImVec2(a.x + size.x, a.y + size.y), Rgb(170, 200, 230), 4.0f);
    const int floors = 3 + static_cast<int>(v % 7);
    const int columns = 2 + static_cast<int>((v >> 3) % 4);
    const float width = size.x * (0.45f + 0.05f * static_cast<float>(columns));
    const float left = a.x + (size.x - width) / 2;
    const float ground = a.y + size.y * 0.95f;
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
            const bool on = lit && Mix(picture * 97 + f * 13 + c, 3) % 3 != 0;
            draw->AddRectFilled(ImVec2(wx, wy), ImVec2(wx + cw * 0.6f, wy + floorH * 0.6f),
                                on ? Rgb(250, 235, 150) : Rgb(90, 110, 140));
        }
    }
    const float doorW = width * 0.18f;
    draw->AddRectFilled(ImVec2(left + width / 2 - doorW / 2, ground - floorH * 0.9f),
                        ImVec2(left + width / 2 + doorW / 2, ground), Rgb(70, 60, 55));
}

void DrawChart(const engine::Chart& chart, ImVec2 size,
               const std::function<std::string(const std::string& series)>& legendName) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 a = Place(size);
    const float legendW = std::min(size.x * 0.3f, 170.0f * Ui::Scale());
    const float axisW = 80.0f * Ui::Scale();
    const ImVec2 plotA(a.x + axisW, a.y + 8);
    const ImVec2 plotB(a.x + size.x - legendW - 8, a.y + size.y - 28);
    draw->AddRectFilled(a, ImVec2(a.x + size.x, a.y + size.y), Rgb(25, 30, 40), 6.0f);

    // The ranges over every point as drawn now.
    double minX = 0, maxX = 1, minY = 0, maxY = 1;
    bool any = false;
    std::vector<std::vector<engine::Chart::Point>> lines;
    for (const auto& series : chart.AllSeries()) {
        lines.push_back(chart.DrawnPoints(series.name));
        for (const auto& p : lines.back()) {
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
    }
    if (maxX - minX < 1)
        maxX = minX + 1;
    if (maxY - minY < 1)
        maxY = minY + 1;
    const auto toScreen = [&](double x, double y) {
        return ImVec2(
            plotA.x + static_cast<float>((x - minX) / (maxX - minX)) * (plotB.x - plotA.x),
            plotB.y - static_cast<float>((y - minY) / (maxY - minY)) * (plotB.y - plotA.y));
    };
    // Axes with a few worth labels.
    draw->AddLine(ImVec2(plotA.x, plotB.y), plotB, Rgb(160, 160, 170), 1.5f);
    draw->AddLine(plotA, ImVec2(plotA.x, plotB.y), Rgb(160, 160, 170), 1.5f);
    for (int i = 0; i <= 4; ++i) {
        const double y = minY + (maxY - minY) * i / 4.0;
        const ImVec2 at = toScreen(minX, y);
        draw->AddLine(ImVec2(plotA.x, at.y), ImVec2(plotB.x, at.y), Rgb(55, 60, 75), 1.0f);
        const std::string label = Truncate::Dollars(Truncate::Calc2(y));
        draw->AddText(ImVec2(a.x + 4, at.y - ImGui::GetFontSize() / 2), Rgb(190, 190, 200),
                      label.c_str());
    }
    draw->AddText(ImVec2(plotA.x, plotB.y + 4), Rgb(190, 190, 200), "time (one point every 1.5 s)");

    // The user's line stands out; the opponents' are muted hues.
    const auto& all = chart.AllSeries();
    float legendY = a.y + 8;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& points = lines[i];
        if (points.empty()) {
            continue;
        }
        const bool user = all[i].name == "Player";
        const float hue = static_cast<float>(i) / 40.0f;
        ImVec4 c;
        ImGui::ColorConvertHSVtoRGB(hue, user ? 0.0f : 0.55f, user ? 1.0f : 0.85f, c.x, c.y, c.z);
        c.w = 1;
        const ImU32 colour = ImGui::GetColorU32(c);
        std::vector<ImVec2> path;
        path.reserve(points.size());
        for (const auto& p : points) {
            path.push_back(toScreen(p.x, p.y));
        }
        draw->AddPolyline(path.data(), static_cast<int>(path.size()), colour, 0,
                          user ? 3.0f : 1.5f);
        draw->AddCircleFilled(path.back(), user ? 4.0f : 2.5f, colour);
        if (legendY < a.y + size.y - ImGui::GetFontSize()) {
            const std::string name = legendName(all[i].name);
            draw->AddRectFilled(ImVec2(plotB.x + 12, legendY + 4),
                                ImVec2(plotB.x + 24, legendY + 14), colour);
            draw->AddText(ImVec2(plotB.x + 30, legendY), Rgb(220, 220, 230), name.c_str());
            legendY += ImGui::GetFontSize() * 1.1f;
        }
    }
    if (!any) {
        CentredText(draw, ImVec2((plotA.x + plotB.x) / 2, (plotA.y + plotB.y) / 2), 1.0f,
                    Rgb(190, 190, 200), "The lines start when the game plays.");
    }
}

void DrawVideoFrame(double seconds, ImVec2 size) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 a = Place(size);
    draw->AddRectFilled(a, ImVec2(a.x + size.x, a.y + size.y), Rgb(10, 10, 20), 6.0f);
    // Coins falling across the screen, a new one every few tenths of a second.
    for (int i = 0; i < 12; ++i) {
        const double t = seconds * 0.6 + i * 0.37;
        const float phase = static_cast<float>(t - std::floor(t));
        const float x =
            a.x + size.x * (0.05f + 0.9f * static_cast<float>(Mix(i, 4) % 100) / 100.0f);
        const float y = a.y + size.y * phase;
        draw->AddCircleFilled(ImVec2(x, y), size.y * 0.05f, Rgb(240, 200, 60));
        draw->AddCircle(ImVec2(x, y), size.y * 0.05f, Rgb(180, 140, 30), 0, 2.0f);
    }
    // As large as fits the frame, up to 1.6 times the text size.
    const char* slogan = "Velmor Bank: your money, working.";
    const float width = ImGui::CalcTextSize(slogan).x;
    const float scale = std::min(1.6f, size.x * 0.9f / std::max(width, 1.0f));
    CentredText(draw, ImVec2(a.x + size.x / 2, a.y + size.y / 2), scale, Rgb(255, 255, 255),
                slogan);
}

}  // namespace velmor::app
