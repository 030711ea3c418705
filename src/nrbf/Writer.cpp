#include "nrbf/Writer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "nrbf/ArrayObject.h"
#include "nrbf/ClassObject.h"
#include "nrbf/Graph.h"
#include "nrbf/RecordType.h"

namespace velmor::nrbf {

namespace {

constexpr auto kInt32Max = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

// Where a value is written, spelled only when it cannot be: "Player.name", "array element".
struct Where {
    std::string_view owner;
    std::string_view member;

    std::string Text() const {
        std::string text(owner);
        if (!member.empty()) {
            text += ".";
            text += member;
        }
        return text;
    }
};

[[noreturn]] void Refuse(const Where& where, std::string_view what) {
    std::string message = where.Text();
    message += ": ";
    message += what;
    throw std::invalid_argument(message);
}

// Arrays whose elements are arrays are jagged to the format.
bool IsArrayType(const MemberType& type) {
    switch (type.binaryType) {
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
        case BinaryType::PrimitiveArray:
            return true;
        case BinaryType::SystemClass:
        case BinaryType::Class:
            return type.className.ends_with("[]");
        default:
            return false;
    }
}

// Whether the array has the element type an array-typed member names.
bool ArrayFits(const MemberType& memberType, const ArrayObject& array) {
    const MemberType& element = array.ElementType();
    switch (memberType.binaryType) {
        case BinaryType::ObjectArray:
            return element.binaryType == BinaryType::Object;
        case BinaryType::StringArray:
            return element.binaryType == BinaryType::String;
        default:
            return element == MemberType::Primitive(memberType.primitiveType);
    }
}

class StreamWriter {
  public:
    // `objects` and `bytes` are what the graph is expected to hold and to take: room is
    // made for them at once rather than grown into.
    StreamWriter(std::size_t objects, std::size_t bytes) {
        ids_.reserve(objects);
        queue_.reserve(objects);
        bytes_.resize(bytes);
    }

    std::string Run(const Object& root) {
        U8(RecordType::SerializedStreamHeader);
        I32(IdOf(root));  // the root id: 1
        I32(-1);          // the header id, unused in a file
        I32(1);           // major version
        I32(0);           // minor version
        // The queue grows while it is walked: an index, not an iterator.
        for (std::size_t next = 0; next < queue_.size(); ++next) {
            const auto [object, id] = queue_[next];
            if (object->IsClass()) {
                WriteClass(object->AsClass(), id);
            } else {
                WriteArray(object->AsArray(), id);
            }
        }
        U8(RecordType::MessageEnd);
        bytes_.resize(size_);
        return std::move(bytes_);
    }

  private:
    // Room for `count` more bytes after the written ones, the buffer doubling when short.
    char* Room(std::size_t count) {
        if (bytes_.size() - size_ < count) {
            bytes_.resize(std::max(bytes_.size() * 2, size_ + count));
        }
        char* at = bytes_.data() + size_;
        size_ += count;
        return at;
    }
    void Append(const char* data, std::size_t count) {
        if (count != 0) {
            std::memcpy(Room(count), data, count);
        }
    }
    void U8(std::uint8_t value) { *Room(1) = static_cast<char>(value); }
    void U8(RecordType type) { U8(static_cast<std::uint8_t>(type)); }
    // The low `size` bytes of the value, least significant first, appended at once.
    void Le(std::uint64_t value, std::size_t size) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(Room(size), &value, size);
        } else {
            char* at = Room(size);
            for (std::size_t i = 0; i < size; ++i) {
                at[i] = static_cast<char>(static_cast<std::uint8_t>(value >> (8 * i)));
            }
        }
    }
    void I32(std::int32_t value) { Le(static_cast<std::uint32_t>(value), 4); }
    void Count(std::size_t count, std::string_view what) {
        if (count > kInt32Max) {
            Refuse({what, {}}, "more than the format's 2147483647");
        }
        I32(static_cast<std::int32_t>(count));
    }

