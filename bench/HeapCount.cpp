#include "HeapCount.hpp"

#include <atomic>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(__EMSCRIPTEN__) || \
    !defined(__GLIBC__)
#define VOLTREX_COUNT_HEAP 0
#else
#define VOLTREX_COUNT_HEAP 1
#endif

#if VOLTREX_COUNT_HEAP
#include <malloc.h>

#include <cerrno>

namespace {
// Constant-initialised atomics: allocations before main() are counted too. Signed, so a block
// glibc hands out on a path of its own (none the game uses) and freed here cannot wrap the count.
std::atomic<long long> g_inUse{0};
std::atomic<long long> g_peak{0};

long long Usable(void* p) {
    return static_cast<long long>(malloc_usable_size(p));
}

void Added(void* p) {
    if (!p) return;
    const long long size = Usable(p);
    const long long now = g_inUse.fetch_add(size, std::memory_order_relaxed) + size;
    long long peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void Removed(void* p) {
    if (p) g_inUse.fetch_sub(Usable(p), std::memory_order_relaxed);
}
}  // namespace

// glibc's own entry points, under the names it exports them for exactly this use.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t n, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
void __libc_free(void* p);

void* malloc(size_t size) {
    void* p = __libc_malloc(size);
    Added(p);
    return p;
}
void* calloc(size_t n, size_t size) {
    void* p = __libc_calloc(n, size);
    Added(p);
    return p;
}
void* realloc(void* old, size_t size) {
    const long long before = old ? Usable(old) : 0;
    void* p = __libc_realloc(old, size);
    if (!p && size > 0) return p;  // failed: the old block stays as it was
    g_inUse.fetch_sub(before, std::memory_order_relaxed);
    Added(p);
    return p;
}
void free(void* p) {
    Removed(p);
    __libc_free(p);
}
void* memalign(size_t alignment, size_t size) {
    void* p = __libc_memalign(alignment, size);
    Added(p);
    return p;
}
void* aligned_alloc(size_t alignment, size_t size) {
    return memalign(alignment, size);
}
void* valloc(size_t size) {
    void* p = __libc_valloc(size);
    Added(p);
    return p;
}
void* pvalloc(size_t size) {
    void* p = __libc_pvalloc(size);
    Added(p);
    return p;
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = memalign(alignment, size);
    if (!p && size > 0) return ENOMEM;
    *out = p;
    return 0;
}
}  // extern "C"
#endif

namespace bench {

#if VOLTREX_COUNT_HEAP
bool HeapCounting() {
    return true;
}
size_t HeapInUse() {
    const long long n = g_inUse.load(std::memory_order_relaxed);
    return n > 0 ? static_cast<size_t>(n) : 0;
}
size_t HeapPeak() {
    const long long n = g_peak.load(std::memory_order_relaxed);
    return n > 0 ? static_cast<size_t>(n) : 0;
}
#else
bool HeapCounting() {
    return false;
}
size_t HeapInUse() {
    return 0;
}
size_t HeapPeak() {
    return 0;
}
#endif

}  // namespace bench
