#include "app/Ui.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "app/Script.h"

namespace velmor::app {

namespace {

// Where a widget was drawn: its rectangle, the part of the screen its windows can show
// or scroll to (each child window within its parent's), and what it needs to show whole.
struct Placed {
    std::string label;
    ImRect rect;
    ImRect shown;
    ImRect reach;
    // The right edge of the table column it sits in, where its text is cut.
    float columnRight = 0;
    float textWidth = 0;
    const ImGuiWindow* root = nullptr;
};

struct FrameState {
    Script* script = nullptr;
    std::vector<std::string> texts;
    std::vector<std::string> labels;
    std::vector<Placed> placed;
    // The held widget of a script's hold, and frames of holding left.
    std::string holding;
    int holdFrames = 0;
    bool blocked = false;
};

FrameState& State() {
    static FrameState state;
    return state;
}

std::string Visible(const std::string& label) {
    const auto hash = label.find("##");
    return hash == std::string::npos ? label : label.substr(0, hash);
}

std::string Name(const std::string& label) {
    const auto hash = label.find("##");
    return hash == std::string::npos ? label : label.substr(hash + 2);
}

bool Matches(const std::string& label, const std::string& target) {
    return Visible(label) == target || Name(label) == target;
}

}  // namespace

void Ui::BeginFrame(Script* script) {
    FrameState& s = State();
    s.script = script;
    s.texts.clear();
    s.labels.clear();
    s.placed.clear();
}

void Ui::EndFrame() {
    FrameState& s = State();
    if (s.script == nullptr) {
        return;
    }
    s.script->CountFrame();
}

void Ui::SetBlocked(bool blocked) {
    State().blocked = blocked;
}

bool Ui::Wanted(const std::string& label, const char* verb) {
    FrameState& s = State();
    s.labels.push_back(label);
    if (s.blocked) {
        return false;
    }
    const Script::Step* step = s.script == nullptr ? nullptr : s.script->Current();
    return step != nullptr && step->verb == verb && Matches(label, step->target);
}

bool Ui::Seen(const std::string& label) {
    const auto& labels = State().labels;
    return std::any_of(labels.begin(), labels.end(),
                       [&](const std::string& l) { return Matches(l, label); });
}

namespace {

// Where a window's widgets lie on the screen: what the window shows of it (a child window
// only what its parent shows), and `reach` that grown by how far the window scrolls each
// way. Widgets are seen in `shown`, within the root window's reach: a child's widgets
// scrolled out of it are not over its parent's.
struct Region {
    ImRect shown;
    ImRect reach;
};

Region Regions(const ImGuiWindow* w) {
    const float side = std::max(std::floor(w->WindowPadding.x * 0.5f), w->WindowBorderSize);
    Region r;
    r.shown = ImRect(w->InnerRect.Min.x + side, w->InnerRect.Min.y + w->WindowBorderSize,
                     w->InnerRect.Max.x - side, w->InnerRect.Max.y - w->WindowBorderSize);
    const bool child =
        (w->Flags & ImGuiWindowFlags_ChildWindow) != 0 && (w->Flags & ImGuiWindowFlags_Popup) == 0;
    // A child window counts as far as its parent can show it, scrolling as it must: a
    // child below the parent's edge is reached by scrolling the parent to it.
    if (child && w->ParentWindow != nullptr) {
        const Region parent = Regions(w->ParentWindow);
        r.shown.ClipWithFull(parent.reach);
    }
    r.reach = r.shown;
    const bool wheel = (w->Flags & ImGuiWindowFlags_NoScrollWithMouse) == 0;
    if (w->ScrollbarY || (wheel && w->ScrollMax.y > 0)) {
        r.reach.Min.y -= w->Scroll.y;
        r.reach.Max.y += w->ScrollMax.y - w->Scroll.y;
    }
    if (w->ScrollbarX) {
        r.reach.Min.x -= w->Scroll.x;
        r.reach.Max.x += w->ScrollMax.x - w->Scroll.x;
    }
    if (!child) {
        r.shown = r.reach;
    }
    return r;
}

// A pixel or two of rounding is no fault.
constexpr float kSlack = 2.0f;

std::string Quoted(const std::string& label) {
    return "\"" + label + "\"";
}

}  // namespace

void Ui::Place(const std::string& label, float textWidth) {
    const ImGuiWindow* window = ImGui::GetCurrentWindow();
    // In a child window wholly out of view ImGui lays out nothing: the last item is the
    // child itself, not this widget. The child is reached by scrolling to it.
    if (window->SkipItems) {
        return;
    }
    const Region region = Regions(window);
    Placed p{label,
             ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()),
             region.shown,
             region.reach,
             0,
             textWidth,
             window->RootWindow};
    if (const ImGuiTable* table = ImGui::GetCurrentTable(); table != nullptr) {
        p.columnRight = table->Columns[table->CurrentColumn].ClipRect.Max.x;
    }
    State().placed.push_back(std::move(p));
}

