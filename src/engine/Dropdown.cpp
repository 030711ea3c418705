/*
 * Both setters end in SetValue, which fits the index before telling handlers.
 */
#include "engine/Dropdown.h"

#include <algorithm>

namespace velmor::engine {

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    SetValue(value_);
}

void Dropdown::SetValue(int index) {
    // With no options this is 0, keeping clamp's bounds ordered.
    const int last = std::max(0, static_cast<int>(options_.size()) - 1);
    const int fitted = std::clamp(index, 0, last);
    if (fitted == value_) {
        return;
    }
    value_ = fitted;
    // A copy, so a handler adding another cannot invalidate the loop.
    const std::vector<Handler> handlers = changed_;
    for (const Handler& h : handlers) {
        h(value_);
    }
}

}  // namespace velmor::engine
