#pragma once

#include <imgui.h>

#include <imgui_internal.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/Dropdown.h"
#include "engine/Slider.h"
#include "engine/Text.h"

namespace velmor::app {

class Script;

// Every widget the app draws goes through here, so that a script can tap, hold and drag
// it by its label exactly as a player would, and can check the texts on screen. Labels
// follow ImGui: "Visible text##name"; a script may name a widget by either part.
class Ui {
  public:
    // While blocked, the widgets drawn are seen but take no taps, a script's neither.
    static void SetBlocked(bool blocked);

    // Starts and ends a frame of the script's actions (none without a script).
    static void BeginFrame(Script* script);
    static void EndFrame();

    // A button; true when tapped this frame.
    static bool Button(const std::string& label, ImVec2 size = {0, 0});
    // A button that runs its widget's click handlers when tapped.
    static void Button(const std::string& label, const engine::Button& button,
                       ImVec2 size = {0, 0});
    // A button that repeats while held: its widget hears the press and the release.
    static void HoldButton(const std::string& label, const engine::Button& button,
                           ImVec2 size = {0, 0});
    // A slider on its widget; a drag sets the value as the widget would on screen.
    static void Slider(const std::string& label, engine::Slider& slider, float width = -1);
    // A drop-down list on its widget.
    static void Dropdown(const std::string& label, engine::Dropdown& dropdown);
    // One of a row of choices that stand for tabs: a button drawn pressed while `picked`;
    // true when tapped. Placed beside the last one while it fits, so that the row wraps
    // on a narrow window instead of cutting the names.
    static bool Choice(const std::string& label, bool picked, bool first);

    // A text wrapped at the edge of its window or table column, so that it is never cut;
    // with a width, wrapped within that width from where it starts.
    static void Text(const std::string& text, float width = 0.0f);
    static void Text(const std::string& text, const engine::Color& color);
    static void Text(const engine::Text& text) { Text(text.text, text.color); }

    // Lowers the texts that follow on this line to the middle of its buttons, so that a
    // row of texts and buttons reads on one line.
    static void AlignToButtons();
    // Puts the next button beside the last item when it fits there, else below it.
    static void SameLineIfFits(const std::string& nextLabel);
    // The same for a row of buttons that go together.
    static void SameLineIfFits(std::initializer_list<std::string> nextLabels);

    // How much larger than its design everything is drawn (the size setting).
    static void SetScale(float scale);
    static float Scale();
    // A font for large pictures and headings (the usual one when there is none).
    static void SetLargeFont(ImFont* font);
    static ImFont* LargeFont();
    // Text in the large font at `pixels` (at scale 1), within ImGui's Begin/End.
    static void LargeText(const std::string& text, float pixels);

    // A button height a finger can hit.
    // A picture's corner radius: as given where the style rounds the buttons' corners,
    // square where it does not (a window drawn in software).
    static float Corner(float radius);
    static float TouchHeight();
    // The least width and height of anything tapped: 44 points at 100 %.
    static float TouchMinimum();
    static ImVec4 Colour(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

    // Whether a text drawn so far this frame holds `part`, for a script's checks.
    static bool Shows(const std::string& part);
    // Whether a widget of this label was drawn this frame.
    static bool Seen(const std::string& label);
    // The part in view of the last widget of this label drawn in the last frame, in the
    // window's points; none when it was not drawn or is out of view. For the browser's
    // test hook, which taps the page where a player would.
    static std::optional<ImRect> Where(const std::string& label);
    // What is wrong with the layout of the last frame drawn, one line per fault: a widget
    // cut by its window, table column or own width, one out of the window where nothing
    // scrolls to it, two widgets over each other. Empty when every widget can be seen and
    // reached whole.
    static std::vector<std::string> LayoutFaults();

  private:
    // Whether the script's current step acts on this widget now.
    static bool Wanted(const std::string& label, const char* verb);
    // Keeps where the widget just drawn lies, for LayoutFaults; `textWidth` is what its
    // label needs to be shown whole (0: nothing to show).
    static void Place(const std::string& label, float textWidth);
};

}  // namespace velmor::app
