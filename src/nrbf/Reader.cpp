/*
 * Turns the bytes of a serialized object stream into a Graph in one forward pass, throwing
 * FormatError when a rule of the format or a limit is broken. A cursor hands out bounds-checked
 * numbers and text, and a record loop on top of it reads libraries, strings and objects. Objects
 * still being filled wait on an explicit stack instead of in recursive calls, so deep nesting
 * cannot exhaust the call stack. Objects and strings are registered by id as they appear, and
 * member references are settled after the message end, since they may point forward.
 */
#include "nrbf/Reader.h"

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "nrbf/FormatError.h"
#include "nrbf/RecordType.h"

namespace velmor::nrbf {

namespace {

void Append(std::string& text, std::string_view part) {
    text += part;
}
// A plain char is an integral type too and is spelled as its code, so a single character has to be
// passed as a string: '.' would come out as 46.
template <std::integral Number>
void Append(std::string& text, Number number) {
    text += std::to_string(number);
}

// A message from its parts, numbers spelled in decimal.
template <typename... Parts>
std::string Cat(const Parts&... parts) {
    std::string text;
    (Append(text, parts), ...);
    return text;
}

// The bytes and a cursor; every read checks that the bytes are there.
class Input {
  public:
    explicit Input(std::string_view bytes) : bytes_(bytes) {}

    std::size_t Pos() const { return pos_; }
    // The position never passes the end, as each read checks before it advances, so this
    // subtraction cannot wrap.
    std::size_t Left() const { return bytes_.size() - pos_; }

    [[noreturn]] void Fail(const std::string& message, std::size_t at) const {
        throw FormatError(message, at);
    }

    void Need(std::size_t count, const char* what) const {
        // Comparing with what is left, rather than adding the count to the position, keeps a huge
        // count from overflowing.
        if (Left() < count) [[unlikely]] {
            EndsInside(what);
        }
    }
    // Kept out of line, so that the checks of every read stay small enough to inline.
    [[noreturn, gnu::cold, gnu::noinline]] void EndsInside(const char* what) const {
        std::string message = "the stream ends inside ";
        message += what;
        Fail(message, pos_);
    }

    // A little-endian whole number of Size bytes: on a little-endian machine a plain copy.
    template <int Size>
    std::uint64_t Le(const char* what) {
        Need(Size, what);
        // Starts at zero because a copy of fewer than eight bytes fills only the low end: the two
        // bytes 34 12 give 0x1234.
        std::uint64_t value = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&value, bytes_.data() + pos_, Size);
            pos_ += Size;
        } else {
            for (int i = 0; i < Size; ++i) {
                value |= std::uint64_t{static_cast<unsigned char>(bytes_[pos_++])} << (8 * i);
            }
        }
        return value;
    }
    std::uint8_t U8(const char* what) { return static_cast<std::uint8_t>(Le<1>(what)); }
    std::int32_t I32(const char* what) {
        // Narrowing to 32 unsigned bits first lets the top bit become the sign: FF FF FF FF is -1,
        // not 4294967295.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(Le<4>(what)));
    }

    // A count or length: 0 or more.
    std::size_t Count(const char* what) {
        // Kept from before the read, so that the message points at the count itself and not past
        // it.
        const std::size_t at = pos_;
        const std::int32_t count = I32(what);
        if (count < 0) {
            std::string message = "a negative ";
            message += what;
            message += " (";
            message += std::to_string(count);
            message += ")";
            Fail(message, at);
        }
        return static_cast<std::size_t>(count);
    }

    // A length-prefixed string: a 7-bit variable-length byte count of at most five bytes
    // and 2^31 - 1, then that many bytes.
    std::string Text(const char* what) {
        const std::size_t at = pos_;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t byte = U8(what);
            // Four bytes give 28 bits, so the fifth may add only three more. A value over 7 there
            // would either pass 2^31 - 1 or carry the bit that announces a sixth byte.
            if (i == 4 && byte > 0x07) {
                std::string message = "the length of ";
                message += what;
                message += " is over 2147483647 or longer than five bytes";
                Fail(message, at);
            }
            // Each byte brings seven bits, lowest first, and its top bit says that another
            // follows: AC 02 is 44 + (2 << 7) = 300.
            length |= std::uint32_t{byte & 0x7Fu} << (7 * i);
            if ((byte & 0x80) == 0) {
                break;
            }
        }
        // Checked before the string is made, so that a false length cannot ask for up to 2 GB of
        // memory. A length of zero passes and gives an empty text.
        if (length > Left()) {
            std::string message = "";
            message += what;
            message += " of ";
            message += std::to_string(length);
            message += " bytes, but only ";
            message += std::to_string(Left());
            message += " are left";
            Fail(message, at);
        }
        std::string text(bytes_.substr(pos_, length));
        pos_ += length;
        return text;
    }

  private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// A class description, kept under the id of the object that carried it, for the objects
