#pragma once

namespace velmor::app {

// What a view asks of the window around it: another screen shown, the saved game played
// on, the size of everything changed, the program ended.
class Shell {
  public:
    enum class Screen { Menu, NewGame, Prestige, Profile, Game, Help };

    virtual void Go(Screen screen) = 0;
    // The saved game loaded and played on.
    virtual void ResumeGame() = 0;
    // The size setting changed by the player: applied and kept for the next start.
    virtual void SetUiScale(float scale) = 0;
    virtual void Quit() = 0;

  protected:
    ~Shell() = default;
};

}  // namespace velmor::app