std::optional<ImRect> Ui::Where(const std::string& label) {
    const auto& placed = State().placed;
    for (auto p = placed.rbegin(); p != placed.rend(); ++p) {
        if (Matches(p->label, label)) {
            ImRect inView = p->rect;
            inView.ClipWithFull(p->shown);
            if (inView.GetWidth() <= 0 || inView.GetHeight() <= 0) {
                return std::nullopt;
            }
            return inView;
        }
    }
    return std::nullopt;
}

std::vector<std::string> Ui::LayoutFaults() {
    std::vector<std::string> faults;
    const auto& placed = State().placed;
    for (const Placed& p : placed) {
        const ImRect& r = p.rect;
        const float right =
            p.columnRight > 0 ? std::min(p.reach.Max.x, p.columnRight) : p.reach.Max.x;
        if (r.GetWidth() + kSlack < p.textWidth) {
            faults.push_back(Quoted(p.label) + " is too narrow for its text");
        }
        if (r.Max.x > right + kSlack || r.Min.x < p.reach.Min.x - kSlack) {
            faults.push_back(Quoted(p.label) + " is cut at the side");
        }
        if (r.Max.y > p.reach.Max.y + kSlack || r.Min.y < p.reach.Min.y - kSlack) {
            faults.push_back(Quoted(p.label) + " is out of reach: nothing scrolls to it");
        }
    }
    // Two widgets over each other, where they can be seen.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const Placed& a = placed[i];
            const Placed& b = placed[j];
            if (a.root != b.root) {
                continue;
            }
            ImRect seenA = a.rect;
            seenA.ClipWithFull(a.shown);
            ImRect seenB = b.rect;
            seenB.ClipWithFull(b.shown);
            const float w = std::min(seenA.Max.x, seenB.Max.x) - std::max(seenA.Min.x, seenB.Min.x);
            const float h = std::min(seenA.Max.y, seenB.Max.y) - std::max(seenA.Min.y, seenB.Min.y);
            if (w > kSlack && h > kSlack) {
                faults.push_back(Quoted(a.label) + " and " + Quoted(b.label) + " overlap");
            }
        }
    }
    return faults;
}

void Ui::AlignToButtons() {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const float height = TouchHeight();
    window->DC.CurrLineSize.y = std::max(window->DC.CurrLineSize.y, height);
    window->DC.CurrLineTextBaseOffset =
        std::max(window->DC.CurrLineTextBaseOffset, (height - ImGui::GetFontSize()) / 2);
}

void Ui::SameLineIfFits(const std::string& nextLabel) {
    SameLineIfFits({nextLabel});
}

