#include "screens/GameSettings.h"

#include <string>
#include <vector>

#include "engine/Preferences.h"

namespace velmor {

GameSettings::~GameSettings() {
    if (instance == this) {
        instance = nullptr;
    }
}

void GameSettings::Wake() {
    instance = this;
    if (difficulty != nullptr && difficulty->Options().empty()) {
        difficulty->SetOptions(
            std::vector<std::string>(kDifficultyLabels.begin(), kDifficultyLabels.end()));
    }
}

void GameSettings::SaveSettings() {
    if (difficulty == nullptr) {
        return;
    }
    const int i = difficulty->Value();
    engine::Preferences::SetInt("Difficulty", i - 1);
    engine::Preferences::SetInt("numAIs", 5 * i + 10);
    engine::Preferences::Save();
}

}  // namespace velmor
