#pragma once

#include <stdexcept>

namespace velmor {

// The market's refusal of a share purchase that costs more than the buyer's cash. It is
// the one failure that crosses classes: the game's trading facade catches and logs it.
class ArithmeticError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace velmor
