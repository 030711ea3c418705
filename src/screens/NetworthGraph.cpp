#include "screens/NetworthGraph.h"

#include "control/GameHandler.h"
#include "control/PlayerActions.h"

namespace velmor {

namespace {

std::array<std::string, 41> SeriesNames() {
    std::array<std::string, 41> names;
    for (int i = 0; i < 40; ++i) {
        names[static_cast<std::size_t>(i)] = "AI" + std::to_string(i);
    }
    names[40] = "Player";
    return names;
}

const std::string& OpponentSeries(std::size_t i) {
    static const std::string none;
    // Only the first 40 opponents have a line.
    return i < 40 ? NetworthGraph::players[i] : none;
}

}  // namespace

const std::array<std::string, 41> NetworthGraph::players = SeriesNames();

NetworthGraph::~NetworthGraph() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void NetworthGraph::Wake() {
    for (const std::string& name : players) {
        chart.AddSeries(name);
    }
    GameSession::Active().screens.graphPlay = [] {
        if (Instance != nullptr) {
            Instance->Play();
        }
    };
    GameSession::Active().screens.graphPause = [] {
        if (Instance != nullptr) {
            Instance->Pause();
        }
    };
    GameSession::Active().screens.eliminated = &NetworthGraph::Eliminated;
}

void NetworthGraph::OnShow() {
    Shown();
}

void NetworthGraph::Shown() {
    Instance = this;
    ClearPlayerLines();
    CancelInvoke();
    if (GameSession::Active().current && GameSession::Active().playing) {
        Init();
    }
}

void NetworthGraph::OnHide() {
    // The sampling goes on, so the histories keep growing while the graph is away.
    ClearPlayerLines();
}

void NetworthGraph::Init() {
    InitializePoints();
    InvokeRepeating(0, kSampleSeconds, [this] { AddPoints(); });
}

void NetworthGraph::Play() {
    ClearPlayerLines();
    // One sampling at a time: a game that ended left its sampling running, and the next
    // game's start plays the graph again.
    CancelInvoke();
    Init();
}

void NetworthGraph::Pause() {
    CancelInvoke();
}

void NetworthGraph::Eliminated() {
    if (Instance == nullptr) {
        return;
    }
    Instance->ClearPlayerLines();
    Instance->Shown();
}

void NetworthGraph::InitializePoints() {
    const std::shared_ptr<Game> game = GameSession::Active().current;
    if (!game) {
        return;
    }
    for (std::size_t i = 0; i < game->AIs.size(); ++i) {
        const auto& history = game->AIs[i].GetNetWorthHistorical();
        for (std::size_t k = 0; k < history.size(); ++k) {
            chart.AddPoint(OpponentSeries(i), static_cast<double>(k), history[k]);
        }
    }
    const auto& history = game->user.GetNetWorthHistorical();
    for (std::size_t k = 0; k < history.size(); ++k) {
        chart.AddPoint(players[40], static_cast<double>(k), history[k]);
    }
    index = static_cast<std::int32_t>(history.size());
    dates_.Redrawn(game, history.size());
}

void NetworthGraph::AddPoints() {
    const std::shared_ptr<Game> game = GameSession::Active().current;
    if (!game) {
        return;
    }
    for (std::size_t i = 0; i < game->AIs.size(); ++i) {
        chart.AddPointRealTime(OpponentSeries(i), index, game->AIs[i].GetWorth(), kSlideSeconds);
    }
    chart.AddPointRealTime(players[40], index, game->user.GetWorth(), kSlideSeconds);
    dates_.Sampled(game, index, game->GetDate());
    index += 1;
    // The histories are the game's: they are saved, so the sample is a step of its own.
    PlayerActions().SampleWorths();
}

std::optional<engine::Date> NetworthGraph::DateAt(double x) const {
    const std::shared_ptr<Game> game = GameSession::Active().current;
    if (!game) {
        return std::nullopt;
    }
    // Until two samples are dated, the pace of play says how many days one spans.
    const double daysPerSample =
        kSampleSeconds * GameSession::Active().speed / GameHandler::kDaySeconds;
    return dates_.At(game, x, index - 1, game->GetDate(), daysPerSample);
}

std::string NetworthGraph::LegendName(const std::string& series) {
    if (series == players[40]) {
        return "You";
    }
    const auto& game = GameSession::Active().current;
    for (std::size_t i = 0; game && i < game->AIs.size() && i < 40; ++i) {
        if (series == players[i]) {
            return game->AIs[i].name;
        }
    }
    return series;
}

void NetworthGraph::ClearPlayerLines() {
    for (const std::string& name : players) {
        chart.ClearSeries(name);
    }
}

}  // namespace velmor
