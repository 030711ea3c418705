/*
 * Keeps pending calls in an unsorted vector and runs them against a clock that moves only when
 * told to. Once and Repeat turn seconds into microseconds and store an entry through Arm. Advance
 * and RunNext both lead to AdvanceMicros, which searches for the earliest due entry, runs it
 * through RunEntry and searches again. The fresh search each round lets a running call arm or
 * cancel others without upsetting the loop.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Context.h"

namespace velmor::engine {

Scheduler& Scheduler::Main() {
    return Context::Active().scheduler;
}

Scheduler::Micros Scheduler::ToMicros(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        throw std::invalid_argument("a timed call's delay must be a finite time of 0 or more");
    }
    // Rounding, not truncating, keeps a product just below a whole number from losing a
    // microsecond: 0.205 s gives 205000.
    return static_cast<Micros>(std::llround(seconds * 1e6));
}

void Scheduler::Once(Owner owner, double delaySeconds, std::function<void()> call) {
    Arm(owner, now_ + ToMicros(delaySeconds), 0, std::move(call));
}

void Scheduler::Repeat(Owner owner, double firstDelaySeconds, double periodSeconds,
                       std::function<void()> call) {
    const Micros period = ToMicros(periodSeconds);
    // Tested after rounding, so 0.0000004 s is refused too: it becomes 0, which RunEntry would
    // take for a call that runs once.
    if (period <= 0) {
        throw std::invalid_argument("a repeating timed call needs a period above 0");
    }
    Arm(owner, now_ + ToMicros(firstDelaySeconds), period, std::move(call));
}

void Scheduler::Arm(Owner owner, Micros due, Micros period, std::function<void()> call) {
    // The id stays with the entry for life, while the order is renewed after each repeat.
    entries_.push_back(Entry{nextId_++, owner, due, period, nextOrder_++,
                             std::make_shared<const std::function<void()>>(std::move(call))});
}

void Scheduler::CancelAll(Owner owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
}

bool Scheduler::HasPending(Owner owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [owner](const Entry& e) { return e.owner == owner; });
}

std::optional<std::size_t> Scheduler::Earliest(Micros limit) const {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.due > limit) {
            continue;
        }
        if (!best || e.due < entries_[*best].due ||
            (e.due == entries_[*best].due && e.order < entries_[*best].order)) {
            best = i;
        }
    }
    return best;
}

std::optional<Scheduler::Micros> Scheduler::NextDueMicros() const {
    std::optional<Micros> due;
    for (const Entry& e : entries_) {
        if (!due || e.due < *due) {
            due = e.due;
        }
    }
    return due;
}

void Scheduler::RunEntry(std::size_t index) {
    // The call runs from its own copy: it may cancel or arm calls, which moves the entries.
    const auto call = entries_[index].call;
    const std::uint64_t id = entries_[index].id;
    // The clock stands at the due time while the call runs, so a delay armed inside it counts from
    // there and not from the end of the advance.
    now_ = std::max(now_, entries_[index].due);
    if (entries_[index].period == 0) {
        // Removed before the call, because the index may be stale afterwards and HasPending should
        // no longer count it.
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
        (*call)();
        return;
    }
    (*call)();
    // Looked up by id, since the call may have shifted or removed entries.
    const auto it =
        std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it != entries_.end()) {  // not cancelled while it ran
        // Counted from the due time, so a period of 205000 first due at 205000 goes on to 410000
        // and 615000, however far each advance reaches.
        it->due += it->period;
        // A new order places it behind calls already armed for the same moment.
        it->order = nextOrder_++;
    }
}

void Scheduler::AdvanceMicros(Micros micros) {
    if (micros < 0) {
        throw std::invalid_argument("the clock only moves forward");
    }
    const Micros target = now_ + micros;
    // The limit is inclusive: a call first due at 250000 with that period runs four times in an
    // advance from 0 to 1000000.
    while (const auto next = Earliest(target)) {
        RunEntry(*next);
    }
    now_ = target;
}

void Scheduler::Advance(double seconds) {
    AdvanceMicros(ToMicros(seconds));
}

bool Scheduler::RunNext() {
    const auto due = NextDueMicros();
    if (!due) {
        return false;
    }
    AdvanceMicros(std::max<Micros>(*due - now_, 0));
    return true;
}

void Scheduler::Reset() {
    // The id and order counters keep counting, so a repeating call that resets the scheduler
    // cannot be mistaken for an entry armed after the reset.
    entries_.clear();
    now_ = 0;
}

}  // namespace velmor::engine
