#pragma once

#include <string>
#include <vector>

#include "support/TestSeam.h"

namespace velmor::support {

// A steered seam that also keeps everything the game tells the world around it: every
// tell by name in the order it came ("RefreshList", "UpdateRevenueBoostText",
// "ShowRandomEvent", "ShowElimination", "Eliminated", "SetAILeader", "GameOver",
// "SaveGame"), and what the banners, the leader and the game end were told.
struct RecordingSeam : TestSeam {
    struct Banner {
        bool good;
        std::string text;
        double amount;
    };
    struct Ending {
        double credits;
        bool won;
        int rank;
    };

    mutable std::vector<std::string> calls;
    mutable std::vector<Banner> events;
    mutable std::vector<std::string> eliminations;
    mutable std::vector<std::string> leaders;
    mutable std::vector<Ending> endings;

    void Forget() const {
        calls.clear();
        events.clear();
        eliminations.clear();
        leaders.clear();
        endings.clear();
    }

    void RefreshList() const override { calls.emplace_back("RefreshList"); }
    void UpdateRevenueBoostText() const override { calls.emplace_back("UpdateRevenueBoostText"); }
    void ShowRandomEvent(bool good, const std::string& text, double amount) const override {
        calls.emplace_back("ShowRandomEvent");
        events.push_back({good, text, amount});
    }
    void ShowElimination(const std::string& text) const override {
        calls.emplace_back("ShowElimination");
        eliminations.push_back(text);
    }
    void Eliminated() const override { calls.emplace_back("Eliminated"); }
    void SetAILeader(const std::string& name) const override {
        calls.emplace_back("SetAILeader");
        leaders.push_back(name);
    }
    void GameOver(double credits, bool won, int rank) const override {
        calls.emplace_back("GameOver");
        endings.push_back({credits, won, rank});
    }
    void SaveGame() const override { calls.emplace_back("SaveGame"); }
};

}  // namespace velmor::support
