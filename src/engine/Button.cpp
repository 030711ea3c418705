#include "engine/Button.h"

namespace velmor::engine {

void Button::RemoveAllHandlers() {
    click_.clear();
    press_.clear();
    release_.clear();
}

void Button::Run(const std::vector<Handler>& handlers) {
    // A handler may add handlers to this very button; run the ones there were.
    const std::vector<Handler> current = handlers;
    for (const Handler& h : current) {
        h();
    }
}

}  // namespace velmor::engine