// of the same class that follow as class-with-id; all of them share its layout.
struct Description {
    std::shared_ptr<const ClassLayout> layout;
    std::size_t text;  // the bytes of text each object of the class is charged
};

// An object whose members or elements are still to be read.
struct Frame {
    Object* object;
    std::size_t next;   // the member or element read next
    std::size_t count;  // members or declared elements
};

// A member reference, resolved once every object is read.
struct Fixup {
    Object* owner;
    std::size_t index;
    std::int32_t id;
    const MemberType* slot;  // the member's or the elements' declared type
    // Where the reference record started, for a message given long after the cursor has moved on.
    std::size_t at;
};

// Whether an object may stand where a value of the type is declared: an array-typed member
// holds an array of that element type, a member of any other type any object.
bool Fits(const MemberType& slot, const Object& object) {
    BinaryType element;
    switch (slot.binaryType) {
        case BinaryType::ObjectArray:
            element = BinaryType::Object;
            break;
        case BinaryType::StringArray:
            element = BinaryType::String;
            break;
        case BinaryType::PrimitiveArray:
            return object.IsArray() &&
                   object.AsArray().ElementType() == MemberType::Primitive(slot.primitiveType);
        // Class names are not compared, as the object may be of a subclass and the stream does not
        // tell what a class derives from. A String slot also ends up here, so the callers refuse
        // objects for it themselves.
        default:
            return true;
    }
    // Comparing the kind of element is enough here, as Object and String carry no further type
    // information.
    return object.IsArray() && object.AsArray().ElementType().binaryType == element;
}

// The fewest bytes a stored value of the type can take, used to refuse an array length that the
// rest of the stream could not hold. A lower bound will do, since each element is checked again as
// it is read.
std::size_t MinimumSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 1;  // Boolean, Byte, SByte; a Char or a Decimal takes one byte or more
    }
}

// Accepts an optional minus, at least one digit, and then optionally a point with at least one
// digit after it, up to the very end of the text. So "-12.50" and "007" pass, while "", "-", ".5",
// "5.", "+1" and "1e3" do not. Neither size nor precision is limited here.
bool IsDecimalText(const std::string& text) {
    std::size_t i = text.starts_with('-') ? 1 : 0;
    const std::size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
    }
    if (i == digits) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
        }
        if (i == fraction) {
            return false;
        }
    }
    return i == text.size();
}

// Holds the state of one read. Run moves the graph out at its end, so an instance serves a single
// stream. The stack and the fixups hold plain addresses of objects, which stay valid because the
// graph does not move an object once it is made.
class StreamReader {
  public:
    StreamReader(std::string_view bytes, const Reader::Limits& limits)
        : in_(bytes), limits_(limits) {
        // The size is tested before a single byte is read; a stream of exactly maxBytes is
        // accepted.
        if (bytes.size() > limits.maxBytes) {
            std::string message = "the stream is larger than ";
            message += std::to_string(limits.maxBytes);
            message += " bytes";
            in_.Fail(message, 0);
        }
    }

    Graph Run() {
        const std::int32_t rootId = ReadHeader();
        for (;;) {
            // Open objects come first: the values of their members follow in the stream in order,
            // so a record is read at this level only when nothing is left to fill. A message end
            // in the middle of an object therefore reaches Step, which refuses it.
            if (!stack_.empty()) {
                Step();
                continue;
            }
            const std::size_t at = in_.Pos();
            const RecordType type = ReadRecordType();
            if (type == RecordType::MessageEnd) {
                break;
            }
            switch (type) {
                case RecordType::BinaryLibrary:
                    ReadLibrary(at);
                    break;
                case RecordType::BinaryObjectString:
                    ReadString(at);
                    break;
                default:
                    if (!IsObjectRecord(type)) {
                        Unexpected(type, "where a record of its own is expected", at);
                    }
                    ReadObject(type, at);
                    break;
            }
        }
        if (in_.Left() > 0) {
            in_.Fail("bytes after the message end", in_.Pos());
        }
        // References are settled only now, when each object and string they may name has been
        // registered. The root is looked up among the objects alone, so a root id that names a
        // string is refused.
        Resolve();
        auto root = objects_.find(rootId);
        if (root == objects_.end()) {
            // Offset 1 is where the root id stands, right after the header's record type byte.
            in_.Fail(Cat("the root id ", rootId, " names no object"), 1);
        }
        graph_.SetRoot(*root->second);
        return std::move(graph_);
    }

