#include "engine/Storage.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>
#include <utility>

namespace velmor::engine {

namespace {

struct State {
    std::mutex mutex;
    std::array<std::optional<std::string>, 3> notKept;
    std::vector<std::string> seen;
    std::vector<std::string> damaged;
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

void Storage::Failed(Area area, std::string sentence) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    if (std::find(s.seen.begin(), s.seen.end(), sentence) == s.seen.end()) {
        s.seen.push_back(sentence);
    }
    s.notKept[static_cast<std::size_t>(area)] = std::move(sentence);
}

void Storage::Kept(Area area) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.notKept[static_cast<std::size_t>(area)].reset();
}

void Storage::Damaged(std::string sentence) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.damaged.push_back(std::move(sentence));
}

std::vector<std::string> Storage::NotKept() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> sentences;
    for (const auto& sentence : s.notKept) {
        if (sentence) {
            sentences.push_back(*sentence);
        }
    }
    return sentences;
}

std::vector<std::string> Storage::FailuresSeen() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.seen;
}

std::vector<std::string> Storage::TakeDamaged() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    return std::exchange(s.damaged, {});
}

bool Storage::AnyDamaged() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    return !s.damaged.empty();
}

void Storage::Reset() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.notKept = {};
    s.seen.clear();
    s.damaged.clear();
}

}  // namespace velmor::engine
