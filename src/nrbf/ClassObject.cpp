#include "nrbf/ClassObject.h"

#include "nrbf/FormatError.h"

namespace velmor::nrbf {

ClassObject& ClassObject::Add(std::string name, MemberType type, Value value) {
    members_.push_back(Member{std::move(name), std::move(type), std::move(value)});
    return *this;
}

const Member* ClassObject::Find(std::string_view name) const {
    for (const Member& member : members_) {
        if (member.name == name) {
            return &member;
        }
    }
    return nullptr;
}

const Value& ClassObject::Get(std::string_view name) const {
    if (const Member* member = Find(name)) {
        return member->value;
    }
    std::string message = "class ";
    message += name_;
    message += " has no member ";
    message += name;
    throw FormatError(message);
}

}  // namespace velmor::nrbf
