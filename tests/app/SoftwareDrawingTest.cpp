// The window's canvas for SDL's software renderer: a whole frame has the very pixels that
// ImGui's own SDL renderer gives (plain and translucent rectangles, triangles, circles,
// lines, text, widgets, a clipped child window and the game's pictures, with the shapes
// square and plain, as the window draws in software, and rounded and smoothed); and frames
// that change a little are drawn again only where they change, to the same pixels as drawn
// whole.
#include "app/SoftwareDrawing.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/FontFile.h"
#include "app/Pictures.h"

namespace velmor::app {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr SDL_Color kBackground{18, 22, 30, 255};

// A frame of every kind of shape; `step` changes a little of it: 1 a text, 2 a line that
// slides, 3 a shape put in before the rest, 4 two overlapping shapes the other way round,
// 5 a window over it all, 6 that window gone, 7 nothing.
void BuildFrame(int step) {
    ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(kWidth, kHeight));
    ImGui::Begin("frame", nullptr, ImGuiWindowFlags_NoTitleBar);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    if (step >= 3) {
        draw->AddRectFilled(ImVec2(600, 4), ImVec2(630, 20), IM_COL32(200, 40, 40, 255));
    }
    ImGui::Text(step >= 1 ? "Net worth $1,234,568" : "Net worth $1,234,567");
    ImGui::Button("Buy");
    ImGui::SameLine();
    bool ticked = true;
    ImGui::Checkbox("Sandbox", &ticked);
    int shares = 40;
    ImGui::SliderInt("Shares", &shares, 0, 100);
    DrawHousePicture(3, ImVec2(120, 84));
    ImGui::SameLine();
    DrawApartmentPicture(7, ImVec2(120, 84));
    ImGui::SameLine();
    DrawCardPicture(11, ImVec2(60, 84));
    ImGui::BeginChild("scrolled", ImVec2(300, 90), true);
    for (int i = 0; i < 12; ++i) {
        ImGui::Text("Line %d of a list longer than its box", i);
    }
    ImGui::EndChild();
    const ImU32 blue = IM_COL32(40, 120, 200, 255);
    const ImU32 pale = IM_COL32(250, 250, 250, 96);
    const auto under = [&](ImU32 colour) {
        draw->AddRectFilled(ImVec2(340, 250), ImVec2(620, 330), colour);
    };
    const auto over = [&](ImU32 colour) {
        draw->AddRectFilled(ImVec2(360, 270), ImVec2(600, 300), colour);
    };
    if (step >= 4) {
        under(pale);
        over(blue);
    } else {
        under(blue);
        over(pale);
    }
    draw->AddRectFilled(ImVec2(350.5f, 340.25f), ImVec2(460.75f, 390.5f),
                        IM_COL32(200, 80, 60, 255), 8.0f);
    draw->AddRect(ImVec2(470, 340), ImVec2(620, 390), IM_COL32(255, 255, 0, 255), 4.0f, 0, 2.0f);
    draw->AddTriangleFilled(ImVec2(20, 470), ImVec2(120, 380), ImVec2(200, 460),
                            IM_COL32(90, 200, 90, 255));
    draw->AddCircleFilled(ImVec2(260, 420), 30, IM_COL32(220, 220, 60, 180));
    std::vector<ImVec2> line;
    const float slide = step >= 2 ? 1.7f : 0.0f;
    for (int i = 0; i <= 60; ++i) {
        line.emplace_back(340.0f + 4.5f * static_cast<float>(i),
                          460.0f - static_cast<float>((i * 37) % 50) + slide);
    }
    draw->AddPolyline(line.data(), static_cast<int>(line.size()), IM_COL32(255, 120, 0, 255), 0,
                      2.0f);
    draw->AddLine(ImVec2(340, 470), ImVec2(630, 405), IM_COL32(255, 255, 255, 128), 1.0f);
    ImGui::End();
    if (step == 5) {
        ImGui::SetNextWindowPos(ImVec2(150, 150));
        ImGui::SetNextWindowSize(ImVec2(260, 120));
        ImGui::Begin("Over it all");
        ImGui::TextWrapped("A window laid over the others, and then gone again.");
        ImGui::End();
    }
    ImGui::Render();
}

std::vector<std::uint32_t> Pixels(SDL_Renderer* renderer) {
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4);
    return pixels;
}

int Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        differing += a[i] != b[i] ? 1 : 0;
    }
    return differing;
}

