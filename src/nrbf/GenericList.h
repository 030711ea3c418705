#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nrbf/ClassObject.h"
#include "nrbf/Graph.h"

namespace velmor::nrbf {

// The core library's generic list, System.Collections.Generic.List`1, as the format holds
// it: a system class named after its element type's assembly-qualified name, with three
// members: `_items`, an array as long as the list's capacity (unused slots zero or null),
// `_size`, the count, and `_version`, the count of changes made to it.
class GenericList {
  public:
    static constexpr std::string_view CoreLibrary =
        "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

    // The assembly-qualified name of a type: "System.Double, mscorlib, Version=4.0.0.0, ..."
    // for a primitive, a string or a system class, "Player, <library>" for a class of a
    // library, "System.Int32[], mscorlib, ..." for an array of a primitive.
    static std::string QualifiedName(const MemberType& type);
    // "System.Collections.Generic.List`1[[<qualified element type name>]]".
    static std::string ClassName(const MemberType& elementType);
    // The declared type of `_items`: an array of a primitive, a string array, an object
    // array, or the array class of a class ("Player[]", with its library) or system class.
    static MemberType ItemsType(const MemberType& elementType);
    // The capacity a list reaches when its elements are added one by one: 0 when empty,
    // else 4, 8, 16 ... (it doubles when full).
    static std::size_t Capacity(std::size_t count);

    // A list of the elements, with its `_items` array, both added to the graph. `_version`
    // is the count of elements, as if each had been added once.
    static ClassObject& Make(Graph& graph, const MemberType& elementType,
                             std::vector<Value> elements);
    // The same with the list class's layout given: one made by Layout(elementType), which
    // a caller making many lists of one element type may keep and share.
    static ClassObject& Make(Graph& graph, std::shared_ptr<const ClassLayout> layout,
                             const MemberType& elementType, std::vector<Value> elements);
    // The same with the `_items` array made by the caller, in the graph, holding the
    // elements: it is padded to the list's capacity.
    static ClassObject& Make(Graph& graph, std::shared_ptr<const ClassLayout> layout,
                             ArrayObject& items);
    // The layout of the list class of that element type.
    static std::shared_ptr<const ClassLayout> Layout(const MemberType& elementType);

    // The elements of a list read back: the first `_size` slots of `_items`. Throws
    // FormatError when the object is not such a list (another class, `_items` not an array
    // or null with a count, `_size` negative or beyond `_items`); `_version` is not checked.
    static std::span<const Value> Elements(const Object& list);
};

}  // namespace velmor::nrbf
