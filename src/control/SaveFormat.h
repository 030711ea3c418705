#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Version.h"
#include "model/Game.h"

namespace velmor {

// The saved game's bytes: the object graph rooted at the game in the binary object-graph
// format, every class with its members in declaration order, lists as the platform's
// generic list and a mortgage shared by a property and its owner's list written once.
// One member table per class (control/SavedMembers.h) serves both directions, so what is
// written is what is read.
class SaveFormat {
  public:
    // The library the game's classes are recorded under, with the version of the game that
    // writes the file (the format's own place for it). The reader takes a class by its name
    // whatever library it names, so saves of every version read (those before 0.1 said
    // 1.0.0.0).
    static constexpr const char* kLibrary =
        "Velmor, Version=" VELMOR_VERSION_FOUR_PARTS ", Culture=neutral, PublicKeyToken=null";

    // The bytes of the game as it stands now.
    static std::string Snapshot(const Game& game);
    // The game the bytes hold; none, with the reason in `error`, when they do not hold one.
    static std::shared_ptr<Game> Restore(std::string_view bytes, std::string& error);
};

}  // namespace velmor