    // A length-prefixed string: its UTF-8 byte count as a 7-bit variable-length number.
    void Text(std::string_view text) {
        if (text.size() > kInt32Max) {
            Refuse({"string", {}}, "longer than 2147483647 bytes");
        }
        std::size_t length = text.size();
        while (length >= 0x80) {
            U8(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<std::uint8_t>(length));
        Append(text.data(), text.size());
    }

    std::int32_t NewId() {
        if (nextId_ == std::numeric_limits<std::int32_t>::max()) {
            Refuse({"graph", {}}, "more ids than the format's 2147483647");
        }
        return nextId_++;
    }

    // The object's id, given when first met; a newly met object is queued to be written.
    std::int32_t IdOf(const Object& object) {
        auto [it, added] = ids_.try_emplace(&object, 0);
        if (added) {
            it->second = NewId();
            queue_.emplace_back(&object, it->second);
        }
        return it->second;
    }

    std::int32_t LibraryId(const std::string& library) {
        auto it = libraries_.find(library);
        if (it != libraries_.end()) {
            return it->second;
        }
        const std::int32_t id = NewId();
        libraries_.emplace(library, id);
        U8(RecordType::BinaryLibrary);
        I32(id);
        Text(library);
        return id;
    }

    void NeedLibraryOf(const MemberType& type, const Where& where) {
        if (type.binaryType == BinaryType::Class) {
            if (type.library.empty()) {
                std::string what = "the class type ";
                what += type.className;
                what += " needs its library";
                Refuse(where, what);
            }
            LibraryId(type.library);
        }
    }

    void TypeInfo(const MemberType& type) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                U8(static_cast<std::uint8_t>(type.primitiveType));
                break;
            case BinaryType::SystemClass:
                Text(type.className);
                break;
            case BinaryType::Class:
                Text(type.className);
                I32(LibraryId(type.library));
                break;
            default:
                break;
        }
    }

    // What makes two objects one class to the format: class name, library, and each
    // member's name and type, every part length-prefixed so no two layouts spell alike.
    static std::string LayoutKey(const ClassLayout& layout) {
        std::string key;
        auto part = [&key](std::string_view text) {
            key += std::to_string(text.size());
            key += ':';
            key += text;
        };
        part(layout.name);
        part(layout.library);
        for (std::size_t i = 0; i < layout.Count(); ++i) {
            const MemberType& type = layout.types[i];
            part(layout.names[i]);
            key += static_cast<char>(type.binaryType);
            key += static_cast<char>(type.primitiveType);
            part(type.className);
            part(type.library);
        }
        return key;
    }

    // The id of the object whose record describes the layout's class, or 0 when none has
    // been written yet. A layout met before is known by its address; another layout that
    // spells the same class is found by its key.
    // Objects of one layout mostly come in runs (a list's items), so the last one is kept.
    std::int32_t& DescribedBy(const ClassLayout& layout) {
        if (&layout == lastLayout_) {
            return *lastDescribed_;
        }
        auto [known, added] = layouts_.try_emplace(&layout, nullptr);
        if (added) {
            known->second = &classes_.try_emplace(LayoutKey(layout), 0).first->second;
        }
        lastLayout_ = &layout;
        lastDescribed_ = known->second;
        return *known->second;
    }

    void WriteClass(const ClassObject& object, std::int32_t id) {
        const ClassLayout& layout = object.Layout();
        const std::size_t count = layout.Count();
        std::int32_t& described = DescribedBy(layout);
        if (described != 0) {
            U8(RecordType::ClassWithId);
            I32(id);
            I32(described);
        } else {
            described = id;
            // Libraries first: none may appear inside the class record.
            if (!layout.IsSystemClass()) {
                LibraryId(layout.library);
            }
            for (std::size_t i = 0; i < count; ++i) {
                NeedLibraryOf(layout.types[i], {layout.name, layout.names[i]});
            }
            U8(layout.IsSystemClass() ? RecordType::SystemClassWithMembersAndTypes
                                      : RecordType::ClassWithMembersAndTypes);
            I32(id);
            Text(layout.name);
            Count(count, layout.name);
            for (const std::string& name : layout.names) {
                Text(name);
            }
            for (const MemberType& type : layout.types) {
                U8(static_cast<std::uint8_t>(type.binaryType));
            }
            for (const MemberType& type : layout.types) {
                TypeInfo(type);
            }
            if (!layout.IsSystemClass()) {
                I32(LibraryId(layout.library));
            }
        }
        const ValueList& values = object.Values();
        for (std::size_t i = 0; i < count; ++i) {
            WriteValue(layout.types[i], values[i], {layout.name, layout.names[i]});
        }
    }

    void WriteArray(const ArrayObject& array, std::int32_t id) {
        const MemberType& type = array.ElementType();
        const auto& elements = array.Elements();
        switch (type.binaryType) {
            case BinaryType::Primitive:
                U8(RecordType::ArraySinglePrimitive);
                I32(id);
                Count(elements.size(), "array");
                U8(static_cast<std::uint8_t>(type.primitiveType));
                for (const Value& element : elements) {
                    WriteValue(type, element, {"array element", {}});
                }
                return;
            case BinaryType::String:
                U8(RecordType::ArraySingleString);
                I32(id);
                Count(elements.size(), "array");
                break;
            case BinaryType::Object:
                U8(RecordType::ArraySingleObject);
                I32(id);
                Count(elements.size(), "array");
                break;
            default:
                NeedLibraryOf(type, {"array element type", {}});
                U8(RecordType::BinaryArray);
                I32(id);
                U8(static_cast<std::uint8_t>(IsArrayType(type) ? BinaryArrayType::Jagged
                                                               : BinaryArrayType::Single));
                I32(1);  // rank
                Count(elements.size(), "array");
                U8(static_cast<std::uint8_t>(type.binaryType));
                TypeInfo(type);
                break;
        }
        for (std::size_t i = 0; i < elements.size();) {
            if (!elements[i].IsNull()) {
                WriteValue(type, elements[i], {"array element", {}});
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < elements.size() && elements[end].IsNull()) {
                ++end;
            }
            const std::size_t run = end - i;
            if (run == 1) {
                U8(RecordType::ObjectNull);
            } else if (run <= 0xFF) {
                U8(RecordType::ObjectNullMultiple256);
                U8(static_cast<std::uint8_t>(run));
            } else {
                U8(RecordType::ObjectNullMultiple);
                Count(run, "null run");
            }
            i = end;
        }
    }

    void WritePrimitive(PrimitiveType type, const Value& value, const Where& where) {
        const std::uint64_t bits = value.Bits();
        switch (type) {
            case PrimitiveType::Boolean:
                U8(value.AsBoolean() ? 1 : 0);
                break;
            case PrimitiveType::Byte:
            case PrimitiveType::SByte:
                Le(bits, 1);
                break;
            case PrimitiveType::Int16:
            case PrimitiveType::UInt16:
                Le(bits, 2);
                break;
            case PrimitiveType::Int32:
            case PrimitiveType::UInt32:
            case PrimitiveType::Single:
                Le(bits, 4);
                break;
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::Double:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                Le(bits, 8);
                break;
            case PrimitiveType::Decimal:
                Text(value.AsDecimal());
                break;
            case PrimitiveType::Char: {
                // One UTF-16 unit as UTF-8: one to three bytes.
                const auto unit = static_cast<std::uint32_t>(bits);
                if (unit < 0x80) {
                    U8(static_cast<std::uint8_t>(unit));
                } else if (unit < 0x800) {
                    U8(static_cast<std::uint8_t>(0xC0 | (unit >> 6)));
                    U8(static_cast<std::uint8_t>(0x80 | (unit & 0x3F)));
                } else if (unit >= 0xD800 && unit <= 0xDFFF) {
                    Refuse(where, "a Char that is half of a surrogate pair has no UTF-8 form");
                } else {
                    U8(static_cast<std::uint8_t>(0xE0 | (unit >> 12)));
                    U8(static_cast<std::uint8_t>(0x80 | ((unit >> 6) & 0x3F)));
                    U8(static_cast<std::uint8_t>(0x80 | (unit & 0x3F)));
                }
                break;
            }
        }
    }

    void WriteString(const Value& value) {
        U8(RecordType::BinaryObjectString);
        I32(NewId());
        Text(value.AsString());
    }

    [[noreturn]] void Mismatch(const MemberType& type, const Value& value, const Where& where) {
        std::string what = "a value of type ";
        what += type.Describe();
        what += " cannot be ";
        what += value.Describe();
        Refuse(where, what);
    }

    void WriteValue(const MemberType& type, const Value& value, const Where& where) {
        if (type.binaryType == BinaryType::Primitive) {
            if (!value.Is(type.primitiveType)) {
                Mismatch(type, value, where);
            }
            WritePrimitive(type.primitiveType, value, where);
            return;
        }
        if (value.IsNull()) {
            U8(RecordType::ObjectNull);
            return;
        }
        const bool object = type.binaryType == BinaryType::Object;
        if (value.IsString() && (object || type.binaryType == BinaryType::String)) {
            WriteString(value);
            return;
        }
        if (value.IsPrimitive() && object) {
            U8(RecordType::MemberPrimitiveTyped);
            U8(static_cast<std::uint8_t>(value.Primitive()));
            WritePrimitive(value.Primitive(), value, where);
            return;
        }
        if (value.IsObject() && type.binaryType != BinaryType::String) {
            const Object& target = value.AsObject();
            const bool arrayMember = type.binaryType == BinaryType::ObjectArray ||
                                     type.binaryType == BinaryType::StringArray ||
                                     type.binaryType == BinaryType::PrimitiveArray;
            if (arrayMember && (!target.IsArray() || !ArrayFits(type, target.AsArray()))) {
                std::string what = "a member of type ";
                what += type.Describe();
                what += " must hold an array of that element type";
                Refuse(where, what);
            }
            U8(RecordType::MemberReference);
            I32(IdOf(target));
            return;
        }
        Mismatch(type, value, where);
    }

    // The bytes written are the first size_ of bytes_; the rest is room.
    std::string bytes_;
    std::size_t size_ = 0;
    std::int32_t nextId_ = 1;
    std::unordered_map<const Object*, std::int32_t> ids_;
    // The objects met, with their ids, in the order they are written.
    std::vector<std::pair<const Object*, std::int32_t>> queue_;
    std::unordered_map<std::string, std::int32_t> libraries_;
    // The id of the first object of each layout, which later ones refer to (0 until it is
    // written), by the layout's key; and the entry of each layout met, by its address.
    // Map nodes keep their addresses, and the layouts live as long as the graph.
    std::unordered_map<std::string, std::int32_t> classes_;
    std::unordered_map<const ClassLayout*, std::int32_t*> layouts_;
    const ClassLayout* lastLayout_ = nullptr;
    std::int32_t* lastDescribed_ = nullptr;
};

}  // namespace

std::string Writer::Write(const Object& root) {
    return StreamWriter(0, 256).Run(root);
}

std::string Writer::Write(const Graph& graph) {
    if (graph.Root() == nullptr) {
        throw std::invalid_argument("graph: no root to write from");
    }
    // A value takes far more room in the graph than in the file (a few bytes for most): a
    // game's file comes to about a ninth of its graph's memory, so an eighth is room enough
    // for it, and a file that needs more grows.
    return StreamWriter(graph.ObjectCount(), graph.MemoryUsed() / 8 + 4096).Run(*graph.Root());
}

}  // namespace velmor::nrbf
