#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Chart.h"
#include "engine/Component.h"
#include "engine/Context.h"
#include "screens/SampleDates.h"

namespace velmor {

// The net-worth graph: one line per participant, the user and every remaining opponent.
// While the game plays it samples every net worth every 1.5 s, adds it to the lines and
// to the short history each participant keeps, so the lines can be redrawn from the
// histories when the graph is shown again or an opponent is eliminated.
class NetworthGraph : public engine::Component {
  public:
    // The graph last shown; the controller and the game reach it through this.
    static constexpr engine::InstanceOf<NetworthGraph> Instance{};
    // The series: opponent i of the game is drawn as "AI" + i, the user as "Player".
    static const std::array<std::string, 41> players;
    // How long a sampled point takes to slide into place.
    static constexpr double kSlideSeconds = 2.0;
    // How often the lines are sampled while the game plays.
    static constexpr double kSampleSeconds = 1.5;

    ~NetworthGraph() override;

    // The x position of the next sampled point.
    std::int32_t index = 0;
    engine::Chart chart;

    // Redraws the lines and starts sampling, the first sample at once.
    void Init();
    // Play resumed or the daily tick started: redraw and sample again.
    void Play();
    // Play paused: no more samples.
    void Pause();
    // The opponents changed: every line is drawn again under its opponent's new place.
    static void Eliminated();
    // Draws every line from the participants' histories.
    void InitializePoints();
    // One sample of every participant's net worth.
    void AddPoints();
    // Clears all 41 lines.
    void ClearPlayerLines();
    // The game date of the current game's point at `x`: the day it was sampled, or for a
    // point redrawn from an earlier run's history, the day counted back to. None without a
    // current game.
    std::optional<engine::Date> DateAt(double x) const;
    // The name a series stands for in the legend: "You" for the user, and the opponent's
    // own name at its place in the current game; the series' name when there is none.
    static std::string LegendName(const std::string& series);

  protected:
    void Wake() override;
    void OnShow() override;
    void OnHide() override;

  private:
    SampleDates dates_;

    // What showing the graph does, also run again after an elimination.
    void Shown();
};

}  // namespace velmor
