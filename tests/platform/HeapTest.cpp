#include "platform/Heap.h"
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Only glibc's own heap keeps freed pages; the address sanitizer's allocator is another.
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
constexpr bool GLIBC_HEAP = false;
#elif defined(__has_feature)
constexpr bool GLIBC_HEAP = !__has_feature(address_sanitizer);
#else
constexpr bool GLIBC_HEAP = true;
#endif

qint64 ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    qint64 pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

// What a cleared chat frees is many small blocks; the allocator keeps their pages until asked.
TEST(Heap, FreedSmallBlocksLeaveTheProcessOnlyWhenHandedBack) {
    if (!GLIBC_HEAP)
        GTEST_SKIP() << "not glibc's heap";
    constexpr int BLOCKS = 32 * 1024, SIZE = 1024; // 32 MB
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(BLOCKS);
    for (int i = 0; i < BLOCKS; ++i) {
        blocks.emplace_back(new char[SIZE]);
        std::memset(blocks.back().get(), 1, SIZE);
    }
    const auto above = std::make_unique<char[]>(SIZE); // the heap's top can't shrink by itself
    const qint64 full = ResidentMegabytes();
    blocks.clear();
    const qint64 freed = ResidentMegabytes();
    ASSERT_GT(freed, full - 8) << "the allocator gave the pages back by itself";

    const int returns = Platform::Heap::ReturnsSoFar();
    EXPECT_TRUE(Platform::Heap::ReturnFreedMemory());
    EXPECT_LT(ResidentMegabytes(), freed - 24);
    EXPECT_EQ(Platform::Heap::ReturnsSoFar(), returns + 1);
}

} // namespace
