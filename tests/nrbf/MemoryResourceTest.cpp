// The polymorphic memory resources the reader and writer keep their tables in: the standard
// library's on the desktop, the browser build's own (src/engine/compat/std) there.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmor::nrbf {
namespace {

// Counts what passes through it to the global heap.
class Counting final : public std::pmr::memory_resource {
  public:
    std::size_t live = 0;
    std::size_t calls = 0;

  private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        live += bytes;
        ++calls;
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override {
        live -= bytes;
        std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
};

TEST(MemoryResource, ContainersTakeTheirNodesFromTheResourceGiven) {
    Counting upstream;
    {
        std::pmr::monotonic_buffer_resource nodes(&upstream);
        std::pmr::unordered_map<int, std::pmr::vector<int>> lists(&nodes);
        std::pmr::map<int, std::string> names(&nodes);
        for (int i = 0; i < 1000; ++i) {
            lists[i % 10].push_back(i);  // the inner vectors take the map's resource too
            names.emplace(i, std::to_string(i));
        }
        EXPECT_EQ(lists.at(3).size(), 100u);
        EXPECT_EQ(lists.at(3).get_allocator().resource(), &nodes);
        EXPECT_EQ(names.at(999), "999");
        EXPECT_GT(upstream.live, 0u);
        // Blocks, not one request per node.
        EXPECT_LT(upstream.calls, 100u);
    }
    EXPECT_EQ(upstream.live, 0u);  // all given back when the resource goes

    std::pmr::vector<double> plain;  // without a resource: operator new's
    plain.assign(64, 1.5);
    EXPECT_EQ(plain.get_allocator().resource(), std::pmr::get_default_resource());
    EXPECT_TRUE(*std::pmr::get_default_resource() == *std::pmr::new_delete_resource());
}

TEST(MemoryResource, AlignedRequestsAreAlignedAndApart) {
    std::pmr::monotonic_buffer_resource nodes;
    struct Taken {
        std::byte* at;
        std::size_t bytes;
        std::byte mark;
    };
    std::vector<Taken> taken;
    for (std::size_t alignment : {1u, 2u, 8u, 16u, 64u}) {
        for (std::size_t bytes : {1u, 3u, 24u, 5000u}) {
            auto* p = static_cast<std::byte*>(nodes.allocate(bytes, alignment));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignment, 0u);
            const auto mark = static_cast<std::byte>(taken.size() + 1);
            for (std::size_t i = 0; i < bytes; ++i) {
                p[i] = mark;
            }
            taken.push_back({p, bytes, mark});
        }
    }
    // Each block still holds what was written into it: none overlaps another.
    for (const Taken& t : taken) {
        for (std::size_t i = 0; i < t.bytes; ++i) {
            ASSERT_EQ(t.at[i], t.mark);
        }
    }
}

}  // namespace
}  // namespace velmor::nrbf
