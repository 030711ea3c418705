#pragma once

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>

namespace velmor::nrbf {

// Why bytes could not be read as an object graph, or why a graph read back does not have
// the shape its reader expected (a member missing, a value of another type). Either way
// the file is damaged for the game, so both come as this one type. Offset() is where in
// the bytes reading stopped, or NoOffset when the fault is in the graph's shape.
class FormatError : public std::runtime_error {
  public:
    static constexpr std::size_t NoOffset = std::numeric_limits<std::size_t>::max();

    explicit FormatError(const std::string& message, std::size_t offset = NoOffset);

    std::size_t Offset() const { return offset_; }

  private:
    std::size_t offset_;
};

}  // namespace velmor::nrbf
