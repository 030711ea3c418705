#pragma once

#include <iterator>
#include <memory_resource>
#include <utility>
#include <vector>

#include "nrbf/MemberType.h"
#include "nrbf/Object.h"
#include "nrbf/Value.h"

namespace velmor::nrbf {

// A single-dimension array with a lower bound of 0. The element type decides how it is
// written: Primitive(p) as an array of one primitive type, String as a string array,
// Object as an object array, and any other type (a class, a system class, an array type)
// as a general binary array naming that element type, as a Player[] is. Each element must
// fit the element type as a member's value fits its type (see MemberType).
class ArrayObject : public Object {
  public:
    // The elements' memory comes from `memory` (a graph's, for an array of a graph).
    explicit ArrayObject(MemberType elementType, std::vector<Value> elements = {},
                         std::pmr::memory_resource* memory = std::pmr::get_default_resource())
        : Object(true),
          elementType_(std::move(elementType)),
          elements_(std::make_move_iterator(elements.begin()),
                    std::make_move_iterator(elements.end()), memory) {}

    const MemberType& ElementType() const { return elementType_; }
    ValueList& Elements() { return elements_; }
    const ValueList& Elements() const { return elements_; }

  private:
    MemberType elementType_;
    ValueList elements_;
};

}  // namespace velmor::nrbf
