#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

#include "nrbf/ArrayObject.h"
#include "nrbf/ClassObject.h"

namespace velmor::nrbf {

// The owner of a graph's objects. A save is built as a graph and written, and read back as
// one:
//
//     Graph graph;
//     ClassObject& player = graph.AddClass("Player", library);
//     player.Add("name", MemberType::String(), Value::String("Ann"))
//         .Add("money", MemberType::Primitive(PrimitiveType::Double), Value::Double(1500));
//     std::string bytes = Writer::Write(player);
//
//     Graph read = Reader::Read(bytes);
//     double money = read.Root()->AsClass().Get("money").AsDouble();
//
// Damaged bytes, and a graph of another shape than the one asked for (no member "money",
// or one of another type), both throw FormatError.
//
// The format allows any shape, cycles included (an object whose member refers back to the
// root), so objects are owned here, all alike, and refer to each other by plain Values;
// they live as long as the graph and keep their addresses when it is moved. The objects and
// their members' and elements' values are taken from one block of memory after another,
// given back all at once with the graph: a save holds thousands of small objects.
class Graph {
  public:
    Graph();
    // A graph expected to take about `bytes` of memory, taken as one block up front: a
    // large graph made again and again (a save every few seconds) then reuses one warm
    // block rather than many that the system takes back and hands out afresh each time.
    explicit Graph(std::size_t bytes);
    Graph(Graph&& other) noexcept;
    Graph& operator=(Graph&& other) noexcept;
    ~Graph();
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    // An instance of a class; an empty library for a system class.
    ClassObject& AddClass(std::string name, std::string library = {});
    // An instance of a shared layout, its members null until set.
    ClassObject& AddClass(std::shared_ptr<const ClassLayout> layout);
    ArrayObject& AddArray(MemberType elementType, std::vector<Value> elements = {});

    // The object the file starts from. A graph read from a file always has one.
    Object* Root() const { return root_; }
    void SetRoot(Object& root) { root_ = &root; }

    std::size_t ObjectCount() const { return objects_.size(); }
    // The bytes of memory the objects and their values take.
    std::size_t MemoryUsed() const;

    // Whether the graphs reached from a and from b have the same shape: objects pair up
    // one to one (an object shared in one is shared in the other, a cycle in one is a cycle
    // in the other), with equal class names, libraries, members and elements.
    static bool Equivalent(const Object& a, const Object& b);

  private:
    // An object in the graph's memory is destroyed in place; its memory goes with the
    // graph's.
    struct Destroy {
        void operator()(Object* object) const { object->~Object(); }
    };

    template <typename T, typename... Args>
    T& Make(Args&&... args);

    class Arena;

    // Declared first so that it goes last, after the objects in it.
    std::unique_ptr<Arena> memory_;
    std::vector<std::unique_ptr<Object, Destroy>> objects_;
    Object* root_ = nullptr;
};

}  // namespace velmor::nrbf