class Canvas : public ::testing::TestWithParam<bool> {
  protected:
    Canvas() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(kWidth, kHeight);
        ImGuiStyle& style = ImGui::GetStyle();
        const bool plain = GetParam();
        style.AntiAliasedLinesUseTex = false;
        style.AntiAliasedLines = !plain;
        style.AntiAliasedFill = !plain;
        style.FrameRounding = plain ? 0.0f : 6.0f;
        ImGui_ImplSDLRenderer_Init(renderer);
        ImGui_ImplSDLRenderer_NewFrame();
    }
    ~Canvas() override {
        ImGui_ImplSDLRenderer_Shutdown();
        ImGui::DestroyContext();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // The frame drawn whole by ImGui's own renderer.
    std::vector<std::uint32_t> DrawnByImGui() {
        SDL_SetRenderDrawColor(renderer, kBackground.r, kBackground.g, kBackground.b, 255);
        SDL_RenderClear(renderer);
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
        return Pixels(renderer);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SoftwareCanvas canvas;
};

TEST_P(Canvas, DrawsImGuisOwnPixels) {
    ASSERT_NE(renderer, nullptr);
    BuildFrame(0);
    const std::vector<std::uint32_t> theirs = DrawnByImGui();
    SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
    SDL_RenderClear(renderer);  // nothing of the last picture may show through
    canvas.Draw(renderer, *ImGui::GetDrawData(), kBackground);
    const std::vector<std::uint32_t> ours = Pixels(renderer);
    EXPECT_EQ(Differing(ours, theirs), 0);
    EXPECT_EQ(canvas.DrawnShare(), 1.0);
    // Something of every kind was drawn: not a frame of the background alone.
    int background = 0;
    for (const std::uint32_t pixel : ours) {
        background += pixel == 0xFF12161Eu ? 1 : 0;
    }
    EXPECT_LT(background, kWidth * kHeight / 2);
}

TEST_P(Canvas, DrawsAgainOnlyWhatChanged) {
    ASSERT_NE(renderer, nullptr);
    BuildFrame(0);  // a window is laid out on its first frame and shown from its second
    BuildFrame(0);
    canvas.Draw(renderer, *ImGui::GetDrawData(), kBackground);
    for (int step = 1; step <= 7; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        BuildFrame(step);
        canvas.Draw(renderer, *ImGui::GetDrawData(), kBackground);
        const double share = canvas.DrawnShare();
        const std::vector<std::uint32_t> changed = Pixels(renderer);
        EXPECT_EQ(Differing(changed, DrawnByImGui()), 0);
        EXPECT_LT(share, 0.2);
        if (step == 1) {
            EXPECT_LT(share, 0.05);  // a line of text
        }
        if (step == 7) {
            EXPECT_EQ(share, 0.0);
        }
        // The canvas goes on from the picture it left, which the check above drew over with
        // the same pixels.
    }
    // Forgotten, it draws the next frame whole.
    canvas.Forget();
    BuildFrame(7);
    canvas.Draw(renderer, *ImGui::GetDrawData(), kBackground);
    EXPECT_EQ(canvas.DrawnShare(), 1.0);
}

// A glyph is copied whole wherever it stands. In the game's font the advances are
// fractions of a pixel, and where a glyph's corners lie on either side of 64 or 128 (where
// a float's steps grow) SDL's own copy could come out a pixel narrow and drop a column, as
// it did the stroke of a "$".
TEST_P(Canvas, KeepsEveryColumnOfAGlyphAtAFractionOfAPixel) {
    ASSERT_NE(renderer, nullptr);
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    ImFontConfig config;
    config.OversampleH = 1;
    config.OversampleV = 1;
    ImFont* font = io.Fonts->AddFontFromFileTTF(FontFile::Find().c_str(), 20, &config);
    ASSERT_NE(font, nullptr);
    ImGui_ImplSDLRenderer_DestroyFontsTexture();
    ImGui_ImplSDLRenderer_NewFrame();
    const auto lit = [&](float x) {
        ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        ImGui::GetForegroundDrawList()->AddText(font, 20, ImVec2(x, 100), IM_COL32_WHITE,
                                                "Debt: $1,507,539 $$$ |||");
        ImGui::Render();
        canvas.Forget();
        canvas.Draw(renderer, *ImGui::GetDrawData(), kBackground);
        int count = 0;
        for (const std::uint32_t pixel : Pixels(renderer)) {
            count += pixel != 0xFF12161Eu ? 1 : 0;
        }
        return count;
    };
    const int whole = lit(60.0f);
    EXPECT_GT(whole, 0);
    for (int step = 1; step < 30; ++step) {
        const float x = 60.0f - static_cast<float>(step) * 2.0f;
        EXPECT_EQ(lit(x), whole) << "at x = " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Canvas, ::testing::Bool(), [](const auto& info) {
    return info.param ? std::string("SquareAndPlain") : std::string("RoundedAndSmoothed");
});

}  // namespace
}  // namespace velmor::app
