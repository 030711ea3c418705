/*
 * Turns a profile's name into a count of finished games and one upgrade level, and writes both as
 * preferences for the next new game to start from.
 */
#include "sim/Profile.h"

#include <charconv>

#include "engine/Preferences.h"
#include "model/PrestigeKind.h"

namespace velmor::sim {

std::optional<Profile> Profile::Named(std::string_view name) {
    if (name == "first") {
        return Profile{"first", 0, 0};
    }
    if (name == "fifth") {
        return Profile{"fifth", 4, 0};
    }
    constexpr std::string_view kPrestige = "prestige";
    if (name.substr(0, kPrestige.size()) == kPrestige) {
        const std::string_view digits = name.substr(kPrestige.size());
        int level = -1;
        const char* end = digits.data() + digits.size();
        const auto read = std::from_chars(digits.data(), end, level);
        // One way to write each level: no leading zero.
        const bool plain = !digits.empty() && digits.size() <= 2 && digits[0] != '-' &&
                           (digits.size() == 1 || digits[0] != '0');
        // The number must reach the end of the name: for "prestige7x" reading stops at the x,
        // short of end, and no profile is given. "prestige07" fails on its leading zero.
        if (plain && read.ptr == end && read.ec == std::errc()) {
            return Profile{std::string(name), 10, level};
        }
    }
    return std::nullopt;
}

void Profile::Store() const {
    engine::Preferences::SetInt("gamesPlayed", gamesPlayed);
    // The one level goes to each upgrade's key.
    for (const PrestigeKind& kind : kPrestigeKinds) {
        engine::Preferences::SetInt(kind.key, prestige);
    }
}

}  // namespace velmor::sim
