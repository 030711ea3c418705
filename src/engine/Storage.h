#pragma once

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace velmor::engine {

// What the player must be told about the files that keep their progress: the data folder
// that cannot be used, a save or the preferences that could not be written, a damaged
// file that was kept aside. The writers report here as they fail or succeed; the window
// shows what stands, and the headless runner prints everything seen and fails with it.
// Each game context keeps its own notices; the calls below reach those of the context
// bound on the calling thread. The save writer's thread, which has none bound, reports
// into the notices its job was handed (Here(), taken when the save was).
class Storage {
  public:
    // Where progress is kept.
    enum class Area { Folder, Save, Preferences };

    // One context's notices. Safe from any thread.
    class Notices {
      public:
        void Failed(Area area, std::string sentence);
        void Kept(Area area);
        void Damaged(std::string sentence);
        std::vector<std::string> NotKept() const;
        std::vector<std::string> FailuresSeen() const;
        std::vector<std::string> TakeDamaged();
        bool AnyDamaged() const;
        void Reset();

      private:
        mutable std::mutex mutex_;
        std::array<std::optional<std::string>, 3> notKept_;
        std::vector<std::string> seen_;
        std::vector<std::string> damaged_;
    };

    // The notices of the context bound on this thread.
    static Notices& Here();

    // Writing in the area failed: the sentence says what is not kept and why.
    static void Failed(Area area, std::string sentence) {
        Here().Failed(area, std::move(sentence));
    }
    // A write in the area succeeded: it keeps progress again.
    static void Kept(Area area) { Here().Kept(area); }
    // A damaged file was kept aside and the game goes on without it: told once.
    static void Damaged(std::string sentence) { Here().Damaged(std::move(sentence)); }

    // What is not kept right now, one sentence per area, in the order of the areas.
    static std::vector<std::string> NotKept() { return Here().NotKept(); }
    // Every failure reported since the start, each sentence once, in the order seen.
    static std::vector<std::string> FailuresSeen() { return Here().FailuresSeen(); }
    // The damaged files reported and not yet taken away by TakeDamaged.
    static std::vector<std::string> TakeDamaged() { return Here().TakeDamaged(); }
    // Whether any damaged file waits to be told.
    static bool AnyDamaged() { return Here().AnyDamaged(); }

    // As a fresh game context has them.
    static void Reset() { Here().Reset(); }
};

}  // namespace velmor::engine
