#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "nrbf/Member.h"
#include "nrbf/Object.h"

namespace velmor::nrbf {

// An instance of a class: its class name, the library the class comes from, and its
// members in declaration order. The library is the assembly's full name
// ("Velmor, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"); it is empty for a
// class of the core library, such as the generic list, which the format calls a system
// class. Objects with the same class name, library and member layout share one class
// description in the file.
class ClassObject : public Object {
  public:
    ClassObject(std::string name, std::string library)
        : Object(false), name_(std::move(name)), library_(std::move(library)) {}

    const std::string& Name() const { return name_; }
    const std::string& Library() const { return library_; }
    bool IsSystemClass() const { return library_.empty(); }

    // Appends a member; returns the object for chaining.
    ClassObject& Add(std::string name, MemberType type, Value value = {});

    std::vector<Member>& Members() { return members_; }
    const std::vector<Member>& Members() const { return members_; }

    // The first member of that name, or nullptr.
    const Member* Find(std::string_view name) const;
    // The value of the first member of that name; throws FormatError when there is none.
    const Value& Get(std::string_view name) const;

  private:
    std::string name_;
    std::string library_;
    std::vector<Member> members_;
};

}  // namespace velmor::nrbf
