/*
 * Builds and reads the shape a .NET List<T> has when serialized: a system class with an item
 * array, a size and a version. Layout derives the class name and array type from the element type,
 * and the Make overloads narrow down to one that pads the array and points a new class object at
 * it. Elements goes the other way, checking name and size before handing out the part of the array
 * in use. Faults in a graph being read come as FormatError, a wrong layout given to Make as
 * invalid_argument.
 */
#include "nrbf/GenericList.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

#include "nrbf/FormatError.h"

namespace velmor::nrbf {

namespace {

// ClassName and the test in Elements share this prefix, so that lists made here are recognized on
// reading; ClassName closes its two brackets with "]]".
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

std::string CoreName(std::string_view name) {
    std::string text(name);
    text += ", ";
    text += GenericList::CoreLibrary;
    return text;
}

std::string SystemName(PrimitiveType type) {
    std::string name = "System.";
    name += PrimitiveTypeName(type);
    return name;
}

}  // namespace

std::string GenericList::QualifiedName(const MemberType& type) {
    switch (type.binaryType) {
        case BinaryType::Primitive:
            return CoreName(SystemName(type.primitiveType));
        case BinaryType::String:
            return CoreName("System.String");
        case BinaryType::Object:
            return CoreName("System.Object");
        case BinaryType::SystemClass:
            return CoreName(type.className);
        case BinaryType::Class: {
            std::string name = type.className;
            name += ", ";
            name += type.library;
            return name;
        }
        case BinaryType::ObjectArray:
            return CoreName("System.Object[]");
        case BinaryType::StringArray:
            return CoreName("System.String[]");
        case BinaryType::PrimitiveArray:
            return CoreName(SystemName(type.primitiveType) + "[]");
    }
    return {};
}

std::string GenericList::ClassName(const MemberType& elementType) {
    std::string name(kListPrefix);
    name += QualifiedName(elementType);
    name += "]]";
    return name;
}

MemberType GenericList::ItemsType(const MemberType& elementType) {
    switch (elementType.binaryType) {
        case BinaryType::Primitive:
            return MemberType::PrimitiveArray(elementType.primitiveType);
        case BinaryType::String:
            return MemberType::StringArray();
        case BinaryType::Object:
            return MemberType::ObjectArray();
        case BinaryType::Class:
            return MemberType::Class(elementType.className + "[]", elementType.library);
        case BinaryType::SystemClass:
            return MemberType::SystemClass(elementType.className + "[]");
        // BinaryType has array kinds for one level of objects, strings and primitives, so an array
        // of such arrays is named as a system class.
        case BinaryType::ObjectArray:
            return MemberType::SystemClass("System.Object[][]");
        case BinaryType::StringArray:
            return MemberType::SystemClass("System.String[][]");
        case BinaryType::PrimitiveArray:
            return MemberType::SystemClass(SystemName(elementType.primitiveType) + "[][]");
    }
    return {};
}

// A count of 3 gets 4 slots, 5 gets 8 and 8 stays 8. Zero is a case of its own because the minimum
// would otherwise give an empty list 4 slots.
std::size_t GenericList::Capacity(std::size_t count) {
    return count == 0 ? 0 : std::max<std::size_t>(4, std::bit_ceil(count));
}

std::shared_ptr<const ClassLayout> GenericList::Layout(const MemberType& elementType) {
    auto layout = std::make_shared<ClassLayout>();
    layout->name = ClassName(elementType);
    // Make fills the members by position, so this order must match the indexes it uses.
    layout->Add("_items", ItemsType(elementType))
        .Add("_size", MemberType::Primitive(PrimitiveType::Int32))
        .Add("_version", MemberType::Primitive(PrimitiveType::Int32));
    return layout;
}

ClassObject& GenericList::Make(Graph& graph, const MemberType& elementType,
                               std::vector<Value> elements) {
    return Make(graph, Layout(elementType), elementType, std::move(elements));
}

ClassObject& GenericList::Make(Graph& graph, std::shared_ptr<const ClassLayout> layout,
                               const MemberType& elementType, std::vector<Value> elements) {
    ArrayObject& items = graph.AddArray(elementType, std::move(elements));
    return Make(graph, std::move(layout), items);
}

ClassObject& GenericList::Make(Graph& graph, std::shared_ptr<const ClassLayout> layout,
                               ArrayObject& items) {
    // Only the number of members is checked, which keeps the three writes below in range; their
    // names and order are the caller's to get right.
    if (layout->Count() != 3) {
        throw std::invalid_argument("a generic list's layout has three members");
    }
    const MemberType& elementType = items.ElementType();
    ValueList& elements = items.Elements();
    // Read before the padding: with 5 elements the array grows to 8 slots, and 5 must go into the
    // size.
    const std::size_t count = elements.size();
    // A null does not fit a primitive array, so its spare slots hold that type's zero.
    const Value unused = elementType.binaryType == BinaryType::Primitive
                             ? Value::Zero(elementType.primitiveType)
                             : Value();
    elements.resize(Capacity(count), unused);
    ClassObject& list = graph.AddClass(std::move(layout));
    ValueList& values = list.Values();
    values[0] = Value::Reference(items);
    values[1] = Value::Int32(static_cast<std::int32_t>(count));
    // A .NET list raises its version with each Add, so one filled element by element ends with a
    // version equal to its count.
    values[2] = Value::Int32(static_cast<std::int32_t>(count));
    return list;
}

std::span<const Value> GenericList::Elements(const Object& object) {
    const ClassObject& list = object.AsClass();
    if (!list.IsSystemClass() || !list.Name().starts_with(kListPrefix)) {
        std::string message = "expected a generic list, found ";
        message += list.Name();
        throw FormatError(message);
    }
    const std::int32_t size = list.Get("_size").AsInt32();
    const Value& items = list.Get("_items");
    if (items.IsNull() && size == 0) {
        return {};
    }
    const auto& elements = items.AsObject().AsArray().Elements();
    if (size < 0 || static_cast<std::size_t>(size) > elements.size()) {
        std::string message = "a list of ";
        message += std::to_string(size);
        message += " elements in ";
        message += std::to_string(elements.size());
        message += " slots";
        throw FormatError(message);
    }
    // Spare slots are cut off: a size of 5 over 8 slots gives 5 values. The span borrows the
    // array's memory and is invalid once the array is resized beyond its storage or destroyed.
    return std::span<const Value>(elements).first(static_cast<std::size_t>(size));
}

}  // namespace velmor::nrbf
