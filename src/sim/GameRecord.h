#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "sim/GameSetup.h"

namespace velmor::sim {

// How one game of a batch went: its setup, where it ended and with what, and the first
// fault its books showed, if any.
struct GameRecord {
    GameSetup setup;
    // The last day played, as yyyy-mm-dd.
    std::string endDate;
    int endYear = 0;
    // The game ended (won or lost) rather than stopping after the length asked.
    bool ended = false;
    bool won = false;
    // The user's place among the participants still playing (1 after a win).
    int rank = 0;
    int participants = 0;
    double credits = 0;
    double netWorth = 0;
    double cash = 0;
    std::int64_t debt = 0;
    int eliminated = 0;
    // The moves the strategy made.
    std::int64_t moves = 0;
    std::optional<std::string> fault;

    // The column names of the CSV lines, as one line without its end.
    static std::string CsvHeader();
    // One CSV line without its end.
    std::string Csv() const;
    nlohmann::json Json() const;
    // The record a Json() gave; throws nlohmann::json::exception on anything else.
    static GameRecord FromJson(const nlohmann::json& j);
};

}  // namespace velmor::sim
