#include "nrbf/Graph.h"

#include <unordered_map>
#include <utility>

namespace velmor::nrbf {

ClassObject& Graph::AddClass(std::string name, std::string library) {
    auto object = std::make_unique<ClassObject>(std::move(name), std::move(library));
    ClassObject& added = *object;
    objects_.push_back(std::move(object));
    return added;
}

ClassObject& Graph::AddClass(std::shared_ptr<const ClassLayout> layout) {
    auto object = std::make_unique<ClassObject>(std::move(layout));
    ClassObject& added = *object;
    objects_.push_back(std::move(object));
    return added;
}

ArrayObject& Graph::AddArray(MemberType elementType, std::vector<Value> elements) {
    auto object = std::make_unique<ArrayObject>(std::move(elementType), std::move(elements));
    ArrayObject& added = *object;
    objects_.push_back(std::move(object));
    return added;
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
