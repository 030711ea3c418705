/*
 * Builds object graphs in memory, writes them, reads them back and checks that nothing was lost.
 * Most tests add classes, arrays and lists to a Graph, link them with Value::Reference and pass
 * the root to RoundTrip, which does the general comparison; the test then looks at the few values
 * or identities it is about. Two tests do without a stream: one covers objects that start from a
 * common ClassLayout, the other checks Graph::Equivalent itself, because RoundTrip is worth no
 * more than that comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "nrbf/GenericList.h"
#include "nrbf/Graph.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

namespace velmor::nrbf {
namespace {

// Classes and the member types that name them use the same library text, so a declared type and
// the object it holds agree.
const std::string kLibrary = "Velmor, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

MemberType Of(PrimitiveType type) {
    return MemberType::Primitive(type);
}

// Writes the graph, reads it back and checks that the same graph came back, and that
// writing what was read gives the same bytes again.
Graph RoundTrip(const Object& root) {
    // The checks are EXPECTs, so a mismatch is reported and the graph is still returned. Callers
    // keep that graph in a local while they use references into it. The second write catches a
    // reader that changes something the writer depends on, such as the sign of a zero.
    const std::string bytes = Writer::Write(root);
    Graph read = Reader::Read(bytes);
    EXPECT_TRUE(Graph::Equivalent(root, *read.Root()));
    EXPECT_EQ(Writer::Write(*read.Root()), bytes);
    return read;
}

TEST(RoundTripTest, EveryKindOfValueComesBack) {
    Graph graph;
    ClassObject& root = graph.AddClass("Everything", kLibrary);
    // Many of these values are the extremes of their type. The three Char values take one, two and
    // three bytes in UTF-8. NaN is unequal to itself under ==, so the round trip passes just
    // because Graph::Equivalent treats it as the same value. The TimeSpan is minus one hour in
    // ticks of 100 nanoseconds.
    const struct {
        PrimitiveType type;
        Value value;
    } primitives[] = {
        {PrimitiveType::Boolean, Value::Boolean(true)},
        {PrimitiveType::Byte, Value::Byte(0xFE)},
        {PrimitiveType::SByte, Value::SByte(-128)},
        {PrimitiveType::Char, Value::Char(u'x')},
        {PrimitiveType::Char, Value::Char(u'\u00e9')},
        {PrimitiveType::Char, Value::Char(u'\u20ac')},
        {PrimitiveType::Int16, Value::Int16(-32768)},
        {PrimitiveType::UInt16, Value::UInt16(65535)},
        {PrimitiveType::Int32, Value::Int32(std::numeric_limits<std::int32_t>::min())},
        {PrimitiveType::UInt32, Value::UInt32(4000000000u)},
        {PrimitiveType::Int64, Value::Int64(std::numeric_limits<std::int64_t>::min())},
        {PrimitiveType::UInt64, Value::UInt64(std::numeric_limits<std::uint64_t>::max())},
        {PrimitiveType::Single, Value::Single(0.3333f)},
        {PrimitiveType::Single, Value::Single(-0.0f)},
        {PrimitiveType::Double, Value::Double(std::nan(""))},
        {PrimitiveType::Double, Value::Double(-1e308)},
        {PrimitiveType::TimeSpan, Value::TimeSpan(-36000000000)},
        {PrimitiveType::DateTime, Value::DateTime(636819840000000000, 2)},
        {PrimitiveType::Decimal, Value::Decimal("-79228162514264337593543950335")},
        {PrimitiveType::Decimal, Value::Decimal("1.25")},
    };
    int n = 0;
    for (const auto& p : primitives) {
        // Names follow the row's position, p0 to p19. The checks at the end of the test use p3,
        // p5, p14, p17 and p18, so a row put in before the last of these shifts them.
        std::string name = "p";
        name += std::to_string(n++);
        root.Add(std::move(name), Of(p.type), p.value);
    }
    ClassObject& other = graph.AddClass("Other", kLibrary);
    // Points back to the root, which makes a cycle with the member "other" added next.
    other.Add("back", MemberType::Class("Everything", kLibrary), Value::Reference(root));
    const MemberType otherType = MemberType::Class("Other", kLibrary);
    // A member added without a value is null but keeps its declared type. The text of 300 bytes
    // needs a length prefix of two bytes: 300 is 2 x 128 + 44, written as AC 02. The "boxed"
    // members are declared as Object, so the type has to travel with the value and not with the
    // class.
    root.Add("text", MemberType::String(), Value::String("Ann \xE2\x82\xAC"))
        .Add("empty", MemberType::String(), Value::String(""))
        .Add("noText", MemberType::String())
        .Add("long", MemberType::String(), Value::String(std::string(300, 'x')))
        .Add("other", otherType, Value::Reference(other))
        .Add("noOther", otherType)
        .Add("boxed", MemberType::Object(), Value::Double(2.5))
        .Add("boxedText", MemberType::Object(), Value::String("b"))
        .Add("boxedObject", MemberType::Object(), Value::Reference(other))
        .Add("nothing", MemberType::Object())
        .Add("list", MemberType::SystemClass("System.Collections.Generic.List`1[[X]]"),
             Value::Reference(graph.AddClass("System.Collections.Generic.List`1[[X]]")));
    // Arrays of every kind, each element kind in them.
    ArrayObject& ints =
        graph.AddArray(Of(PrimitiveType::Int32), {Value::Int32(1), Value::Int32(-1)});
    // U+0800 is the first character that takes three bytes in UTF-8.
    ArrayObject& chars = graph.AddArray(Of(PrimitiveType::Char), {Value::Char(u'\u0800')});
    // Equal texts stand on both sides of a null, so both the text and its place have to survive.
    ArrayObject& strings =
        graph.AddArray(MemberType::String(), {Value::String("a"), Value(), Value::String("a")});
    // Mixes boxed values, two nulls in a row and references to objects that are also reached from
    // elsewhere.
    ArrayObject& objects =
        graph.AddArray(MemberType::Object(), {Value::Int64(5), Value::String("s"), Value(), Value(),
                                              Value::Reference(other), Value::Reference(ints)});
    ArrayObject& classes = graph.AddArray(otherType, {Value::Reference(other), Value()});
    // The array "ints" is now held here, in "objects" and soon in a member of the root, so it must
    // come back as one array with three holders.
    ArrayObject& jagged =
        graph.AddArray(MemberType::PrimitiveArray(PrimitiveType::Int32), {Value::Reference(ints)});
    ArrayObject& empty = graph.AddArray(MemberType::String());
    // Primitive, string and object arrays have member types of their own. Other arrays, as in
    // "classes" and "jagged", are declared as a class whose name ends in brackets.
    root.Add("ints", MemberType::PrimitiveArray(PrimitiveType::Int32), Value::Reference(ints))
        .Add("chars", MemberType::PrimitiveArray(PrimitiveType::Char), Value::Reference(chars))
        .Add("strings", MemberType::StringArray(), Value::Reference(strings))
        .Add("objects", MemberType::ObjectArray(), Value::Reference(objects))
        .Add("classes", MemberType::Class("Other[]", kLibrary), Value::Reference(classes))
        .Add("jagged", MemberType::Class("System.Int32[][]", kLibrary), Value::Reference(jagged))
        .Add("empty", MemberType::StringArray(), Value::Reference(empty))
        .Add("noArray", MemberType::ObjectArray());

    Graph read = RoundTrip(root);

    // Spot checks of the values themselves, beyond the graph comparison.
    const ClassObject& back = read.Root()->AsClass();
    EXPECT_EQ(back.Get("p3").AsChar(), u'x');
    EXPECT_EQ(back.Get("p5").AsChar(), u'\u20ac');
    // An equality check cannot be used here, as it fails for NaN even when the value is right.
    EXPECT_TRUE(std::isnan(back.Get("p14").AsDouble()));
    EXPECT_EQ(back.Get("p17").DateTimeTicks(), 636819840000000000);
    // The kind is stored along with the ticks, so both are checked: a reader that mixed them would
    // give wrong ticks too.
    EXPECT_EQ(back.Get("p17").DateTimeKind(), 2u);
    EXPECT_EQ(back.Get("p18").AsDecimal(), "-79228162514264337593543950335");
    EXPECT_EQ(back.Get("long").AsString(), std::string(300, 'x'));
    EXPECT_TRUE(back.Get("noText").IsNull());
    EXPECT_EQ(back.Get("boxed").AsDouble(), 2.5);
}

TEST(RoundTripTest, AnObjectReachedTwiceComesBackAsOneObject) {
    Graph graph;
    ClassObject& mortgage = graph.AddClass("Mortgage", kLibrary);
    mortgage.Add("principal", Of(PrimitiveType::Double), Value::Double(1000));
    const MemberType mortgageType = MemberType::Class("Mortgage", kLibrary);
    ClassObject& house = graph.AddClass("House", kLibrary);
    house.Add("mortgage", mortgageType, Value::Reference(mortgage));
    ClassObject& player = graph.AddClass("Player", kLibrary);
    // The declared type differs from the class of the object, "House", as with a member typed by a
    // base class. The declared name has to come back unchanged, whatever the object is.
    player.Add("house", MemberType::Class("AbstractClasses.Property", kLibrary),
               Value::Reference(house));
    // The list holds the same mortgage as the house, which gives the second path to it.
    player.Add(
        "mortgages", MemberType::SystemClass(GenericList::ClassName(mortgageType)),
        Value::Reference(GenericList::Make(graph, mortgageType, {Value::Reference(mortgage)})));

    Graph read = RoundTrip(player);

    const ClassObject& back = read.Root()->AsClass();
    const Object& fromHouse = back.Get("house").AsObject().AsClass().Get("mortgage").AsObject();
    const Object& fromList = GenericList::Elements(back.Get("mortgages").AsObject())[0].AsObject();
    // Compared by address, since two separate copies would both have a principal of 1000.
    EXPECT_EQ(&fromHouse, &fromList);
    EXPECT_EQ(fromHouse.AsClass().Get("principal").AsDouble(), 1000);
}

TEST(RoundTripTest, ListsOfListsAndEmptyListsComeBack) {
    Graph graph;
    const MemberType doubles = Of(PrimitiveType::Double);
    const MemberType listOfDoubles = MemberType::SystemClass(GenericList::ClassName(doubles));
    std::vector<Value> rows;
    // Row n has n cells, so the table goes from an empty list to one of four. A cell holds row x
    // 10 + cell, which makes each value tell its own place.
    for (int row = 0; row < 5; ++row) {
        std::vector<Value> cells;
        for (int cell = 0; cell < row; ++cell) {
            cells.push_back(Value::Double(row * 10 + cell));
        }
        rows.push_back(Value::Reference(GenericList::Make(graph, doubles, std::move(cells))));
    }
    ClassObject& table = GenericList::Make(graph, listOfDoubles, std::move(rows));
    // Two empty lists sharing one empty array, as the core library's lists do.
    ClassObject& shared = GenericList::Make(graph, doubles, {});
    ClassObject& alsoEmpty = graph.AddClass(shared.Name());
    // Copies each member, the reference in "_items" included. Both lists then point to one array,
    // where a second call to Make would not show that sharing.
    for (std::size_t i = 0; i < shared.MemberCount(); ++i) {
        alsoEmpty.Add(shared.MemberName(i), shared.TypeOf(i), shared.Values()[i]);
    }
    ClassObject& root = graph.AddClass("Game", kLibrary);
    root.Add("table", MemberType::SystemClass(table.Name()), Value::Reference(table))
        .Add("empty", listOfDoubles, Value::Reference(shared))
        .Add("alsoEmpty", listOfDoubles, Value::Reference(alsoEmpty))
        .Add("names", MemberType::SystemClass(GenericList::ClassName(MemberType::String())),
             Value::Reference(GenericList::Make(graph, MemberType::String(), {})));

    Graph read = RoundTrip(root);

    const ClassObject& back = read.Root()->AsClass();
    const auto readRows = GenericList::Elements(back.Get("table").AsObject());
    ASSERT_EQ(readRows.size(), 5u);
    const auto lastRow = GenericList::Elements(readRows[4].AsObject());
    ASSERT_EQ(lastRow.size(), 4u);
    // Row 4, cell 3: 4 x 10 + 3 = 43.
    EXPECT_EQ(lastRow[3].AsDouble(), 43);
    EXPECT_TRUE(GenericList::Elements(back.Get("empty").AsObject()).empty());
    // The two lists are separate objects, but the array behind them must still be a single one.
    EXPECT_EQ(&back.Get("empty").AsObject().AsClass().Get("_items").AsObject(),
              &back.Get("alsoEmpty").AsObject().AsClass().Get("_items").AsObject());
}

TEST(RoundTripTest, ObjectsOfOneClassDescriptionShareOneLayout) {
    Graph graph;
    std::vector<Value> mortgages;
    for (int i = 0; i < 3; ++i) {
        // Each object is built on its own from the same name, library and member, without passing
        // a common layout in.
        mortgages.push_back(
            Value::Reference(graph.AddClass("Mortgage", kLibrary)
                                 .Add("paid", Of(PrimitiveType::Int32), Value::Int32(i))));
    }
    Graph read = RoundTrip(graph.AddArray(MemberType::Object(), std::move(mortgages)));

    const auto& elements = read.Root()->AsArray().Elements();
    ASSERT_EQ(elements.size(), 3u);
    const ClassObject& first = elements[0].AsObject().AsClass();
    for (const Value& element : elements) {
        // Compares the layout pointers, not their contents: the reader must hand one layout to
        // every instance instead of describing each anew.
        EXPECT_EQ(element.AsObject().AsClass().SharedLayout(), first.SharedLayout());
    }
    // The layout is shared but the values are not, so the third object still has its own 2.
    EXPECT_EQ(elements[2].AsObject().AsClass().Get("paid").AsInt32(), 2);
}

TEST(RoundTripTest, AddingToAnObjectOfASharedLayoutLeavesTheOthersAlone) {
    // Built by hand and kept here as well, so the test can see whether adding a member to one
    // object changes it.
    auto layout = std::make_shared<ClassLayout>();
    layout->name = "Player";
    layout->library = kLibrary;
    layout->Add("money", Of(PrimitiveType::Double));
    Graph graph;
    ClassObject& ann = graph.AddClass(layout);
    ClassObject& bob = graph.AddClass(layout);
    // An object made from a layout starts with a slot for each member, filled with null.
    EXPECT_TRUE(ann.Values()[0].IsNull());

    // The slot exists already, so it is set by index. Calling Add would append a second member
    // instead.
    bob.Values()[0] = Value::Double(2);
    // This must give bob a layout of his own first. Extending the common one would give ann a
    // member "loan" with no value behind it.
    bob.Add("loan", Of(PrimitiveType::Double), Value::Double(3));

    // The original still has one member and ann still points to it, while bob has "money" followed
    // by "loan".
    EXPECT_EQ(layout->Count(), 1u);
    EXPECT_EQ(ann.MemberCount(), 1u);
    EXPECT_EQ(ann.SharedLayout(), layout);
    ASSERT_EQ(bob.MemberCount(), 2u);
    EXPECT_EQ(bob.MemberName(0), "money");
    EXPECT_EQ(bob.Get("loan").AsDouble(), 3);
    // Find answers an unknown name with a null pointer, so callers can test for a member that may
    // be absent.
    EXPECT_EQ(bob.Find("absent"), nullptr);
}

TEST(RoundTripTest, CyclesComeBackAsCycles) {
    Graph graph;
    // All three objects are created before any member is added, because a reference needs an
    // existing target and the links run in both directions.
    ClassObject& game = graph.AddClass("Game", kLibrary);
    ClassObject& a = graph.AddClass("Player", kLibrary);
    ClassObject& b = graph.AddClass("Player", kLibrary);
    const MemberType player = MemberType::Class("Player", kLibrary);
    const MemberType gameType = MemberType::Class("Game", kLibrary);
    game.Add("self", gameType, Value::Reference(game)).Add("first", player, Value::Reference(a));
    a.Add("rival", player, Value::Reference(b)).Add("game", gameType, Value::Reference(game));
    b.Add("rival", player, Value::Reference(a)).Add("game", gameType, Value::Reference(game));

    Graph read = RoundTrip(game);

    const ClassObject& back = read.Root()->AsClass();
    EXPECT_EQ(&back.Get("self").AsObject(), read.Root());
    const ClassObject& first = back.Get("first").AsObject().AsClass();
    const ClassObject& second = first.Get("rival").AsObject().AsClass();
    // Needed for the next check to mean anything: if the two players had merged into one, its
    // rival would trivially be itself.
    EXPECT_NE(&first, &second);
    EXPECT_EQ(&second.Get("rival").AsObject(), &first);
    EXPECT_EQ(&second.Get("game").AsObject(), read.Root());
}

TEST(RoundTripTest, NullRunsOfEveryLengthComeBackInPlace) {
    // Around the one-byte and four-byte run records' bounds, in every position.
    for (std::size_t run : {1u, 2u, 254u, 255u, 256u, 257u, 600u}) {
        SCOPED_TRACE(run);
        Graph graph;
        // The array has run nulls, the text, then run nulls again, so the text sits at index run.
        // For 256 that is 513 elements with the text at 256. A run that came back one too long or
        // too short would move it. 255 is the largest count that fits in one byte.
        std::vector<Value> elements(run);
        elements.push_back(Value::String("middle"));
        elements.insert(elements.end(), run, Value());
        ArrayObject& array = graph.AddArray(MemberType::String(), std::move(elements));
        Graph read = RoundTrip(array);
        EXPECT_EQ(read.Root()->AsArray().Elements()[run].AsString(), "middle");
    }
}

TEST(RoundTripTest, EquivalenceTellsDifferentGraphsApart) {
    // The comparison the round trips rely on must see a lost share, an extra share and a
    // changed value.
    auto build = [](Graph& graph, bool share, double value) -> Object& {
        ClassObject& m1 = graph.AddClass("Mortgage", kLibrary);
        m1.Add("v", Of(PrimitiveType::Double), Value::Double(value));
        // Always created, but reached from the root just when share is false. With a value of 1
        // for both, the shared and the separate graph hold the same numbers and differ only in
        // whether "a" and "b" are one object.
        ClassObject& m2 = graph.AddClass("Mortgage", kLibrary);
        m2.Add("v", Of(PrimitiveType::Double), Value::Double(1));
        const MemberType type = MemberType::Class("Mortgage", kLibrary);
        ClassObject& root = graph.AddClass("Pair", kLibrary);
        root.Add("a", type, Value::Reference(m1)).Add("b", type, Value::Reference(share ? m1 : m2));
        return root;
    };
    Graph shared, separate, changed, same;
    const Object& s = build(shared, true, 1);
    const Object& p = build(separate, false, 1);
    // Checked in both directions, since a comparison that matched objects one way would notice a
    // share that was split but miss one that was merged, or the reverse.
    EXPECT_FALSE(Graph::Equivalent(s, p));
    EXPECT_FALSE(Graph::Equivalent(p, s));
    EXPECT_FALSE(Graph::Equivalent(p, build(changed, false, 2)));
    // Two graphs built alike share no addresses, so equivalence has to rest on shape and values.
    // This also guards against a comparison that rejects everything and would pass the three
    // checks above.
    EXPECT_TRUE(Graph::Equivalent(p, build(same, false, 1)));
}

}  // namespace
}  // namespace velmor::nrbf
