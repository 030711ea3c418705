#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Widget.h"

namespace velmor::engine {

// A list of options with one selected. The selected index stays within the options, and
// the change handlers hear of a new selection only when it really changed.
class Dropdown : public Widget {
  public:
    using Handler = std::function<void(int)>;

    const std::vector<std::string>& Options() const { return options_; }
    int Value() const { return value_; }

    // Replaces the options; the selection is kept when it still names an option.
    void SetOptions(std::vector<std::string> options);
    void SetValue(int index);

    void AddChangeHandler(Handler handler) { changed_.push_back(std::move(handler)); }

  private:
    std::vector<std::string> options_;
    int value_ = 0;
    std::vector<Handler> changed_;
};

}  // namespace velmor::engine
