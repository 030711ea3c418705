#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmor::engine {

// Timed calls on a clock: once after a delay, or repeating with a first delay and a
// period. Every call belongs to an owner (a component), and an owner's calls are
// cancelled together. The app advances the clock with real time every frame; tests and
// the headless runner advance it by hand. Time is kept in whole microseconds so that a
// period of 0.205 s adds up exactly, however long a game runs.
class Scheduler {
  public:
    using Owner = const void*;
    using Micros = std::int64_t;

    // The scheduler the components' timed calls run on: the bound context's main clock.
    static Scheduler& Main();

    void Once(Owner owner, double delaySeconds, std::function<void()> call);
    // The first call comes after firstDelaySeconds, the next ones every periodSeconds (> 0).
    void Repeat(Owner owner, double firstDelaySeconds, double periodSeconds,
                std::function<void()> call);
    // Cancels every pending call of this owner, the one running now included: a repeating
    // call that cancels its own owner is not called again.
    void CancelAll(Owner owner);
    bool HasPending(Owner owner) const;

    // Moves the clock forward, running every call that falls due on the way in time order
    // (calls due at the same moment in the order they were armed). A call may arm or
    // cancel timed calls, its own owner's too; calls it arms that fall due within the
    // same advance run in it.
    void Advance(double seconds);
    void AdvanceMicros(Micros micros);
    // Moves the clock to the next due call and runs it (and any call due at that same
    // moment); false when nothing is pending. This is how a virtual clock runs flat out.
    bool RunNext();

    Micros NowMicros() const { return now_; }
    double Now() const { return static_cast<double>(now_) / 1e6; }
    std::optional<Micros> NextDueMicros() const;

    // Drops every pending call and puts the clock back to 0.
    void Reset();

    static Micros ToMicros(double seconds);

  private:
    struct Entry {
        std::uint64_t id;
        Owner owner;
        Micros due;
        Micros period;  // 0 for a call that runs once
        std::uint64_t order;
        std::shared_ptr<const std::function<void()>> call;
    };

    void Arm(Owner owner, Micros due, Micros period, std::function<void()> call);
    // The index of the earliest entry due at or before the limit, if any.
    std::optional<std::size_t> Earliest(Micros limit) const;
    void RunEntry(std::size_t index);

    std::vector<Entry> entries_;
    Micros now_ = 0;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextOrder_ = 1;
};

}  // namespace velmor::engine
