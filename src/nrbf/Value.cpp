/*
 * Builds tagged values and reads them back with strict type checks. A primitive other than Decimal
 * lives in one 64-bit word, while a Decimal and a string live in the text field. The numeric
 * accessors pass through PrimitiveBits, which compares the type before giving out the word, and
 * then cast it to the C++ type. A wrong type ends in Mismatch, which throws a FormatError worded
 * with Describe.
 */
#include "nrbf/Value.h"

#include <bit>

#include "nrbf/FormatError.h"
#include "nrbf/MemberType.h"

namespace velmor::nrbf {

namespace {

constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;

}  // namespace

// Packs ticks into the low 62 bits and the kind into the top two. Ticks 5 with kind 2 give
// 0x8000000000000005. Higher bits of either argument are dropped, so a kind of 5 is stored as 1.
Value Value::DateTime(std::int64_t ticks, unsigned kind) {
    return Make(PrimitiveType::DateTime, (static_cast<std::uint64_t>(ticks) & kTicksMask) |
                                             (std::uint64_t{kind & 3u} << 62));
}

Value Value::Decimal(std::string text) {
    Value value = Make(PrimitiveType::Decimal, 0);
    value.text_ = std::move(text);
    return value;
}

Value Value::String(std::string text) {
    Value value;
    value.kind_ = Kind::String;
    value.text_ = std::move(text);
    return value;
}

// A Decimal is read from its text, so zero bits alone would not make it a zero.
Value Value::Zero(PrimitiveType type) {
    return type == PrimitiveType::Decimal ? Decimal("0") : Make(type, 0);
}

// Must not return: the accessors call it without a return of their own and would go on to read a
// field of the wrong kind.
void Value::Mismatch(const char* wanted) const {
    std::string message = "expected ";
    message += wanted;
    message += ", found ";
    message += Describe();
    throw FormatError(message);
}

// The match is exact, with no widening: an Int32 read through AsInt64 throws.
std::uint64_t Value::PrimitiveBits(PrimitiveType type) const {
    if (!Is(type)) {
        Mismatch(PrimitiveTypeName(type));
    }
    return bits_;
}

PrimitiveType Value::Primitive() const {
    if (!IsPrimitive()) {
        Mismatch("a primitive");
    }
    return primitive_;
}

bool Value::AsBoolean() const {
    return PrimitiveBits(PrimitiveType::Boolean) != 0;
}
std::uint8_t Value::AsByte() const {
    return static_cast<std::uint8_t>(PrimitiveBits(PrimitiveType::Byte));
}
// The cast keeps the low 8 bits, so 0xFF reads as -1 whatever the bits above hold.
std::int8_t Value::AsSByte() const {
    return static_cast<std::int8_t>(PrimitiveBits(PrimitiveType::SByte));
}
char16_t Value::AsChar() const {
    return static_cast<char16_t>(PrimitiveBits(PrimitiveType::Char));
}
std::int16_t Value::AsInt16() const {
    return static_cast<std::int16_t>(PrimitiveBits(PrimitiveType::Int16));
}
std::uint16_t Value::AsUInt16() const {
    return static_cast<std::uint16_t>(PrimitiveBits(PrimitiveType::UInt16));
}
std::int32_t Value::AsInt32() const {
    return static_cast<std::int32_t>(PrimitiveBits(PrimitiveType::Int32));
}
std::uint32_t Value::AsUInt32() const {
    return static_cast<std::uint32_t>(PrimitiveBits(PrimitiveType::UInt32));
}
std::int64_t Value::AsInt64() const {
    return static_cast<std::int64_t>(PrimitiveBits(PrimitiveType::Int64));
}
std::uint64_t Value::AsUInt64() const {
    return PrimitiveBits(PrimitiveType::UInt64);
}
float Value::AsSingle() const {
    // bit_cast needs operands of equal size, hence the narrowing to 32 bits first.
    return std::bit_cast<float>(static_cast<std::uint32_t>(PrimitiveBits(PrimitiveType::Single)));
}
double Value::AsDouble() const {
    return std::bit_cast<double>(PrimitiveBits(PrimitiveType::Double));
}
std::int64_t Value::AsTimeSpan() const {
    return static_cast<std::int64_t>(PrimitiveBits(PrimitiveType::TimeSpan));
}
std::uint64_t Value::AsDateTime() const {
    return PrimitiveBits(PrimitiveType::DateTime);
}
// The kind bits are masked off without sign extension, so the result is never negative.
std::int64_t Value::DateTimeTicks() const {
    return static_cast<std::int64_t>(AsDateTime() & kTicksMask);
}
unsigned Value::DateTimeKind() const {
    return static_cast<unsigned>(AsDateTime() >> 62);
}

const std::string& Value::AsDecimal() const {
    if (!Is(PrimitiveType::Decimal)) {
        Mismatch("Decimal");
    }
    return text_;
}

const std::string& Value::AsString() const {
    if (!IsString()) {
        Mismatch("a string");
    }
    return text_;
}

Object& Value::AsObject() const {
    if (!IsObject()) {
        Mismatch("an object");
    }
    return *object_;
}

// Floating-point values compare by their bits: 0.0 and -0.0 differ, and a NaN equals one with the
// same bits.
bool Value::operator==(const Value& other) const {
    if (kind_ != other.kind_) {
        return false;
    }
    switch (kind_) {
        case Kind::Null:
            return true;
        case Kind::Primitive:
            // The text decides between two Decimals, whose bits are both 0, so "1.0" and "1.00"
            // are unequal.
            return primitive_ == other.primitive_ && bits_ == other.bits_ && text_ == other.text_;
        case Kind::String:
            return text_ == other.text_;
        case Kind::Object:
            // Compares identity, not contents, so a graph with cycles cannot cause endless
            // recursion.
            return object_ == other.object_;
    }
    return false;
}

std::string Value::Describe() const {
    switch (kind_) {
        case Kind::Null:
            return "null";
        case Kind::String:
            return "a string";
        case Kind::Object:
            return "an object";
        case Kind::Primitive:
            break;
    }
    std::string text = PrimitiveTypeName(primitive_);
    text += " ";
    switch (primitive_) {
        case PrimitiveType::Decimal:
            text += text_;
            break;
        case PrimitiveType::Single:
            // The type is already known here, so the accessor cannot fail and lead back through
            // Mismatch into Describe.
            text += std::to_string(AsSingle());
            break;
        case PrimitiveType::Double:
            text += std::to_string(AsDouble());
            break;
        case PrimitiveType::SByte:
        case PrimitiveType::Int16:
        case PrimitiveType::Int32:
        case PrimitiveType::Int64:
        case PrimitiveType::TimeSpan: {
            // Sign-extend from the type's width.
            const int width = primitive_ == PrimitiveType::SByte   ? 8
                              : primitive_ == PrimitiveType::Int16 ? 16
                              : primitive_ == PrimitiveType::Int32 ? 32
                                                                   : 64;
            const std::uint64_t shift = 64 - static_cast<unsigned>(width);
            // The left shift moves the type's sign bit to bit 63, and the signed right shift
            // copies it back down. For an SByte of 0xFE the shift is 56 and the text is -2.
            text += std::to_string(static_cast<std::int64_t>(bits_ << shift) >> shift);
            break;
        }
        default:
            // Prints the raw word as unsigned: a Boolean shows as a number, a Char as its code and
            // a DateTime with its kind bits included.
            text += std::to_string(bits_);
            break;
    }
    return text;
}

}  // namespace velmor::nrbf
