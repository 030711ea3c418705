#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmor::app {

// A script of player actions that plays the game in place of a hand on the mouse: tap or
// hold a widget by its label, drag a slider, press the back key, wait, check a text, take
// a screenshot, resize the window, press a key, quit. One action per line; a line that starts with
// '#' is a comment, as is whatever follows " # " on a step's line. `days` waits for the game to
// move on; `play` does too, dismissing every event's banner on the way, and ends early when the
// game is over. `await` waits for a text to show as the game plays; `until` does too, dismissing
// the events on the way. `scale` sets the size of everything, in percent, as the size
// buttons do; `layout` checks that every widget on screen can be seen and reached whole and
// none lies over another, failing with the faults and the screen's NAME.
//
//   tap LABEL            hold LABEL FRAMES        drag LABEL VALUE
//   escape               wait FRAMES              seconds S
//   days N               play N                   expect TEXT
//   await TEXT           until TEXT               shot FILE.png
//   size WIDTH HEIGHT    key NAME                 quit
//   scale PERCENT        layout NAME              record NAME
//   watch
//
// `record` writes the session's draws to NAME.draws and its moves to NAME.actions from
// then on, to the window's close; `velmor-sim --replay-draws NAME.draws --replay-actions
// NAME.actions` plays the same game to the same end. A script's frames are drawn only for
// its screenshots until `watch`, from which on every frame is drawn and shown as a player
// watching sees it.
// A key NAME is SDL's name of the key: Space, Left, Right, 1, 2...
// A LABEL is a widget's visible label or the name after its "##". Each action waits for
// its widget or text to appear; one that never does within a few seconds fails the run.
class Script {
  public:
    struct Step {
        std::string verb;
        std::string target;  // the label, text or file
        double number = 0;   // frames, value, seconds, days or width
        int height = 0;
        int line = 0;
    };

    // Reads a script; the error names the line that could not be read.
    static std::optional<Script> Parse(const std::string& text, std::string* error);
    // Reads the script in a file; the error says why the file cannot be read, or names it
    // and the line that could not be read.
    static std::optional<Script> Read(const std::filesystem::path& file, std::string* error);

    bool Done() const { return next_ >= steps_.size(); }
    const Step* Current() const { return Done() ? nullptr : &steps_[next_]; }
    // The current step is done: on to the next.
    void Advance();
    // Frames spent on the current step so far.
    int FramesOnStep() const { return frames_; }
    // A frame has ended; the frame in which a step began does not count for it.
    void CountFrame();
    // Set when a step failed; the run ends with it.
    const std::string& Failure() const { return failure_; }
    void Fail(const std::string& why);

  private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int frames_ = 0;
    bool begun_ = false;
    std::string failure_;
};

}  // namespace velmor::app
