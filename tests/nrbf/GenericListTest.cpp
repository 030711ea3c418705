/*
 * Checks how .NET generic lists are built in and read back from an object graph. Make combines the
 * class name, the type of the items array, the capacity and the layout into a list object with the
 * members _items, _size and _version, and Elements returns the used part. The tests cover those
 * pieces first, then whole lists, then a shared layout, and finally objects that Elements must
 * reject with a FormatError.
 */
#include "nrbf/GenericList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "nrbf/FormatError.h"

namespace velmor::nrbf {
namespace {

const std::string kLibrary = "Velmor, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
// Starts with a comma so that it can follow a type name directly, whereas kLibrary is a bare
// assembly name and needs the separator added.
const std::string kCore =
    ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

TEST(GenericListTest, CapacityDoublesFromFourAsElementsAreAdded) {
    // No elements means no slots. After that the capacity is 4, doubled until the count fits: 5
    // needs 8, and 17 passes 8 and 16 to reach 32.
    const std::pair<std::size_t, std::size_t> cases[] = {{0, 0}, {1, 4},  {4, 4},   {5, 8},
                                                         {8, 8}, {9, 16}, {17, 32}, {1000, 1024}};
    for (auto [count, capacity] : cases) {
        EXPECT_EQ(GenericList::Capacity(count), capacity) << count;
    }
}

TEST(GenericListTest, NamesTheElementTypeByItsAssemblyQualifiedName) {
    // Used twice: as the expected name of a list of doubles, and as the element type of the last
    // case, a list of lists, where the whole name is nested in another pair of brackets.
    const std::string doubles = "System.Collections.Generic.List`1[[System.Double" + kCore + "]]";
    const struct {
        MemberType element;
        std::string className;
        // The type of the _items member. Primitives and strings have array types of their own; a
        // class gets "[]" after its name and keeps its library.
        MemberType items;
    } cases[] = {
        {MemberType::Primitive(PrimitiveType::Double), doubles,
         MemberType::PrimitiveArray(PrimitiveType::Double)},
        {MemberType::Primitive(PrimitiveType::Int32),
         "System.Collections.Generic.List`1[[System.Int32" + kCore + "]]",
         MemberType::PrimitiveArray(PrimitiveType::Int32)},
        {MemberType::String(), "System.Collections.Generic.List`1[[System.String" + kCore + "]]",
         MemberType::StringArray()},
        {MemberType::Class("Player", kLibrary),
         "System.Collections.Generic.List`1[[Player, " + kLibrary + "]]",
         MemberType::Class("Player[]", kLibrary)},
        {MemberType::SystemClass(doubles),
         "System.Collections.Generic.List`1[[" + doubles + kCore + "]]",
         MemberType::SystemClass(doubles + "[]")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        EXPECT_EQ(GenericList::ClassName(c.element), c.className);
        EXPECT_EQ(GenericList::ItemsType(c.element), c.items);
    }
}

TEST(GenericListTest, MakesAListWithItsCapacityAndUnusedSlotsEmpty) {
    Graph graph;
    ClassObject& player = graph.AddClass("Player", kLibrary);
    const struct {
        MemberType element;
        std::vector<Value> elements;
        // What fills the slots past the size: a zero of the element's type for primitives, an
        // empty value for strings and classes. Five doubles take eight slots, so three of them are
        // checked.
        Value unused;
    } cases[] = {
        {MemberType::Primitive(PrimitiveType::Double),
         {Value::Double(1), Value::Double(2), Value::Double(3), Value::Double(4), Value::Double(5)},
         Value::Double(0)},
        {MemberType::String(), {Value::String("a")}, Value()},
        {MemberType::Class("Player", kLibrary), {Value::Reference(player)}, Value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element.Describe());
        ClassObject& list = GenericList::Make(graph, c.element, c.elements);
        EXPECT_TRUE(list.IsSystemClass());
        EXPECT_EQ(list.Name(), GenericList::ClassName(c.element));
        ASSERT_EQ(list.MemberCount(), 3u);
        EXPECT_EQ(list.MemberName(0), "_items");
        EXPECT_EQ(list.TypeOf(0), GenericList::ItemsType(c.element));
        EXPECT_EQ(list.Get("_size").AsInt32(), static_cast<std::int32_t>(c.elements.size()));
        // The version equals the size, as it would in a list filled by adding its elements one at
        // a time.
        EXPECT_EQ(list.Get("_version").AsInt32(), static_cast<std::int32_t>(c.elements.size()));
        const ArrayObject& items = list.Get("_items").AsObject().AsArray();
        EXPECT_EQ(items.ElementType(), c.element);
        ASSERT_EQ(items.Elements().size(), GenericList::Capacity(c.elements.size()));
        for (std::size_t i = c.elements.size(); i < items.Elements().size(); ++i) {
            EXPECT_EQ(items.Elements()[i], c.unused);
        }
        const auto elements = GenericList::Elements(list);
        // Elements stops at _size, so the unused slots must not show up: five values come back
        // from eight slots.
        EXPECT_EQ(std::vector<Value>(elements.begin(), elements.end()), c.elements);
    }
}

TEST(GenericListTest, ListsOfOneElementTypeCanShareOneLayout) {
    Graph graph;
    const MemberType doubles = MemberType::Primitive(PrimitiveType::Double);
    const auto layout = GenericList::Layout(doubles);
    ClassObject& list = GenericList::Make(graph, layout, doubles, {Value::Double(7)});
    // The list holds the very layout it was given, as the pointers are equal. The next check
    // compares contents, since a Make without a layout builds its own.
    EXPECT_EQ(list.SharedLayout(), layout);
    EXPECT_EQ(list.Layout(), GenericList::Make(graph, doubles, {}).Layout());
    EXPECT_EQ(GenericList::Elements(list)[0].AsDouble(), 7);

    // A copy, because adding a member to the original would also change the list that shares it.
    auto other = std::make_shared<ClassLayout>(*layout);
    other->Add("extra", doubles);
    // A layout that does not fit is the caller's mistake, hence invalid_argument and not the
    // FormatError used for bad data.
    EXPECT_THROW(GenericList::Make(graph, other, doubles, {}), std::invalid_argument);
}

TEST(GenericListTest, ElementsRefuseWhatIsNoList) {
    const struct {
        const char* what;
        // Builds the object inside the given graph and returns a reference to it. The lambdas
        // spell out their return type because a deduced one would drop the reference.
        std::function<Object&(Graph&)> build;
    } cases[] = {
        {"an array", [](Graph& g) -> Object& { return g.AddArray(MemberType::Object()); }},
        {"another class",
         [](Graph& g) -> Object& {
             // Has a valid _size of zero but no _items, so one matching member is not enough to
             // pass for a list.
             return g.AddClass("Player", kLibrary)
                 .Add("_size", MemberType::Primitive(PrimitiveType::Int32), Value::Int32(0));
         }},
        {"a size beyond the slots",
         [](Graph& g) -> Object& {
             ClassObject& list = GenericList::Make(g, MemberType::String(), {Value::String("a")});
             // Index 1 is _size. One element gives four slots, so 5 is the first size that no
             // longer fits.
             list.Values()[1] = Value::Int32(5);
             return list;
         }},
        {"a negative size",
         [](Graph& g) -> Object& {
             ClassObject& list = GenericList::Make(g, MemberType::String(), {Value::String("a")});
             // A negative size needs its own check: converted to an unsigned count it would become
             // huge.
             list.Values()[1] = Value::Int32(-1);
             return list;
         }},
        {"no items for its size",
         [](Graph& g) -> Object& {
             ClassObject& list = GenericList::Make(g, MemberType::String(), {Value::String("a")});
             // The size still says 1 while the array reference is empty, so there is nothing to
             // read the element from.
             list.Values()[0] = Value();
             return list;
         }},
        {"a size of another type",
         [](Graph& g) -> Object& {
             ClassObject& list = GenericList::Make(g, MemberType::String(), {});
             // Zero would be a fitting size for this empty list; it is the 64-bit type that has to
             // be refused.
             list.Values()[1] = Value::Int64(0);
             return list;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Graph graph;
        EXPECT_THROW(GenericList::Elements(c.build(graph)), FormatError);
    }
}

}  // namespace
}  // namespace velmor::nrbf
