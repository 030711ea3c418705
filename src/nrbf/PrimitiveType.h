#pragma once

#include <cstdint>

namespace velmor::nrbf {

// The primitive types of the format, numbered as they are stored in a file ([MS-NRBF]
// 2.1.2.3). 4 is unused; 17 (null) and 18 (string) are never a member's primitive type.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

}  // namespace velmor::nrbf
