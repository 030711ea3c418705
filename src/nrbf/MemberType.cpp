/*
 * Compares declared types by the fields their kind uses, and spells them as text for messages.
 */
#include "nrbf/MemberType.h"

namespace velmor::nrbf {

bool MemberType::operator==(const MemberType& other) const {
    if (binaryType != other.binaryType) {
        return false;
    }
    // Fields that a kind does not use may hold leftovers, so each case names what it compares: a
    // Class Player of library A differs from a Class Player of library B, while two String types
    // are equal whatever their className holds.
    switch (binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            return primitiveType == other.primitiveType;
        case BinaryType::SystemClass:
            return className == other.className;
        case BinaryType::Class:
            return className == other.className && library == other.library;
        default:
            return true;
    }
}

// Appends the parts that identify the type for its kind, the same fields that equality looks at. A
// value outside the enumeration matches no case and gives an empty text.
std::string MemberType::Describe() const {
    std::string text;
    switch (binaryType) {
        case BinaryType::Primitive:
            text += PrimitiveTypeName(primitiveType);
            break;
        case BinaryType::String:
            text += "String";
            break;
        case BinaryType::Object:
            text += "Object";
            break;
        case BinaryType::SystemClass:
            text += "SystemClass ";
            text += className;
            break;
        case BinaryType::Class:
            text += "Class ";
            text += className;
            text += " (";
            text += library;
            text += ")";
            break;
        case BinaryType::ObjectArray:
            text += "ObjectArray";
            break;
        case BinaryType::StringArray:
            text += "StringArray";
            break;
        case BinaryType::PrimitiveArray:
            text += "PrimitiveArray of ";
            text += PrimitiveTypeName(primitiveType);
            break;
    }
    return text;
}

}  // namespace velmor::nrbf
