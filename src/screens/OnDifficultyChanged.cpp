/*
 * Fills the disclaimer's label once on waking, then sets the panel's visibility from the dropdown
 * every frame, so it needs no change handler.
 */
#include "screens/OnDifficultyChanged.h"

#include <string>

namespace velmor {

void OnDifficultyChanged::Wake() {
    if (DisclaimerText != nullptr) {
        DisclaimerText->text = std::string(kDisclaimerText);
    }
}

void OnDifficultyChanged::EveryFrame() {
    if (Difficulty != nullptr && Disclaimer != nullptr) {
        Disclaimer->SetShown(Difficulty->Value() == 0);
    }
}

}  // namespace velmor
