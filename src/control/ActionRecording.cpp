/*
 * Writes a game's moves down as lines of text and makes them again from such a record. The
 * recorder hangs on the controller's actionTaken callback and stamps each move with the date and
 * the days played. The replay holds one line read ahead in pending_ until its day comes, so
 * PlayDue has to be called on every day that has moves, before the game passes it.
 */
#include "control/ActionRecording.h"

#include <charconv>
#include <cstdio>
#include <sstream>
#include <utility>

#include "control/GameHandler.h"
#include "control/PlayerActions.h"

namespace velmor {

namespace {

// The game's date as the record writes it: 2018-01-04.
std::string DateText() {
    // A single word, so that the line still splits into its fields without a game.
    if (!GameSession::Active().current) {
        return "none";
    }
    const engine::Date d = GameSession::Active().current->GetDate();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.Year(), d.Month(), d.Day());
    return text;
}

}  // namespace

ActionRecorder::ActionRecorder(std::ostream& out, GameHandler& controller)
    : out_(out), controller_(controller) {
    controller_.actionTaken = [this](const PlayerAction& action) {
        if (action.Recorded() && !ended_) {
            Write(action.Text());
        }
    };
}

ActionRecorder::~ActionRecorder() {
    // The callback captures this recorder and must not outlive it.
    controller_.actionTaken = nullptr;
}

void ActionRecorder::End() {
    if (!ended_) {
        Write("end");
        ended_ = true;
        out_.flush();
    }
}

void ActionRecorder::Write(const std::string& what) {
    std::string line = DateText();
    line += ' ';
    line += std::to_string(controller_.daysPlayed);
    line += ' ';
    line += what;
    line += '\n';
    out_ << line;
    ++count_;
}

ActionReplay::ActionReplay(std::istream& in, std::string name) : in_(in), name_(std::move(name)) {}

void ActionReplay::Fail(const std::string& message) const {
    std::string text = name_;
    text += " line ";
    text += std::to_string(line_);
    text += ": ";
    text += message;
    throw ActionReplayError(line_, text);
}

bool ActionReplay::ReadNext() {
    std::string line;
    if (!std::getline(in_, line)) {
        return false;
    }
    ++line_;
    // Records with Windows line ends leave a carriage return, which would become part of the move.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    std::istringstream fields(line);
    Entry entry;
    std::string tick;
    if (!(fields >> entry.date >> tick)) {
        Fail("cannot read '" + line + "'");
    }
    const auto [end, error] = std::from_chars(tick.data(), tick.data() + tick.size(), entry.tick);
    // The number must fill the whole field, so "3x" is refused as well as "-1".
    if (error != std::errc() || end != tick.data() + tick.size() || entry.tick < 0) {
        Fail("'" + tick + "' is no day of the game");
    }
    std::string move;
    std::getline(fields >> std::ws, move);
    if (move != "end") {
        entry.action = PlayerAction::Parse(move);
        if (!entry.action) {
            Fail("'" + move + "' is no move");
        }
    }
    pending_ = std::move(entry);
    return true;
}

void ActionReplay::PlayDue(const GameHandler& controller) {
    PlayerActions actions;
    while (!ended_ && (pending_ || ReadNext())) {
        const Entry& next = *pending_;
        // A later move stays in pending_: one for day 5 waits on day 3, is made on day 5 and fails
        // on day 6.
        if (next.tick > controller.daysPlayed) {
            return;
        }
        if (next.tick < controller.daysPlayed) {
            Fail("the move was made after " + std::to_string(next.tick) +
                 " days, and the game has played " + std::to_string(controller.daysPlayed));
        }
        const std::string today = DateText();
        if (next.date != today) {
            Fail("the move was made on " + next.date + ", and the game stands on " + today);
        }
        if (!next.action) {
            ended_ = true;
        } else {
            actions.Do(*next.action);
        }
        // Cleared only now, as `next` refers to the entry inside it.
        pending_.reset();
        ++used_;
    }
}

// May read a line ahead, which PlayDue then uses, and so throws on an unreadable one.
bool ActionReplay::AtEnd() {
    if (ended_) {
        return true;
    }
    if (!pending_ && !ReadNext()) {
        return true;
    }
    return !pending_->action;
}

}  // namespace velmor