  private:
    [[noreturn]] void Unexpected(RecordType type, const char* where, std::size_t at) const {
        std::string message = "record type ";
        message += std::to_string(static_cast<int>(type));
        message += " ";
        message += where;
        in_.Fail(message, at);
    }

    std::int32_t ReadHeader() {
        // Empty input is tested first, so that it too is reported as no object stream rather than
        // as one that ends inside the header.
        if (in_.Left() == 0 ||
            in_.U8("the header") != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            in_.Fail("not a binary object stream: it does not start with a header", 0);
        }
        const std::int32_t rootId = in_.I32("the header");
        in_.I32("the header");  // the header id, of no use in a file
        const std::size_t at = in_.Pos();
        const std::int32_t major = in_.I32("the header");
        const std::int32_t minor = in_.I32("the header");
        if (major != 1 || minor != 0) {
            in_.Fail(Cat("format version ", major, ".", minor, " is not 1.0"), at);
        }
        return rootId;
    }

    RecordType ReadRecordType() {
        const std::size_t at = in_.Pos();
        const std::uint8_t type = in_.U8("a record");
        // Tested apart from the range check below, because both numbers lie above the last known
        // type and would otherwise be reported as unknown.
        if (type == 21 || type == 22) {
            in_.Fail("a remote-call record has no place in a file", at);
        }
        if (type > static_cast<std::uint8_t>(RecordType::ArraySingleString)) {
            in_.Fail(Cat("unknown record type ", type), at);
        }
        return static_cast<RecordType>(type);
    }

