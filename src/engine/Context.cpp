#include "engine/Context.h"

#include <cstdio>
#include <cstdlib>

namespace velmor::engine {

Context::Context() = default;

Context::~Context() {
    // The components' timed calls and kept values go with it; none of its components may
    // outlive it.
    scheduler.Reset();
}

Context& Context::Active() {
    if (active_ == nullptr) {
        std::fputs("no game context is bound on this thread\n", stderr);
        std::abort();
    }
    return *active_;
}

Context::Scope::Scope(Context& context) : previous_(active_), previousRandom_(Random::Bound()) {
    active_ = &context;
    Random::Bind(&context.random);
}

Context::Scope::~Scope() {
    active_ = previous_;
    Random::Bind(previousRandom_);
}

}  // namespace velmor::engine
