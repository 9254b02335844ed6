/*
 * Tunes and trims glibc's malloc, keeping a process-wide atomic count of the trim requests.
 */
#include "platform/Heap.h"
#include <atomic>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform::Heap {

namespace {
std::atomic<int> returns{0};
}

void LimitArenas(int arenas) {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, arenas);
#else
    (void)arenas;
#endif
}

bool ReturnFreedMemory() {
    // Counts the call, not its success: it rises even where false is returned.
    ++returns;
#if defined(__GLIBC__)
    return malloc_trim(0) != 0;
#else
    return false;
#endif
}

int ReturnsSoFar() {
    return returns;
}

} // namespace Platform::Heap
