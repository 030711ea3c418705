#pragma once

#include <functional>
#include <vector>

#include "engine/Widget.h"

namespace velmor::engine {

// A button. A tap runs its click handlers in the order they were added; code can run them
// the same way (the back key does). Press and release handlers serve buttons that repeat
// their action while held down.
class Button : public Widget {
  public:
    using Handler = std::function<void()>;

    void AddClickHandler(Handler handler) { click_.push_back(std::move(handler)); }
    void AddPressHandler(Handler handler) { press_.push_back(std::move(handler)); }
    void AddReleaseHandler(Handler handler) { release_.push_back(std::move(handler)); }
    void RemoveAllHandlers();

    void Click() const { Run(click_); }
    void Press() const { Run(press_); }
    void Release() const { Run(release_); }

  private:
    static void Run(const std::vector<Handler>& handlers);

    std::vector<Handler> click_;
    std::vector<Handler> press_;
    std::vector<Handler> release_;
};

}  // namespace velmor::engine
