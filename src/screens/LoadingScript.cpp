/*
 * Counts timer steps into a slider and its colour, while a per-frame check stops the timer and
 * hides the panel once the count reaches 222.
 */
#include "screens/LoadingScript.h"

namespace velmor {

namespace {

constexpr int kFull = 222;

}  // namespace

void LoadingScript::Wake() {
    progress = 0;
}

void LoadingScript::Start() {
    InvokeRepeating(0.5, 0.05, [this] { Loading(); });
}

void LoadingScript::EveryFrame() {
    if (progress >= kFull) {
        CancelInvoke();
        if (panel != nullptr) {
            panel->Hide();
        }
    }
}

void LoadingScript::Loading() {
    if (slider != nullptr) {
        slider->SetValue(static_cast<float>(progress));
    }
    ++progress;
    UpdateSliderColor();
}

void LoadingScript::UpdateSliderColor() {
    if (SliderColor == nullptr) {
        return;
    }
    // Red holds up to step 40; step 140 gives t = 0.5, yellow, and step 222 gives 0.91, a slightly
    // reddish green.
    const float t = progress < 40 ? 0.0f : static_cast<float>(progress - 40) / 200.0f;
    SliderColor->color = t <= 0.5f ? engine::Color{1.0f, 2.0f * t, 0.0f, 1.0f}
                                   : engine::Color{2.0f * (1.0f - t), 1.0f, 0.0f, 1.0f};
}

}  // namespace velmor
