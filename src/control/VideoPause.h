#pragma once

namespace velmor {

class GameHandler;

// Stops the game clock while a rewarded video plays full screen, as a phone does, and
// starts it again when the video closes (watched or closed early) if it was running
// before. It listens beside the ads' own handlers and changes none of them.
class VideoPause {
  public:
    explicit VideoPause(GameHandler& controller);
    ~VideoPause();
    VideoPause(const VideoPause&) = delete;
    VideoPause& operator=(const VideoPause&) = delete;

  private:
    void Opened();
    void Closed();

    GameHandler& controller_;
    bool resume_ = false;
};

}  // namespace velmor