void Ui::SameLineIfFits(std::initializer_list<std::string> nextLabels) {
    const ImGuiStyle& style = ImGui::GetStyle();
    float width = 0;
    for (const std::string& label : nextLabels) {
        width += style.ItemSpacing.x +
                 std::max(ImGui::CalcTextSize(Visible(label).c_str()).x + style.FramePadding.x * 2,
                          TouchMinimum());
    }
    const float right = ImGui::GetItemRectMax().x + width;
    const float edge = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
    if (right <= edge) {
        ImGui::SameLine();
    }
}

namespace {
ImFont* largeFont = nullptr;
float scale = 1.0f;
}  // namespace

void Ui::SetScale(float s) {
    scale = s;
}

float Ui::Scale() {
    return scale;
}

void Ui::LargeText(const std::string& text, float pixels) {
    ImFont* font = LargeFont();
    ImGui::PushFont(font);
    // The font's own scale is its glyphs' pixels per point (see App::LoadFonts).
    ImGui::SetWindowFontScale(pixels * scale / (font->FontSize * font->Scale));
    Text(text);
    ImGui::SetWindowFontScale(1.0f);
    ImGui::PopFont();
}

void Ui::SetLargeFont(ImFont* font) {
    largeFont = font;
}

ImFont* Ui::LargeFont() {
    return largeFont != nullptr ? largeFont : ImGui::GetFont();
}

float Ui::Corner(float radius) {
    return ImGui::GetStyle().FrameRounding > 0 ? radius : 0.0f;
}

float Ui::TouchHeight() {
    return ImGui::GetFrameHeight() * 1.6f;
}

float Ui::TouchMinimum() {
    return 44.0f * scale;
}

namespace {

// Frames (tabs, sliders, lists) drawn at least a finger's height while it lives.
class TouchFrame {
  public:
    TouchFrame() {
        const ImVec2 padding = ImGui::GetStyle().FramePadding;
        const float least = (Ui::TouchMinimum() - ImGui::GetFontSize()) / 2;
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                            ImVec2(padding.x, std::max(padding.y, least)));
    }
    ~TouchFrame() { ImGui::PopStyleVar(); }
    TouchFrame(const TouchFrame&) = delete;
    TouchFrame& operator=(const TouchFrame&) = delete;
};

}  // namespace

bool Ui::Button(const std::string& label, ImVec2 size) {
    if (size.y == 0) {
        size.y = TouchHeight();
    }
    if (size.x == 0) {
        const float text = ImGui::CalcTextSize(label.c_str(), nullptr, true).x;
        size.x = std::max(text + ImGui::GetStyle().FramePadding.x * 2, TouchMinimum());
    }
    // Never wider than the room left on its line.
    size.x = std::min(size.x, std::max(ImGui::GetContentRegionAvail().x, TouchMinimum()));
    // A label wider than the button is wrapped onto more lines of a taller button.
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    const std::string visible = Visible(label);
    const float inside =
        (size.x < 0 ? ImGui::GetContentRegionAvail().x + size.x : size.x) - padding.x * 2;
    const bool wrap = ImGui::CalcTextSize(visible.c_str()).x > inside && inside > 0;
    bool tapped = false;
    if (wrap) {
        const ImVec2 text = ImGui::CalcTextSize(visible.c_str(), nullptr, false, inside);
        size.y = std::max(size.y, text.y + padding.y * 2);
        tapped = ImGui::Button(("##" + label).c_str(), size);
        const ImVec2 at = ImGui::GetItemRectMin();
        ImGui::GetWindowDrawList()->AddText(
            ImGui::GetFont(), ImGui::GetFontSize(),
            ImVec2(at.x + padding.x, at.y + (ImGui::GetItemRectSize().y - text.y) / 2),
            ImGui::GetColorU32(ImGuiCol_Text), visible.c_str(), nullptr, inside);
    } else {
        tapped = ImGui::Button(label.c_str(), size);
    }
    Place(label, wrap ? 0 : ImGui::CalcTextSize(label.c_str(), nullptr, true).x);
    if (Wanted(label, "tap")) {
        tapped = true;
        State().script->Advance();
    }
    return tapped;
}

