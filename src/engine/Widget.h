#pragma once

namespace velmor::engine {

// Anything on a screen that can be shown or hidden. Widgets start shown; the screen
// layout hides what it wants hidden.
class Widget {
  public:
    virtual ~Widget() = default;

    void Show() { shown_ = true; }
    void Hide() { shown_ = false; }
    void SetShown(bool shown) { shown_ = shown; }
    bool IsShown() const { return shown_; }

  private:
    bool shown_ = true;
};

}  // namespace velmor::engine
