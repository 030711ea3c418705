#include "nrbf/Graph.h"

#include <cstddef>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>

namespace velmor::nrbf {

// Memory handed out in order from blocks of one modest size and given back all at once.
// The blocks stay below the size the system allocator maps afresh for each request, so a
// graph made after another reuses the warm memory of the last one instead of faulting in
// new pages; a request too large for a block gets one of its own.
class Graph::Arena final : public std::pmr::memory_resource {
  public:
    Arena() = default;
    // With the first block of `bytes` taken at once.
    explicit Arena(std::size_t bytes) {
        if (bytes > 0) {
            next_ = NewBlock(bytes);
            left_ = bytes;
        }
    }

    std::size_t Used() const { return used_; }

  private:
    static constexpr std::size_t kBlock = std::size_t{32} << 10;

    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        used_ += bytes;
        void* at = next_;
        if (std::align(alignment, bytes, at, left_) != nullptr) {
            next_ = static_cast<std::byte*>(at) + bytes;
            left_ -= bytes;
            return at;
        }
        std::size_t size = bytes + alignment;
        if (size > kBlock / 4) {
            return Aligned(NewBlock(size), size, bytes, alignment);
        }
        next_ = NewBlock(kBlock);
        left_ = kBlock;
        at = Aligned(next_, left_, bytes, alignment);
        next_ = static_cast<std::byte*>(at) + bytes;
        left_ -= bytes;
        return at;
    }
    // Nothing goes back before the graph does.
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    std::byte* NewBlock(std::size_t size) {
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
        return blocks_.back().get();
    }
    // The first aligned place in the block for `bytes`; `room` is left after the padding.
    static void* Aligned(void* block, std::size_t& room, std::size_t bytes, std::size_t alignment) {
        void* at = block;
        std::align(alignment, bytes, at, room);
        return at;
    }

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
    std::size_t used_ = 0;
};

Graph::Graph() : memory_(std::make_unique<Arena>()) {}

Graph::Graph(std::size_t bytes) : memory_(std::make_unique<Arena>(bytes)) {}

Graph::~Graph() = default;

std::size_t Graph::MemoryUsed() const {
    return memory_ ? memory_->Used() : 0;
}

Graph::Graph(Graph&& other) noexcept
    : memory_(std::move(other.memory_)),
      objects_(std::move(other.objects_)),
      root_(std::exchange(other.root_, nullptr)) {}

Graph& Graph::operator=(Graph&& other) noexcept {
    if (this != &other) {
        // The objects go before the memory they are in.
        objects_.clear();
        memory_ = std::move(other.memory_);
        objects_ = std::move(other.objects_);
        root_ = std::exchange(other.root_, nullptr);
    }
    return *this;
}

template <typename T, typename... Args>
T& Graph::Make(Args&&... args) {
    if (!memory_) {
        // A graph moved from takes objects again.
        memory_ = std::make_unique<Arena>();
    }
    objects_.emplace_back();  // room first, so that a made object is always owned
    T* object = nullptr;
    try {
        object = new (memory_->allocate(sizeof(T), alignof(T)))
            T(std::forward<Args>(args)..., memory_.get());
    } catch (...) {
        objects_.pop_back();
        throw;
    }
    objects_.back().reset(object);
    return *object;
}

ClassObject& Graph::AddClass(std::string name, std::string library) {
    return Make<ClassObject>(std::move(name), std::move(library));
}

ClassObject& Graph::AddClass(std::shared_ptr<const ClassLayout> layout) {
    return Make<ClassObject>(std::move(layout));
}

ArrayObject& Graph::AddArray(MemberType elementType, std::vector<Value> elements) {
    return Make<ArrayObject>(std::move(elementType), std::move(elements));
}

namespace {

// Pairs objects of the two graphs as they are met; a pair is compared once. A worklist
// rather than recursion, so a long chain of objects cannot exhaust the stack.
class Pairing {
  public:
    bool Run(const Object& a, const Object& b) {
        if (!Pair(a, b)) {
            return false;
        }
        while (!work_.empty()) {
            auto [x, y] = work_.back();
            work_.pop_back();
            if (!Same(*x, *y)) {
                return false;
            }
        }
        return true;
    }

  private:
    bool Pair(const Object& a, const Object& b) {
        auto [forward, newA] = aToB_.try_emplace(&a, &b);
        auto [backward, newB] = bToA_.try_emplace(&b, &a);
        if (!newA || !newB) {
            return forward->second == &b && backward->second == &a;
        }
        work_.emplace_back(&a, &b);
        return true;
    }

    bool SameValue(const Value& a, const Value& b) {
        if (a.IsObject() && b.IsObject()) {
            return Pair(a.AsObject(), b.AsObject());
        }
        return a == b;
    }

    bool Same(const Object& a, const Object& b) {
        if (a.IsClass() != b.IsClass()) {
            return false;
        }
        if (a.IsClass()) {
            const ClassObject& x = a.AsClass();
            const ClassObject& y = b.AsClass();
            if (x.SharedLayout() != y.SharedLayout() && !(x.Layout() == y.Layout())) {
                return false;
            }
            for (std::size_t i = 0; i < x.MemberCount(); ++i) {
                if (!SameValue(x.Values()[i], y.Values()[i])) {
                    return false;
                }
            }
            return true;
        }
        const ArrayObject& x = a.AsArray();
        const ArrayObject& y = b.AsArray();
        if (!(x.ElementType() == y.ElementType()) || x.Elements().size() != y.Elements().size()) {
            return false;
        }
        for (std::size_t i = 0; i < x.Elements().size(); ++i) {
            if (!SameValue(x.Elements()[i], y.Elements()[i])) {
                return false;
            }
        }
        return true;
    }

    std::unordered_map<const Object*, const Object*> aToB_;
    std::unordered_map<const Object*, const Object*> bToA_;
    std::vector<std::pair<const Object*, const Object*>> work_;
};

}  // namespace

bool Graph::Equivalent(const Object& a, const Object& b) {
    return Pairing().Run(a, b);
}

}  // namespace velmor::nrbf
