#pragma once
// The game's own heap, counted in the benchmark program: every malloc, calloc, realloc and aligned
// allocation of this process (the game's objects, the art's pixels, SDL's surfaces, SQLite's pages)
// passes through a counter of the bytes in use and their peak. Not built under the sanitizers,
// which bring their own allocator.
#include <cstddef>

namespace bench {

// False when this build does not count (a sanitizer build).
bool HeapCounting();
// Bytes allocated and not yet freed (as the allocator hands them out: usable sizes).
size_t HeapInUse();
// The most HeapInUse() has been since the process started.
size_t HeapPeak();

}  // namespace bench
