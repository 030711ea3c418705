/*
 * Keeps three records behind one mutex: the standing failure of each area, the distinct failure
 * sentences, and the damaged files not yet told. Readers get copies, so nothing they hold points
 * into the guarded data.
 */
#include "engine/Storage.h"

#include <algorithm>
#include <utility>

#include "engine/Context.h"

namespace velmor::engine {

Storage::Notices& Storage::Here() {
    return Context::Active().Held<Notices>();
}

void Storage::Notices::Failed(Area area, std::string sentence) {
    std::lock_guard lock(mutex_);
    if (std::find(seen_.begin(), seen_.end(), sentence) == seen_.end()) {
        seen_.push_back(sentence);
    }
    // A later failure replaces the area's earlier sentence. The enum value is the array index, so
    // a new area needs a larger array.
    notKept_[static_cast<std::size_t>(area)] = std::move(sentence);
}

void Storage::Notices::Kept(Area area) {
    std::lock_guard lock(mutex_);
    // Only the standing failure goes; the sentence stays in seen_ until Reset.
    notKept_[static_cast<std::size_t>(area)].reset();
}

void Storage::Notices::Damaged(std::string sentence) {
    std::lock_guard lock(mutex_);
    damaged_.push_back(std::move(sentence));
}

std::vector<std::string> Storage::Notices::NotKept() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> sentences;
    for (const auto& sentence : notKept_) {
        if (sentence) {
            sentences.push_back(*sentence);
        }
    }
    return sentences;
}

std::vector<std::string> Storage::Notices::FailuresSeen() const {
    std::lock_guard lock(mutex_);
    return seen_;
}

std::vector<std::string> Storage::Notices::TakeDamaged() {
    std::lock_guard lock(mutex_);
    // Reading and emptying under one lock means a report from another thread is either returned
    // now or left for the next call.
    return std::exchange(damaged_, {});
}

bool Storage::Notices::AnyDamaged() const {
    std::lock_guard lock(mutex_);
    return !damaged_.empty();
}

void Storage::Notices::Reset() {
    std::lock_guard lock(mutex_);
    notKept_ = {};
    seen_.clear();
    damaged_.clear();
}

}  // namespace velmor::engine
