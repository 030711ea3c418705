#include "nrbf/MemberType.h"

namespace velmor::nrbf {

bool MemberType::operator==(const MemberType& other) const {
    if (binaryType != other.binaryType) {
        return false;
    }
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

const char* PrimitiveTypeName(PrimitiveType type) {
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
