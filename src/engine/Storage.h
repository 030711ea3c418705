#pragma once

#include <string>
#include <vector>

namespace velmor::engine {

// What the player must be told about the files that keep their progress: the data folder
// that cannot be used, a save or the preferences that could not be written, a damaged
// file that was kept aside. The writers report here as they fail or succeed; the window
// shows what stands, and the headless runner prints everything seen and fails with it.
// Safe from any thread: the save writer reports from its own.
class Storage {
  public:
    // Where progress is kept.
    enum class Area { Folder, Save, Preferences };

    // Writing in the area failed: the sentence says what is not kept and why.
    static void Failed(Area area, std::string sentence);
    // A write in the area succeeded: it keeps progress again.
    static void Kept(Area area);
    // A damaged file was kept aside and the game goes on without it: told once.
    static void Damaged(std::string sentence);

    // What is not kept right now, one sentence per area, in the order of the areas.
    static std::vector<std::string> NotKept();
    // Every failure reported since the start, each sentence once, in the order seen.
    static std::vector<std::string> FailuresSeen();
    // The damaged files reported and not yet taken away by TakeDamaged.
    static std::vector<std::string> TakeDamaged();
    // Whether any damaged file waits to be told.
    static bool AnyDamaged();

    // As a fresh process has it.
    static void Reset();
};

}  // namespace velmor::engine
