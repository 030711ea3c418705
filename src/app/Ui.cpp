#include "app/Ui.h"

#include <algorithm>

#include "app/Script.h"

namespace velmor::app {

namespace {

struct FrameState {
    Script* script = nullptr;
    std::vector<std::string> texts;
    std::vector<std::string> labels;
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

void Ui::SameLineIfFits(const std::string& nextLabel) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float width =
        ImGui::CalcTextSize(Visible(nextLabel).c_str()).x + style.FramePadding.x * 2;
    const float right = ImGui::GetItemRectMax().x + style.ItemSpacing.x + width;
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
    ImGui::SetWindowFontScale(pixels * scale / font->FontSize);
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
    bool tapped = ImGui::Button(label.c_str(), size);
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
    if (ImGui::BeginCombo(label.c_str(), preview)) {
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

bool Ui::BeginTabBar(const char* id, ImGuiTabBarFlags flags) {
    const TouchFrame tall;
    return ImGui::BeginTabBar(id, flags);
}

bool Ui::Tab(const std::string& label, bool select) {
    const TouchFrame tall;
    const bool wanted = Wanted(label, "tap");
    const bool open = ImGui::BeginTabItem(label.c_str(), nullptr,
                                          wanted || select ? ImGuiTabItemFlags_SetSelected : 0);
    if (wanted) {
        State().script->Advance();
    }
    return open;
}

void Ui::Text(const std::string& text) {
    State().texts.push_back(text);
    ImGui::TextUnformatted(text.c_str());
}

void Ui::Text(const std::string& text, const engine::Color& color) {
    State().texts.push_back(text);
    ImGui::PushStyleColor(ImGuiCol_Text, Colour(color));
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopStyleColor();
}

void Ui::TextWrapped(const std::string& text) {
    State().texts.push_back(text);
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopTextWrapPos();
}

bool Ui::Shows(const std::string& part) {
    const auto& texts = State().texts;
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

}  // namespace velmor::app
