#pragma once

/// The allocator's hold on freed memory. glibc keeps what a program frees for its later
/// allocations, in one arena per thread that allocated (up to eight per core), so the resident
/// memory of a long run only grows. Elsewhere these do nothing.
namespace Platform::Heap {

/// Lets all threads share at most `arenas` arenas. Call first in `main`, before any thread
/// starts: arenas are made as threads first allocate, and never go away.
void LimitArenas(int arenas);

/// Gives the free pages of every arena back to the system, so that memory freed at once (a
/// cleared chat) leaves the process. Costs a walk over the heap: call it after a large release,
/// not per free. True when pages were given back.
bool ReturnFreedMemory();

/// How many times `ReturnFreedMemory` ran in this process.
int ReturnsSoFar();

} // namespace Platform::Heap
