#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "nrbf/MemberType.h"
#include "nrbf/Object.h"
#include "nrbf/Value.h"

namespace velmor::nrbf {

// What all instances of a class have in common: the class name, the library the class
// comes from, and its members' names and declared types in declaration order. The library
// is the assembly's full name ("Velmor, Version=1.0.0.0, Culture=neutral,
// PublicKeyToken=null"); it is empty for a class of the core library, such as the generic
// list, which the format calls a system class. A layout is built once and shared,
// unchanged, by every object of its class, so that making an object copies no names.
struct ClassLayout {
    std::string name;
    std::string library;
    std::vector<std::string> names;
    std::vector<MemberType> types;

    std::size_t Count() const { return names.size(); }
    bool IsSystemClass() const { return library.empty(); }

    // Appends a member; returns the layout for chaining.
    ClassLayout& Add(std::string member, MemberType type);

    // The index of the first member of that name, or Count().
    std::size_t IndexOf(std::string_view member) const;

    // Same class name, library, member names and types.
    bool operator==(const ClassLayout& other) const = default;
};

// An instance of a class: its layout and one value per member. Objects with the same
// class name, library and member layout share one class description in the file, whether
// or not they share a ClassLayout.
class ClassObject : public Object {
  public:
    // An object of a class of its own, whose members are added one by one. The values'
    // memory comes from `memory` (a graph's, for an object of a graph).
    ClassObject(std::string name, std::string library,
                std::pmr::memory_resource* memory = std::pmr::get_default_resource());
    // An object of a shared layout, its members all null until set.
    explicit ClassObject(std::shared_ptr<const ClassLayout> layout,
                         std::pmr::memory_resource* memory = std::pmr::get_default_resource());

    const ClassLayout& Layout() const { return *layout_; }
    const std::shared_ptr<const ClassLayout>& SharedLayout() const { return layout_; }

    const std::string& Name() const { return layout_->name; }
    const std::string& Library() const { return layout_->library; }
    bool IsSystemClass() const { return layout_->IsSystemClass(); }

    std::size_t MemberCount() const { return values_.size(); }
    const std::string& MemberName(std::size_t index) const { return layout_->names[index]; }
    const MemberType& TypeOf(std::size_t index) const { return layout_->types[index]; }
    // The members' values, in the layout's order.
    ValueList& Values() { return values_; }
    const ValueList& Values() const { return values_; }

    // Appends a member; returns the object for chaining. A layout shared with other
    // objects is copied first, so that they keep theirs.
    ClassObject& Add(std::string name, MemberType type, Value value = {});

    // The value of the first member of that name, or nullptr.
    const Value* Find(std::string_view name) const;
    // The value of the first member of that name; throws FormatError when there is none.
    const Value& Get(std::string_view name) const;

  private:
    std::shared_ptr<const ClassLayout> layout_;
    ValueList values_;
    bool madeHere_ = false;
};

}  // namespace velmor::nrbf
