#include "engine/platform/HeapPolicy.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define VELOCOR_HEAP_REPLACED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELOCOR_HEAP_REPLACED 1
#endif
#endif

namespace engine {
namespace {

#if defined(__GLIBC__) && !defined(VELOCOR_HEAP_REPLACED)

// The policy is process-wide and stays set for the tests after these ones in this
// binary; it changes only where freed memory goes, which none of them looks at.
class HeapPolicy : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(KeepFreedMemoryForReuse()); }

    // Allocates a block through a volatile pointer, so the compiler keeps the allocation.
    static void* Allocate(std::size_t bytes) {
        void* volatile block = std::malloc(bytes);
        return block;
    }
};

TEST_F(HeapPolicy, KeepsAFreedMultiMegabyteBlockInTheHeap) {
    constexpr std::size_t kBlock = std::size_t{4} << 20;
    const std::size_t mappingsBefore = mallinfo2().hblks;
    void* block = Allocate(kBlock);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(mallinfo2().hblks, mappingsBefore) << "the block got a mapping of its own";
    std::free(block);
    EXPECT_GE(mallinfo2().fordblks, kBlock) << "the freed block went back to the system";
}

TEST_F(HeapPolicy, StillMapsABlockLargerThanAnyMeshOnItsOwn) {
    constexpr std::size_t kBlock = std::size_t{40} << 20;
    const std::size_t mappingsBefore = mallinfo2().hblks;
    void* block = Allocate(kBlock);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(mallinfo2().hblks, mappingsBefore + 1);
    std::free(block);
    EXPECT_EQ(mallinfo2().hblks, mappingsBefore);
}

#else

// The policy is glibc's, and sanitizer builds replace glibc's allocator: the call says
// it could not take effect.
TEST(HeapPolicy, TakesEffectOnlyWithGlibcsOwnAllocator) { EXPECT_FALSE(KeepFreedMemoryForReuse()); }

#endif

}  // namespace
}  // namespace engine
