/*
 * Builds the exception text: the offset is appended to the message before it reaches
 * runtime_error, so "bad tag" at 12 reads "bad tag (at byte 12)", while NoOffset leaves it
 * unchanged.
 */
#include "nrbf/FormatError.h"

namespace velmor::nrbf {

namespace {

std::string WithOffset(const std::string& message, std::size_t offset) {
    if (offset == FormatError::NoOffset) {
        return message;
    }
    std::string text = message;
    text += " (at byte ";
    text += std::to_string(offset);
    text += ")";
    return text;
}

}  // namespace

FormatError::FormatError(const std::string& message, std::size_t offset)
    : std::runtime_error(WithOffset(message, offset)), offset_(offset) {}

}  // namespace velmor::nrbf
