#pragma once

#include <bit>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <vector>

#include "nrbf/PrimitiveType.h"

namespace velmor::nrbf {

class Object;

// One value of a member or an array element: null, a primitive of one of the format's
// primitive types, a string, or a reference to an object. A reference does not own its
// object: objects belong to a Graph, which must outlive the values that refer into it.
// Strings are values, not objects: two members with equal text are two strings in the
// file, and a string the file shares between members reads back as equal copies.
class Value {
  public:
    // Null.
    Value() = default;

    static Value Boolean(bool value);
    static Value Byte(std::uint8_t value);
    static Value SByte(std::int8_t value);
    // One UTF-16 code unit, stored in the file as UTF-8; not a lone surrogate.
    static Value Char(char16_t value);
    static Value Int16(std::int16_t value);
    static Value UInt16(std::uint16_t value);
    static Value Int32(std::int32_t value);
    static Value UInt32(std::uint32_t value);
    static Value Int64(std::int64_t value);
    static Value UInt64(std::uint64_t value);
    static Value Single(float value);
    static Value Double(double value);
    // A duration in 100-nanosecond ticks.
    static Value TimeSpan(std::int64_t ticks);
    // A date-time as stored: the ticks (100 ns since 1 January of year 1) in the low 62
    // bits and the kind in the top two (0 none given, 1 UTC, 2 local).
    static Value DateTime(std::uint64_t raw);
    static Value DateTime(std::int64_t ticks, unsigned kind);
    // A decimal number as the format stores it, as invariant text ("1.25").
    static Value Decimal(std::string text);
    static Value String(std::string text);
    static Value Reference(Object& object);
    // The zero of a primitive type (false, 0, 0.0, an empty duration, "0"): what a fresh
    // array of that type holds.
    static Value Zero(PrimitiveType type);

    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsPrimitive() const { return kind_ == Kind::Primitive; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsObject() const { return kind_ == Kind::Object; }
    bool Is(PrimitiveType type) const { return IsPrimitive() && primitive_ == type; }

    // The accessors throw FormatError when the value is of another kind, so that a graph
    // of an unexpected shape reads as a damaged file.
    PrimitiveType Primitive() const;
    bool AsBoolean() const;
    std::uint8_t AsByte() const;
    std::int8_t AsSByte() const;
    char16_t AsChar() const;
    std::int16_t AsInt16() const;
    std::uint16_t AsUInt16() const;
    std::int32_t AsInt32() const;
    std::uint32_t AsUInt32() const;
    std::int64_t AsInt64() const;
    std::uint64_t AsUInt64() const;
    float AsSingle() const;
    double AsDouble() const;
    std::int64_t AsTimeSpan() const;
    std::uint64_t AsDateTime() const;  // raw, as stored
    std::int64_t DateTimeTicks() const;
    unsigned DateTimeKind() const;
    const std::string& AsDecimal() const;
    const std::string& AsString() const;
    Object& AsObject() const;

    // The primitive's bits as stored (floating-point values by their bit pattern, so NaN
    // equals itself and -0 differs from 0); for writing and comparing.
    std::uint64_t Bits() const { return bits_; }

    // Same kind and same content; references are equal when they refer to the same object.
    bool operator==(const Value& other) const;

    // For messages: "null", "Int32 7", "string", "Double 0.5", "object".
    std::string Describe() const;

  private:
    enum class Kind : std::uint8_t { Null, Primitive, String, Object };

    static Value Make(PrimitiveType type, std::uint64_t bits);
    [[noreturn]] void Mismatch(const char* wanted) const;
    std::uint64_t PrimitiveBits(PrimitiveType type) const;

    Kind kind_ = Kind::Null;
    PrimitiveType primitive_ = PrimitiveType::Int32;
    std::uint64_t bits_ = 0;
    std::string text_;  // a string's text, or a decimal's
    Object* object_ = nullptr;
};

// Made where they are used: the reader and the writer make one for every value.
inline Value Value::Make(PrimitiveType type, std::uint64_t bits) {
    Value value;
    value.kind_ = Kind::Primitive;
    value.primitive_ = type;
    value.bits_ = bits;
    return value;
}

inline Value Value::Boolean(bool value) {
    return Make(PrimitiveType::Boolean, value ? 1 : 0);
}
inline Value Value::Byte(std::uint8_t value) {
    return Make(PrimitiveType::Byte, value);
}
inline Value Value::SByte(std::int8_t value) {
    return Make(PrimitiveType::SByte, static_cast<std::uint8_t>(value));
}
inline Value Value::Char(char16_t value) {
    return Make(PrimitiveType::Char, value);
}
inline Value Value::Int16(std::int16_t value) {
    return Make(PrimitiveType::Int16, static_cast<std::uint16_t>(value));
}
inline Value Value::UInt16(std::uint16_t value) {
    return Make(PrimitiveType::UInt16, value);
}
inline Value Value::Int32(std::int32_t value) {
    return Make(PrimitiveType::Int32, static_cast<std::uint32_t>(value));
}
inline Value Value::UInt32(std::uint32_t value) {
    return Make(PrimitiveType::UInt32, value);
}
inline Value Value::Int64(std::int64_t value) {
    return Make(PrimitiveType::Int64, static_cast<std::uint64_t>(value));
}
inline Value Value::UInt64(std::uint64_t value) {
    return Make(PrimitiveType::UInt64, value);
}
inline Value Value::Single(float value) {
    return Make(PrimitiveType::Single, std::bit_cast<std::uint32_t>(value));
}
inline Value Value::Double(double value) {
    return Make(PrimitiveType::Double, std::bit_cast<std::uint64_t>(value));
}
inline Value Value::TimeSpan(std::int64_t ticks) {
    return Make(PrimitiveType::TimeSpan, static_cast<std::uint64_t>(ticks));
}
inline Value Value::DateTime(std::uint64_t raw) {
    return Make(PrimitiveType::DateTime, raw);
}
inline Value Value::Reference(Object& object) {
    Value value;
    value.kind_ = Kind::Object;
    value.object_ = &object;
    return value;
}

// The members of a class instance or the elements of an array, taken from the memory of
// the graph that holds them.
using ValueList = std::pmr::vector<Value>;

}  // namespace velmor::nrbf
