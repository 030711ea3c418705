#pragma once

#include <string>

#include "nrbf/MemberType.h"
#include "nrbf/Value.h"

namespace velmor::nrbf {

// One member of a class instance, in the order the class declares it.
struct Member {
    std::string name;
    MemberType type;
    Value value;
};

}  // namespace velmor::nrbf
