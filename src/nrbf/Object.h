#pragma once

namespace velmor::nrbf {

class ClassObject;
class ArrayObject;

// An object of the graph: a class instance or a single-dimension array. Objects are
// owned by a Graph and referred to by Values; an object referred to from two places is
// one object, written once and read back as one.
class Object {
  public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsClass() const { return !isArray_; }
    bool IsArray() const { return isArray_; }
    // These throw FormatError when the object is of the other kind.
    ClassObject& AsClass();
    const ClassObject& AsClass() const;
    ArrayObject& AsArray();
    const ArrayObject& AsArray() const;

  protected:
    explicit Object(bool isArray) : isArray_(isArray) {}

  private:
    bool isArray_;
};

}  // namespace velmor::nrbf
