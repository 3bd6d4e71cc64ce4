#include "support/AllocCounter.h"

// Counts at the C allocator, so every allocation is seen: operator new (which calls
// malloc), and the C libraries (Bullet's aligned allocations, the font rasteriser,
// the GUI library, curl) that call malloc and its kin directly. The program's own
// definitions take the place of the C library's for every shared library too; each
// one forwards to the C library's implementation under its internal name.

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <new>

// Under the address sanitizer its own allocator owns malloc: only operator new is counted there.
#if !defined(__SANITIZE_ADDRESS__)
#define KELVO_COUNT_C_ALLOCATOR 1
#endif

#if KELVO_COUNT_C_ALLOCATOR
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void* __libc_valloc(std::size_t);
void* __libc_pvalloc(std::size_t);
void __libc_free(void*);
}

namespace {
std::atomic<std::uint64_t> g_allocs{0};
[[maybe_unused]] void Count() { g_allocs.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

namespace bench {
std::uint64_t AllocationCount() { return g_allocs.load(std::memory_order_relaxed); }
}  // namespace bench

extern "C" {
void* malloc(std::size_t n) {
    Count();
    return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n) {
    Count();
    return __libc_calloc(count, n);
}
void* realloc(void* p, std::size_t n) {
    Count();
    return __libc_realloc(p, n);
}
void* memalign(std::size_t alignment, std::size_t n) {
    Count();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n) {
    Count();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    Count();
    void* p = __libc_memalign(alignment, n);
    if (!p && n) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(std::size_t n) {
    Count();
    return __libc_valloc(n);
}
void* pvalloc(std::size_t n) {
    Count();
    return __libc_pvalloc(n);
}
void free(void* p) { __libc_free(p); }
}
#endif

// operator new goes through malloc, counted there once (here under the sanitizer).
void* operator new(std::size_t n) {
#if !KELVO_COUNT_C_ALLOCATOR
    Count();
#endif
    if (void* p = malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, std::align_val_t a) {
#if !KELVO_COUNT_C_ALLOCATOR
    Count();
#endif
    if (void* p = aligned_alloc(static_cast<std::size_t>(a), n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, std::size_t) noexcept { free(p); }
void operator delete[](void* p, std::size_t) noexcept { free(p); }
void operator delete(void* p, std::align_val_t) noexcept { free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { free(p); }
