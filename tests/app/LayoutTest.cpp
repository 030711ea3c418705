// The layout check: widgets cut by their window, their table column or their own width,
// widgets out of reach, and widgets over each other are found and named; a window that
// scrolls to its widgets, and widgets side by side, are no fault.
#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Ui.h"

namespace velmor::app {
namespace {

// Each case draws a few widgets through Ui into an ImGui context without a backend, then compares
// the sentences from Ui::LayoutFaults() with the ones it expects. Faults() keeps the order a frame
// needs: ImGui::NewFrame, Ui::BeginFrame, the window and its widgets, Ui::EndFrame, ImGui::Render.
// The context lives as long as the fixture, so the cases of a test share it and draw into the same
// window, "page".
class LayoutTest : public ::testing::Test {
  protected:
    LayoutTest() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        // Larger than the 300×200 window, so that the window's own edges do the cutting and not
        // the display's.
        io.DisplaySize = ImVec2(400, 300);
        unsigned char* pixels = nullptr;
        int w = 0;
        int h = 0;
        // Asking for the pixels builds the font atlas, which NewFrame needs and a backend would
        // otherwise have done; the pixels themselves are not used.
        io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
        Ui::SetScale(1.0f);
    }
    ~LayoutTest() override { ImGui::DestroyContext(); }

    // The faults of `widgets` drawn in a 300×200 window; drawn twice, as a window knows
    // how far it scrolls from the frame before.
    static std::vector<std::string> Faults(ImGuiWindowFlags flags,
                                           const std::function<void()>& widgets) {
        for (int frame = 0; frame < 2; ++frame) {
            ImGui::NewFrame();
            Ui::BeginFrame(nullptr);
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::SetNextWindowSize(ImVec2(300, 200));
            ImGui::Begin("page", nullptr, ImGuiWindowFlags_NoTitleBar | flags);
            widgets();
            ImGui::End();
            Ui::EndFrame();
            ImGui::Render();
        }
        // An expected list names its fault once although two frames drew it, so faults must not
        // add up from frame to frame.
        return Ui::LayoutFaults();
    }
};

TEST_F(LayoutTest, FindsWhatAPlayerCouldNotSeeOrReach) {
    // Both flags are needed: without its scrollbar alone, an ImGui window still scrolls by the
    // mouse wheel.
    const ImGuiWindowFlags still =
        ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;
    const struct {
        const char* what;
        ImGuiWindowFlags flags;
        std::function<void()> widgets;
        std::vector<std::string> faults;
    } cases[] = {
        {"side by side",
         0,
         [] {
             Ui::Button("One##one");
             ImGui::SameLine();
             Ui::Button("Two##two");
             Ui::Text("Below");
         },
         {}},
        {"past the right edge",
         0,
         [] {
             // Too little room left for even the least a finger can hit.
             ImGui::SetCursorPosX(280);
             // From x = 280 only 20 pixels are left before the window's edge at 300.
             Ui::Button("Wide##wide");
         },
         {"\"Wide##wide\" is cut at the side"}},
        {"narrower than its text",
         0,
         [] {
             // The button lies well inside the window, so its own width of 6 is the only fault.
             Ui::Button("A long label##long", {6, 0});
         },
         {"\"A long label##long\" is too narrow for its text"}},
        {"below a window that scrolls",
         0,
         [] {
             ImGui::Dummy(ImVec2(10, 400));
             Ui::Button("Low##low");
         },
         {}},
        {"below a window that does not",
         still,
         [] {
             ImGui::Dummy(ImVec2(10, 400));
             Ui::Button("Low##low");
         },
         {"\"Low##low\" is out of reach: nothing scrolls to it"}},
        {"below a child that does not scroll",
         0,
         [] {
             // The page may scroll, but that cannot help: the button stands below 100 pixels of
             // filler in a child 60 high, and the child itself does not move.
             ImGui::BeginChild("part", ImVec2(0, 60), false,
                               ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
             ImGui::Dummy(ImVec2(10, 100));
             Ui::Button("Hidden##hidden");
             ImGui::EndChild();
         },
         {"\"Hidden##hidden\" is out of reach: nothing scrolls to it"}},
        {"in a child below the edge of a page that scrolls to it",
         0,
         [] {
             // The button fits its child, and the child begins 400 pixels down a page 200 high;
             // the page's scrolling has to count for widgets inside the child too.
             ImGui::Dummy(ImVec2(10, 400));
             ImGui::BeginChild("legend", ImVec2(0, 80), false);
             Ui::Button("Name##name", {80, 0});
             ImGui::EndChild();
         },
         {}},
        {"over each other",
         0,
         [] {
             Ui::Button("Under##under", {120, 0});
             // Back to the first line, where the 120 pixel wide button stands, so the text begins
             // at x = 60 in the middle of it.
             ImGui::SetCursorPos(ImVec2(60, ImGui::GetStyle().WindowPadding.y));
             Ui::Text("Over");
         },
         {"\"Under##under\" and \"Over\" overlap"}},
        {"cut by its table column",
         0,
         [] {
             if (ImGui::BeginTable("t", 2, ImGuiTableFlags_SizingFixedSame)) {
                 // At 20 pixels the column is narrower than the button, which runs on into the
                 // next column where "x" stands: one cause, two faults, expected in this order.
                 ImGui::TableSetupColumn("a", ImGuiTableColumnFlags_WidthFixed, 20);
                 ImGui::TableSetupColumn("b", ImGuiTableColumnFlags_WidthFixed, 20);
                 ImGui::TableNextColumn();
                 Ui::Button("Buy##buy");
                 ImGui::TableNextColumn();
                 Ui::Text("x");
                 ImGui::EndTable();
             }
         },
         {"\"Buy##buy\" is cut at the side", "\"Buy##buy\" and \"x\" overlap"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Faults(c.flags, c.widgets), c.faults) << c.what;
    }
}

}  // namespace
}  // namespace velmor::app
