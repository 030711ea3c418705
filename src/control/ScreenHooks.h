#pragma once

#include <functional>
#include <string>
#include <utility>

namespace velmor {

// What the game and the controller tell the screens. Each screen sets its entries when
// it comes into being; an entry that no screen has set does nothing, so the game plays
// on the same with or without a screen to show it.
struct ScreenHooks {
    // A random event struck: its banner shows the sentence and the amount text and
    // pauses the game.
    std::function<void(bool good, const std::string& text, const std::string& amount)> randomEvent;
    // An opponent was eliminated: its banner shows the sentence.
    std::function<void(const std::string& text)> elimination;
    // The opponents changed: the net-worth graph redraws its lines.
    std::function<void()> eliminated;
    // The ticking started or stopped: the net-worth graph samples, or stops sampling.
    std::function<void()> graphPlay;
    std::function<void()> graphPause;
    // The offers on the market changed: the real-estate listing is rebuilt.
    std::function<void()> refreshList;
    // The user bought a management office: the panel stops asking for one.
    std::function<void()> hideNoOffice;
    // The user paid mortgages off: the bank shows the new debt.
    std::function<void()> mortgagesPaid;
    // What the news log records, as the game booked it: a random event (who it struck is
    // in its sentence; `user` when it struck the user) with its amount in dollars, an
    // eliminated participant with the net worth it went out with, and each 1 January.
    std::function<void(const std::string& text, double amount, bool user)> eventStruck;
    std::function<void(const std::string& name, double worth)> participantOut;
    // The same event's amount when it struck the user: the month's statement books it.
    std::function<void(double amount)> userStruck;
    std::function<void()> yearEnded;
    // A day is about to be played, and has been: the finances record the month start from
    // the figures stored before and after it.
    std::function<void()> dayStarting;
    std::function<void()> dayPlayed;
    // The game reached the calendar's last day, 31 December 9999, and plays no further:
    // the clock is stopped and the window says so.
    std::function<void()> calendarEnded;
};

// Runs a hook when a screen has set it.
template <typename Hook, typename... Args>
void Tell(const Hook& hook, Args&&... args) {
    if (hook) {
        hook(std::forward<Args>(args)...);
    }
}

}  // namespace velmor
