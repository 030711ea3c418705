#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "nrbf/PrimitiveType.h"

namespace velmor::nrbf {

// The kinds of declared type a member or an array element can have, numbered as stored
// ([MS-NRBF] 2.1.2.2).
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// The declared type of a class member or of an array's elements. The format stores it
// beside the member's name, so it is needed even when the member is null. A member's value
// must fit its type:
//   Primitive(p)        a primitive value of type p, written inline; never null
//   String              a string or null
//   Object              anything: null, a primitive (boxed), a string or an object
//   SystemClass(name)   an object or null; name is the full name of a class of the core
//                       library, such as "System.Collections.Generic.List`1[[...]]"
//   Class(name, lib)    an object or null of a class of library lib. The object may be of
//                       a subclass, and for a class-typed array (name "Player[]") it is
//                       the array itself
//   ObjectArray         an array of Object elements, or null
//   StringArray         an array of String elements, or null
//   PrimitiveArray(p)   an array of Primitive(p) elements, or null
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitiveType = PrimitiveType::Int32;  // Primitive and PrimitiveArray only
    std::string className;                               // SystemClass and Class only
    std::string library;                                 // Class only

    static MemberType Primitive(PrimitiveType type) {
        return {BinaryType::Primitive, type, {}, {}};
    }
    static MemberType String() { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
    static MemberType Object() { return {BinaryType::Object, PrimitiveType::Int32, {}, {}}; }
    static MemberType SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), {}};
    }
    static MemberType Class(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
    }
    static MemberType ObjectArray() {
        return {BinaryType::ObjectArray, PrimitiveType::Int32, {}, {}};
    }
    static MemberType StringArray() {
        return {BinaryType::StringArray, PrimitiveType::Int32, {}, {}};
    }
    static MemberType PrimitiveArray(PrimitiveType type) {
        return {BinaryType::PrimitiveArray, type, {}, {}};
    }

    // Only the fields the binary type uses take part.
    bool operator==(const MemberType& other) const;

    // For messages: "Int32", "String", "Class Player (lib)", "PrimitiveArray of Double".
    std::string Describe() const;
};

// The name of a primitive type as messages and qualified type names spell it: "Int32".
// Inline, as the reader names the type of every primitive it reads, for its messages.
inline const char* PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
    }
    return "unknown primitive type";
}

}  // namespace velmor::nrbf
