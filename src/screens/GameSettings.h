#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Context.h"
#include "engine/Dropdown.h"

namespace velmor {

// The new-game settings screen. Its difficulty entries stand for difficulty -1 (a game
// nobody is ever eliminated from) with 10 opponents and for difficulties 0 to 4 with 15,
// 20, 25, 30 and 35 opponents; the choice takes effect at the next new game.
class GameSettings : public engine::Component {
  public:
    static constexpr std::array<std::string_view, 6> kDifficultyLabels{
        "Sandbox (no eliminations)", "Novice", "Easy", "Normal", "Hard", "Extreme"};

    static constexpr engine::InstanceOf<GameSettings> instance{};
    engine::Dropdown* difficulty = nullptr;

    ~GameSettings() override;

    // Stores "Difficulty" and "numAIs" for the selected entry and writes the store out.
    void SaveSettings();

    // The difficulty and the number of opponents a game of entry `entry` is made with.
    static int DifficultyOf(int entry) { return entry - 1; }
    static int OpponentsOf(int entry) { return 5 * entry + 10; }
    // What a game of that entry brings, in a sentence for the settings screen.
    static std::string EntryHelp(int entry);

  protected:
    // Also gives an empty dropdown the difficulty entries.
    void Wake() override;
};

}  // namespace velmor
