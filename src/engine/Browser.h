#pragma once

#include <functional>
#include <string>

namespace velmor::engine {

// Opens a web address in the platform's browser or store app. Only http:// and https://
// addresses are opened; anything else is refused and logged. The address is handed to
// the opener as one argument and never goes through a shell.
class Browser {
  public:
    // True when the address was handed to the opener and the opener reported success.
    static bool Open(const std::string& address);

    // While set, replaces the real opener (tests set it so nothing is launched); it is
    // given only addresses that passed the check, and its answer is Open's.
    static inline std::function<bool(const std::string&)> launcher;

    // Whether the address is an http:// or https:// one with something after the scheme.
    static bool IsWebAddress(const std::string& address);
};

}  // namespace velmor::engine
