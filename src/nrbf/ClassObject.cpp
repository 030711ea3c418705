/*
 * Keeps a class description and an object's values in step, so that the index of a member's name
 * is also the index of its value. Lookups go by name through ClassLayout::IndexOf, where the first
 * of two equal names wins. Add extends both sides, copying the layout when it may not be changed
 * in place.
 */
#include "nrbf/ClassObject.h"

#include "nrbf/FormatError.h"

namespace velmor::nrbf {

ClassLayout& ClassLayout::Add(std::string member, MemberType type) {
    names.push_back(std::move(member));
    types.push_back(std::move(type));
    return *this;
}

std::size_t ClassLayout::IndexOf(std::string_view member) const {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == member) {
            return i;
        }
    }
    return names.size();
}

ClassObject::ClassObject(std::string name, std::string library, std::pmr::memory_resource* memory)
    : Object(false),
      layout_(
          std::make_shared<ClassLayout>(ClassLayout{std::move(name), std::move(library), {}, {}})),
      values_(memory),
      madeHere_(true) {}

// values_ is sized from layout_, not from the parameter, which has been moved from by then; this
// needs layout_ declared before values_.
ClassObject::ClassObject(std::shared_ptr<const ClassLayout> layout,
                         std::pmr::memory_resource* memory)
    : Object(false), layout_(std::move(layout)), values_(layout_->Count(), memory) {}

ClassObject& ClassObject::Add(std::string name, MemberType type, Value value) {
    // A layout this object made, and that nothing else holds, may grow in place.
    std::shared_ptr<ClassLayout> own;
    // A layout passed in is copied even with a single holder, since it may be a const object. The
    // copy sets madeHere_, so further members go in place as long as nothing else holds the
    // layout.
    if (madeHere_ && layout_.use_count() == 1) {
        own = std::const_pointer_cast<ClassLayout>(std::move(layout_));
    } else {
        own = std::make_shared<ClassLayout>(*layout_);
    }
    own->Add(std::move(name), std::move(type));
    layout_ = std::move(own);
    madeHere_ = true;
    values_.push_back(std::move(value));
    return *this;
}

const Value* ClassObject::Find(std::string_view name) const {
    const std::size_t index = layout_->IndexOf(name);
    // For an unknown name IndexOf returns the member count, which fails this test.
    return index < values_.size() ? &values_[index] : nullptr;
}

const Value& ClassObject::Get(std::string_view name) const {
    if (const Value* value = Find(name)) {
        return *value;
    }
    std::string message = "class ";
    message += Name();
    message += " has no member ";
    message += name;
    throw FormatError(message);
}

}  // namespace velmor::nrbf
