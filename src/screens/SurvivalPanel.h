#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Text.h"
#include "model/Game.h"

namespace velmor {

// Where the user stands in the race against elimination: the rank among the participants
// still in the game, the poorest opponent and the user's margin over it, the days left to
// the next 1 January, and a warning while the user is among the three poorest. Everything
// is read from the net worths last worked out, so that the panel never quotes a share.
class SurvivalPanel : public engine::Component {
  public:
    // The figures behind the panel.
    struct Standing {
        int rank = 1;  // 1 is the richest
        int participants = 1;
        std::string poorestName;
        double poorestWorth = 0;
        // The user's net worth less the poorest opponent's.
        double margin = 0;
        int daysToNewYear = 0;
        // The user is among the three poorest.
        bool danger = false;
        // The user cannot be eliminated on the next 1 January: the first games' shield,
        // or a sandbox game.
        bool safe = false;
        int safeUntil = 0;
    };
    static constexpr engine::Color kWarning{1.0f, 0.35f, 0.2f, 1.0f};
    static constexpr engine::Color kCalm{0.85f, 0.85f, 0.85f, 1.0f};

    static Standing Of(const Game& game, int gamesPlayed);
    // "12th of 26".
    static std::string Ordinal(int n);

    // "12th of 26 · 45 days to 1 January", then the poorest and the margin.
    engine::Text place;
    engine::Text poorest;
    // The warning or the shield, empty when there is nothing to say.
    engine::Text warning;

    // Reads the game afresh; cheap, so the window calls it every frame.
    void Refresh();

    // What the first games bring, said on the new-game page before a game starts.
    static std::string GentleNote(int gamesPlayed);

  protected:
    void OnShow() override { Refresh(); }
};

}  // namespace velmor