    // The records that open an object, whether they stand on their own or in place of a member's
    // value. Strings are not among them: both callers handle those before asking.
    static bool IsObjectRecord(RecordType type) {
        switch (type) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return true;
            default:
                return false;
        }
    }

    // Budgets: checked before the memory they stand for is taken.
    void ChargeObject(std::size_t at) {
        // Strings count against this limit as well, since ReadString charges one object for each
        // string record.
        if (++objectCount_ > limits_.maxObjects) {
            in_.Fail(Cat("more than ", limits_.maxObjects, " objects"), at);
        }
    }
    void ChargeValues(std::size_t count, std::size_t at) {
        // The amount already used never exceeds the limit, so the subtraction cannot wrap, whereas
        // adding first could overflow. With a limit of 100 and 90 used, 10 more pass and 11 fail.
        if (count > limits_.maxValues - valueCount_) {
            in_.Fail(Cat("more than ", limits_.maxValues, " members and elements"), at);
        }
        valueCount_ += count;
    }
    void ChargeText(std::size_t bytes, std::size_t at) {
        if (bytes > limits_.maxTextBytes - textBytes_) {
            in_.Fail(Cat("more than ", limits_.maxTextBytes, " bytes of text"), at);
        }
        textBytes_ += bytes;
    }

    void ClaimId(std::int32_t id, std::size_t at) {
        // Objects and strings share one set of ids, while libraries have a map of their own and
        // may repeat a number. This only tests the id, and it has to run before the caller
        // registers it, because emplace would silently keep the older entry.
        if (objects_.contains(id) || strings_.contains(id)) {
            in_.Fail(Cat("id ", id, " is defined twice"), at);
        }
    }

    void ReadLibrary(std::size_t at) {
        const std::int32_t id = in_.I32("a library");
        std::string name = in_.Text("a library name");
        if (!libraries_.try_emplace(id, std::move(name)).second) {
            in_.Fail(Cat("library id ", id, " is defined twice"), at);
        }
    }

    const std::string& Library(std::size_t at) {
        const std::int32_t id = in_.I32("a library id");
        // Libraries are looked up at once, unlike member references, so one must be stored before
        // the first class or type that names it.
        auto it = libraries_.find(id);
        if (it == libraries_.end()) {
            in_.Fail(Cat("library id ", id, " is used before it is defined"), at);
        }
        return it->second;
    }

    // A string record after its type: registered under its id, its text returned.
    const std::string& ReadString(std::size_t at) {
        const std::int32_t id = in_.I32("a string");
        std::string text = in_.Text("a string");
        ClaimId(id, at);
        ChargeObject(at);
        ChargeText(text.size(), at);
        // The returned reference stays valid while further strings are added, as the nodes of a
        // map do not move.
        return strings_.emplace(id, std::move(text)).first->second;
    }

    PrimitiveType ReadPrimitiveType() {
        const std::size_t at = in_.Pos();
        const std::uint8_t type = in_.U8("a primitive type");
        // Past this test the cast yields a named enumerator: 0, 4 and whatever lies above 16 are
        // refused, null and string (17 and 18) included.
        if (type == 0 || type == 4 || type > static_cast<std::uint8_t>(PrimitiveType::UInt64)) {
            in_.Fail(Cat("primitive type ", type, " is not a type a value can have"), at);
        }
        return static_cast<PrimitiveType>(type);
    }

    // Decodes one UTF-8 sequence of one to three bytes into a single UTF-16 unit: for E2 82 AC the
    // unit goes from 0x2 to 0x82 to 0x20AC. A character that needs four bytes takes two units and
    // so cannot be a Char.
    Value ReadChar() {
        const std::size_t at = in_.Pos();
        const std::uint8_t lead = in_.U8("a Char");
        std::uint32_t unit = lead;
        int more = 0;
        // C0 and C1 are left out of the range because they could only begin an overlong form of an
        // ASCII character. They fall to the last branch, along with stray continuation bytes and
        // leads from F0 up.
        if (lead >= 0xC2 && lead <= 0xDF) {
            unit = lead & 0x1Fu;
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            unit = lead & 0x0Fu;
            more = 2;
        } else if (lead >= 0x80) {
            in_.Fail("a Char that is not the UTF-8 of one UTF-16 unit", at);
        }
        for (int i = 0; i < more; ++i) {
            const std::uint8_t next = in_.U8("a Char");
            if ((next & 0xC0) != 0x80) {
                in_.Fail("a Char that is not the UTF-8 of one UTF-16 unit", at);
            }
            unit = (unit << 6) | (next & 0x3Fu);
        }
        // Three bytes for a unit below 0x800 are an overlong form, and a surrogate has no UTF-8
        // form of its own. Overlong two-byte forms were already stopped by their lead byte.
        if ((more == 2 && unit < 0x800) || (unit >= 0xD800 && unit <= 0xDFFF)) {
            in_.Fail("a Char that is not the UTF-8 of one UTF-16 unit", at);
        }
        return Value::Char(static_cast<char16_t>(unit));
    }

    Value ReadPrimitive(PrimitiveType type) {
        const char* what = PrimitiveTypeName(type);
        switch (type) {
            case PrimitiveType::Boolean:
                // Any byte other than zero counts as true.
                return Value::Boolean(in_.U8(what) != 0);
            case PrimitiveType::Byte:
                return Value::Byte(in_.U8(what));
            case PrimitiveType::SByte:
                return Value::SByte(static_cast<std::int8_t>(in_.U8(what)));
            case PrimitiveType::Char:
                return ReadChar();
            case PrimitiveType::Int16:
                return Value::Int16(static_cast<std::int16_t>(in_.Le<2>(what)));
            case PrimitiveType::UInt16:
                return Value::UInt16(static_cast<std::uint16_t>(in_.Le<2>(what)));
            case PrimitiveType::Int32:
                return Value::Int32(in_.I32(what));
            case PrimitiveType::UInt32:
                return Value::UInt32(static_cast<std::uint32_t>(in_.Le<4>(what)));
            case PrimitiveType::Single:
                // The stored bits are the number itself and are reinterpreted, not converted:
                // 0x3F800000 is 1.0, where a cast would give 1065353216.0.
                return Value::Single(
                    std::bit_cast<float>(static_cast<std::uint32_t>(in_.Le<4>(what))));
            case PrimitiveType::Int64:
                return Value::Int64(static_cast<std::int64_t>(in_.Le<8>(what)));
            case PrimitiveType::UInt64:
                return Value::UInt64(in_.Le<8>(what));
            case PrimitiveType::Double:
                return Value::Double(std::bit_cast<double>(in_.Le<8>(what)));
            case PrimitiveType::TimeSpan:
                return Value::TimeSpan(static_cast<std::int64_t>(in_.Le<8>(what)));
            case PrimitiveType::DateTime:
                return Value::DateTime(in_.Le<8>(what));
            case PrimitiveType::Decimal: {
                const std::size_t at = in_.Pos();
                // Unlike the other primitives, a Decimal is stored as length-prefixed text, so its
                // form has to be checked before it becomes a value.
                std::string text = in_.Text("a Decimal");
                if (!IsDecimalText(text)) {
                    in_.Fail("a Decimal that is not a decimal number", at);
                }
                return Value::Decimal(std::move(text));
            }
        }
        return {};
    }

    // The additional type information of a member or element type.
    MemberType ReadType(BinaryType binary, std::size_t at) {
        // Four kinds carry something more: a primitive type byte, a class name, or a class name
        // with a library id. The other four take no bytes here and leave the cursor where it is.
        switch (binary) {
            case BinaryType::Primitive:
                return MemberType::Primitive(ReadPrimitiveType());
            case BinaryType::PrimitiveArray:
                return MemberType::PrimitiveArray(ReadPrimitiveType());
            case BinaryType::SystemClass:
                return MemberType::SystemClass(in_.Text("a class name"));
            case BinaryType::Class: {
                // Read in a statement of its own because the name precedes the library id in the
                // stream, and the arguments of one call may be evaluated in either order.
                std::string name = in_.Text("a class name");
                return MemberType::Class(std::move(name), Library(at));
            }
            case BinaryType::String:
                return MemberType::String();
            case BinaryType::Object:
                return MemberType::Object();
            case BinaryType::ObjectArray:
                return MemberType::ObjectArray();
            case BinaryType::StringArray:
                return MemberType::StringArray();
        }
        return {};
    }

    BinaryType ReadBinaryType() {
        const std::size_t at = in_.Pos();
        const std::uint8_t type = in_.U8("a member type");
        if (type > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            in_.Fail(Cat("member type ", type, " is not a member type"), at);
        }
        return static_cast<BinaryType>(type);
    }

    // A class record after its type: its description (kept for class-with-id), then the
    // object, whose members are read next.
    Object* ReadClass(RecordType record, std::size_t at) {
        std::int32_t id = 0;
        const Description* description = nullptr;
        if (record == RecordType::ClassWithId) {
            id = in_.I32("a class-with-id");
            const std::int32_t metadataId = in_.I32("a class-with-id");
            // The id names an earlier object whose record carried the description. An object that
            // itself came as class-with-id adds no entry here, so its id cannot serve as a
            // metadata id.
            auto it = layouts_.find(metadataId);
            if (it == layouts_.end()) {
                in_.Fail(Cat("class-with-id ", id, " refers to ", metadataId,
                             ", which is no class description read so far"),
                         at);
            }
            description = &it->second;
        } else {
            auto read = std::make_shared<ClassLayout>();
            id = in_.I32("a class");
            read->name = in_.Text("a class name");
            const std::size_t countAt = in_.Pos();
            const std::size_t count = in_.Count("member count");
            // Each member takes at least a byte for its name: no more can be in the stream.
            if (count > in_.Left()) {
                in_.Fail(Cat("a member count of ", count, " with fewer bytes left"), countAt);
            }
            read->names.reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                read->names.push_back(in_.Text("a member name"));
            }
            const bool typed = record == RecordType::SystemClassWithMembersAndTypes ||
                               record == RecordType::ClassWithMembersAndTypes;
            if (typed) {
                // One byte for each member comes first, so this settles that all of them are there
                // before the vector takes memory.
                in_.Need(count, "the member types");
                std::vector<BinaryType> binary;
                binary.reserve(count);
                // The type bytes stand together ahead of their additional information, so they are
                // gathered first and the details read in a second pass. An Int32 member followed
                // by a Class member is stored as 0, 4, then 8 for Int32, then the class name and
                // library id.
                for (std::size_t i = 0; i < count; ++i) {
                    binary.push_back(ReadBinaryType());
                }
                read->types.reserve(count);
                for (BinaryType type : binary) {
                    read->types.push_back(ReadType(type, in_.Pos()));
                }
            } else {
                // Without types every member is read as an Object: its record says what it is.
                read->types.assign(count, MemberType::Object());
            }
            // The library id closes the record, after the names and types. System class records
            // carry none, and their library stays empty.
            if (record == RecordType::ClassWithMembers ||
                record == RecordType::ClassWithMembersAndTypes) {
                read->library = Library(in_.Pos());
            }
            ClaimId(id, at);
            // Each object of the class is charged its description's text, as if it held
            // the names and types itself.
            std::size_t text = read->name.size() + read->library.size();
            // A class Player of library Game with the members name, a String, and money, a Double,
            // comes to 6 + 4 + 4 + 5 = 19 bytes, charged again for each object.
            for (std::size_t i = 0; i < count; ++i) {
                text += read->names[i].size() + read->types[i].className.size() +
                        read->types[i].library.size();
            }
            // The sum has to be finished by now, as the layout is moved into the map here and read
            // no longer points to it.
            auto [it, added] = layouts_.try_emplace(id, Description{std::move(read), text});
            if (!added) {
                in_.Fail(Cat("id ", id, " is defined twice"), at);
            }
            description = &it->second;
        }
        ClaimId(id, at);
        // The charges come before AddClass, so an object over a limit is refused before the graph
        // takes memory for it. A class-with-id record is short yet makes an object with a full set
        // of members, so it pays for values and text like the first of its class.
        ChargeObject(at);
        const std::size_t count = description->layout->Count();
        ChargeValues(count, at);
        ChargeText(description->text, at);
        ClassObject& object = graph_.AddClass(description->layout);
        return Register(id, object, count);
    }

    Object* ReadArray(RecordType record, std::size_t at) {
        const std::int32_t id = in_.I32("an array");
        MemberType element;
        std::size_t length = 0;
        if (record == RecordType::BinaryArray) {
            const std::size_t shapeAt = in_.Pos();
            const std::uint8_t shape = in_.U8("an array");
            if (shape > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
                in_.Fail(Cat("array shape ", shape, " is not an array shape"), shapeAt);
            }
            const std::size_t rankAt = in_.Pos();
            const std::int32_t rank = in_.I32("an array");
            // Tested before the length is read, because a record of higher rank holds one length
            // for each dimension; with rank 1 exactly one follows.
            if (rank != 1) {
                in_.Fail(Cat("an array of rank ", rank, ": only single-dimension arrays"), rankAt);
            }
            length = in_.Count("array length");
            const auto offsetShape = static_cast<BinaryArrayType>(shape);
            // The offset shapes store a lower bound after the length. It has to be read even
            // though only 0 is accepted, or the element type would be taken from the wrong place.
            if (offsetShape == BinaryArrayType::SingleOffset ||
                offsetShape == BinaryArrayType::JaggedOffset ||
                offsetShape == BinaryArrayType::RectangularOffset) {
                const std::size_t boundAt = in_.Pos();
                const std::int32_t bound = in_.I32("an array");
                if (bound != 0) {
                    in_.Fail(Cat("an array with a lower bound of ", bound, ", not 0"), boundAt);
                }
            }
            const BinaryType binary = ReadBinaryType();
            element = ReadType(binary, in_.Pos());
        } else {
            length = in_.Count("array length");
            if (record == RecordType::ArraySinglePrimitive) {
                element = MemberType::Primitive(ReadPrimitiveType());
            } else {
                element = record == RecordType::ArraySingleString ? MemberType::String()
                                                                  : MemberType::Object();
            }
        }
        // Primitive elements are stored inline, without records, so each takes bytes.
        const bool primitive = element.binaryType == BinaryType::Primitive;
        // Dividing what is left avoids a product that could overflow: with 40 bytes left, an array
        // of 10 Int32 values passes and one of 11 does not.
        if (primitive && length > in_.Left() / MinimumSize(element.primitiveType)) {
            in_.Fail(Cat("an array of ", length, " ", PrimitiveTypeName(element.primitiveType),
                         " with fewer bytes left"),
                     at);
        }
        ClaimId(id, at);
        ChargeObject(at);
        ChargeValues(length, at);
        ChargeText(element.className.size() + element.library.size(), at);
        if (primitive) {
            // Copied out before the next line moves from element.
            const PrimitiveType type = element.primitiveType;
            ArrayObject& array = graph_.AddArray(std::move(element));
            ValueList& elements = array.Elements();
            elements.reserve(length);
            for (std::size_t i = 0; i < length; ++i) {
                elements.push_back(ReadPrimitive(type));
            }
            // The elements are all read already, so nothing is pending and no frame is pushed.
            return Register(id, array, 0);
        }
        ArrayObject& array = graph_.AddArray(std::move(element));
        // The declared length is not trusted with memory: the elements grow as read.
        array.Elements().reserve(std::min(length, in_.Left()));
        return Register(id, array, length);
    }

    Object* ReadObject(RecordType record, std::size_t at) {
        if (record == RecordType::BinaryArray || record == RecordType::ArraySinglePrimitive ||
            record == RecordType::ArraySingleObject || record == RecordType::ArraySingleString) {
            return ReadArray(record, at);
        }
        return ReadClass(record, at);
    }

    // The object under its id, queued for its members or elements when it has any.
    Object* Register(std::int32_t id, Object& object, std::size_t pending) {
        objects_.emplace(id, &object);
        // An empty array or a class without members is complete at once, so it gets no frame.
        if (pending > 0) {
            stack_.push_back(Frame{&object, 0, pending});
        }
        return &object;
    }

    void Set(Object& owner, std::size_t index, Value value) {
        // The slot must exist already: a class object has all its values from the start, while for
        // an array Step appends the slot before anything is set in it.
        if (owner.IsClass()) {
            owner.AsClass().Values()[index] = std::move(value);
        } else {
            owner.AsArray().Elements()[index] = std::move(value);
        }
    }

    // Reads the next member or element of the object on top of the stack.
    void Step() {
        Frame& frame = stack_.back();
        // A finished frame is dropped on the step after its last value, by which time any object
        // nested in that value has been filled and popped from above it.
        if (frame.next == frame.count) {
            stack_.pop_back();
            return;
        }
        // The owner is taken out of the frame because reading a nested object pushes onto the
        // stack and may move the frames. For the same reason next is raised before the record is
        // read, and frame is not used after ReadObject.
        Object& owner = *frame.object;
        const std::size_t index = frame.next;
        ArrayObject* array = owner.IsArray() ? &owner.AsArray() : nullptr;
        const MemberType& type = array ? array->ElementType() : owner.AsClass().TypeOf(index);
        const BinaryType slot = type.binaryType;
        if (slot == BinaryType::Primitive) {
            // Only a class member: primitive arrays are read whole.
            Set(owner, index, ReadPrimitive(type.primitiveType));
            ++frame.next;
            return;
        }
        if (array) {
            // An appended null holds the slot. A null record then needs nothing more, and the
            // number of elements keeps step with the frame's next.
            array->Elements().emplace_back();
        }
        ++frame.next;
        const std::size_t remaining = frame.count - frame.next;

        std::size_t at = in_.Pos();
        RecordType record = ReadRecordType();
        // A library may be defined right before the object that needs it, even between two
        // members, and it takes up no slot of the owner.
        while (record == RecordType::BinaryLibrary) {
            ReadLibrary(at);
            at = in_.Pos();
            record = ReadRecordType();
        }
        switch (record) {
            case RecordType::ObjectNull:
                return;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                const std::size_t count = record == RecordType::ObjectNullMultiple
                                              ? in_.Count("null count")
                                              : in_.U8("a null run");
                if (!array) {
                    in_.Fail("a run of nulls among a class's members", at);
                }
                // One null already stands in the slot appended above, hence count - 1; zero is
                // refused first because it would wrap. With 10 elements declared and index 2 being
                // read, remaining is 7, so a run may be 1 to 8 long. A run of 5 grows the elements
                // from 3 to 7 and moves next to 7 as well.
                if (count == 0 || count - 1 > remaining) {
                    in_.Fail(Cat("a run of ", count, " nulls where ", remaining + 1,
                                 " elements are left"),
                             at);
                }
                array->Elements().resize(array->Elements().size() + count - 1);
                stack_.back().next += count - 1;
                return;
            }
            case RecordType::MemberReference: {
                const std::int32_t id = in_.I32("a member reference");
                // The slot stays null until Resolve fills it. The address of the declared type is
                // kept for the check made there, so that type has to outlive this step.
                fixups_.push_back(Fixup{&owner, index, id, &type, at});
                return;
            }
            case RecordType::BinaryObjectString:
                if (slot != BinaryType::String && slot != BinaryType::Object) {
                    in_.Fail(
                        Cat("a string where a value of type ", type.Describe(), " is expected"),
                        at);
                }
                Set(owner, index, Value::String(ReadString(at)));
                return;
            case RecordType::MemberPrimitiveTyped:
                // Only a slot declared as Object can hold a boxed primitive; a member of a
                // primitive type was read inline above, without a record.
                if (slot != BinaryType::Object) {
                    in_.Fail(Cat("a typed primitive where a value of type ", type.Describe(),
                                 " is expected"),
                             at);
                }
                Set(owner, index, ReadPrimitive(ReadPrimitiveType()));
                return;
            default:
                break;
        }
        if (!IsObjectRecord(record)) {
            Unexpected(record, "where a member's value is expected", at);
        }
        // Needed here because Fits accepts any object for a type that is not one of the three
        // array kinds.
        if (slot == BinaryType::String) {
            in_.Fail("an object where a string is expected", at);
        }
        // An object written in place of its reference; its own members come next.
        Object* object = ReadObject(record, at);
        // The new object's own members may still be unread, but its kind and element type are
        // known as soon as ReadObject returns, and the check needs no more than that.
        if (!Fits(type, *object)) {
            in_.Fail(Cat("an object that is no ", type.Describe()), at);
        }
        Set(owner, index, Value::Reference(*object));
    }

    void Resolve() {
        for (const Fixup& fixup : fixups_) {
            const BinaryType slot = fixup.slot->binaryType;
            // At most one of the two lookups can succeed, since ClaimId keeps an id from naming
            // both an object and a string. The same slot rules hold as for values written in
            // place.
            if (auto object = objects_.find(fixup.id); object != objects_.end()) {
                if (slot == BinaryType::String) {
                    in_.Fail(Cat("a reference to object ", fixup.id, " where a string is expected"),
                             fixup.at);
                }
                if (!Fits(*fixup.slot, *object->second)) {
                    in_.Fail(Cat("a reference to object ", fixup.id, ", which is no ",
                                 fixup.slot->Describe()),
                             fixup.at);
                }
                Set(*fixup.owner, fixup.index, Value::Reference(*object->second));
            } else if (auto string = strings_.find(fixup.id); string != strings_.end()) {
                if (slot != BinaryType::String && slot != BinaryType::Object) {
                    in_.Fail(
                        Cat("a reference to string ", fixup.id, " where an object is expected"),
                        fixup.at);
                }
                // Each reference is charged the whole text again: a string record of 1,000 bytes
                // with 50 references costs 51,000 bytes of the budget. This bounds what many short
                // references to one long string can add up to.
                ChargeText(string->second.size(), fixup.at);
                Set(*fixup.owner, fixup.index, Value::String(string->second));
            } else {
                in_.Fail(Cat("a reference to id ", fixup.id, ", which the stream never defines"),
                         fixup.at);
            }
        }
    }

    Input in_;
    Reader::Limits limits_;
    Graph graph_;
    // The maps' nodes, taken in blocks and given back all at once when reading ends.
    std::pmr::monotonic_buffer_resource nodes_;
    // Ordered maps: the ids are the stream's to choose, and no choice of them may make a
    // lookup slow, as colliding keys can in a hash table.
    std::pmr::unordered_map<std::int32_t, Object*> objects_{&nodes_};
    // The maps are declared after nodes_ so that they are destroyed before the memory their nodes
    // lie in.
    std::pmr::map<std::int32_t, std::string> strings_{&nodes_};
    std::pmr::map<std::int32_t, std::string> libraries_{&nodes_};
    std::pmr::map<std::int32_t, Description> layouts_{&nodes_};
    std::vector<Frame> stack_;
    // Kept in stream order, so that of several bad references the earliest is the one reported.
    std::vector<Fixup> fixups_;
    std::size_t objectCount_ = 0;
    std::size_t valueCount_ = 0;
    std::size_t textBytes_ = 0;
};

}  // namespace

Graph Reader::Read(std::string_view bytes) {
    return Read(bytes, Limits{});
}

Graph Reader::Read(std::string_view bytes, const Limits& limits) {
    // The reader lasts only for this expression: the graph is moved out to the caller, and the id
    // maps, stack and fixups go. When Run throws, the partly built graph is destroyed along with
    // them.
    return StreamReader(bytes, limits).Run();
}

}  // namespace velmor::nrbf