void Ui::Button(const std::string& label, const engine::Button& button, ImVec2 size) {
    if (button.IsShown() && Button(label, size)) {
        button.Click();
    }
}

void Ui::HoldButton(const std::string& label, const engine::Button& button, ImVec2 size) {
    if (!button.IsShown()) {
        return;
    }
    if (size.y == 0) {
        size.y = TouchHeight();
    }
    ImGui::Button(label.c_str(), size);
    Place(label, ImGui::CalcTextSize(label.c_str(), nullptr, true).x);
    if (ImGui::IsItemActivated()) {
        button.Press();
    }
    if (ImGui::IsItemDeactivated()) {
        button.Release();
    }
    FrameState& s = State();
    if (Wanted(label, "hold")) {
        // Held for the step's frames: pressed now, released that many frames later.
        s.holding = label;
        s.holdFrames = static_cast<int>(s.script->Current()->number);
        s.script->Advance();
        button.Press();
    } else if (s.holding == label) {
        if (--s.holdFrames <= 0) {
            s.holding.clear();
            button.Release();
        }
    }
}

void Ui::Slider(const std::string& label, engine::Slider& slider, float width) {
    const TouchFrame tall;
    float value = slider.Value();
    ImGui::SetNextItemWidth(width);
    const char* format = slider.WholeNumbers() ? "%.0f" : "%.2f";
    const float lo = slider.Minimum();
    const float hi = std::max(slider.Maximum(), lo);
    if (ImGui::SliderFloat(label.c_str(), &value, lo, hi, format, ImGuiSliderFlags_AlwaysClamp)) {
        slider.SetValue(value);
    }
    Place(label, 0);
    if (Wanted(label, "drag")) {
        slider.SetValue(static_cast<float>(State().script->Current()->number));
        State().script->Advance();
    }
}

void Ui::Dropdown(const std::string& label, engine::Dropdown& dropdown) {
    const TouchFrame tall;
    const auto& options = dropdown.Options();
    const int selected = dropdown.Value();
    const char* preview = selected >= 0 && selected < static_cast<int>(options.size())
                              ? options[selected].c_str()
                              : "";
    // The label above the list, so that the list has the whole width for its entries.
    if (!Visible(label).empty()) {
        Text(Visible(label));
    }
    ImGui::SetNextItemWidth(-FLT_MIN);
    const bool open = ImGui::BeginCombo(("##" + Name(label)).c_str(), preview);
    Place(label, 0);
    if (open) {
        for (int i = 0; i < static_cast<int>(options.size()); ++i) {
            if (ImGui::Selectable(options[i].c_str(), i == selected)) {
                dropdown.SetValue(i);
            }
        }
        ImGui::EndCombo();
    }
    // A script picks an entry by dragging the list to its index.
    if (Wanted(label, "drag")) {
        dropdown.SetValue(static_cast<int>(State().script->Current()->number));
        State().script->Advance();
    }
}

bool Ui::Choice(const std::string& label, bool picked, bool first) {
    if (!first) {
        SameLineIfFits(label);
    }
    if (picked) {
        ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
    }
    const bool tapped = Button(label);
    if (picked) {
        ImGui::PopStyleColor();
    }
    return tapped;
}

void Ui::Text(const std::string& text, float width) {
    State().texts.push_back(text);
    // Wrapped at the edge of the window or the table's column: never cut.
    ImGui::PushTextWrapPos(width > 0 ? ImGui::GetCursorPosX() + width : 0.0f);
    ImGui::TextUnformatted(text.c_str());
    Place(text, 0);
    ImGui::PopTextWrapPos();
}

void Ui::Text(const std::string& text, const engine::Color& color) {
    ImGui::PushStyleColor(ImGuiCol_Text, Colour(color));
    Text(text);
    ImGui::PopStyleColor();
}

bool Ui::Shows(const std::string& part) {
    const auto& texts = State().texts;
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

}  // namespace velmor::app
