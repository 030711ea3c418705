/*
 * Casts an object to its class or array form after testing the flag set at construction.
 */
#include "nrbf/Object.h"

#include "nrbf/ArrayObject.h"
#include "nrbf/ClassObject.h"
#include "nrbf/FormatError.h"

namespace velmor::nrbf {

ClassObject& Object::AsClass() {
    // The const overload does the test and the throw, and casting const away afterwards is allowed
    // because this call began with a non-const object.
    return const_cast<ClassObject&>(static_cast<const Object*>(this)->AsClass());
}

const ClassObject& Object::AsClass() const {
    if (isArray_) {
        throw FormatError("expected a class instance, found an array");
    }
    return static_cast<const ClassObject&>(*this);
}

ArrayObject& Object::AsArray() {
    return const_cast<ArrayObject&>(static_cast<const Object*>(this)->AsArray());
}

const ArrayObject& Object::AsArray() const {
    if (!isArray_) {
        throw FormatError("expected an array, found a class instance");
    }
    return static_cast<const ArrayObject&>(*this);
}

}  // namespace velmor::nrbf
