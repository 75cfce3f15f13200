/*
 * Watches the process's heap requests, and can refuse or abort on large ones. Under
 * AddressSanitizer the requests arrive through the runtime's hooks; otherwise the malloc family is
 * defined here and forwards to glibc. Both routes lead to admit, which works on process-wide
 * atomics that AllocationWatch resets and reads. The abort limit is separate and holds with or
 * without a watch.
 */
#include "tests/support/AllocationWatch.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define ZENTYR_ALLOCATOR_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENTYR_ALLOCATOR_HOOKS 1
#endif
#endif

#ifdef ZENTYR_ALLOCATOR_HOOKS
// The sanitizer runtime's own (GCC ships no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocation)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
#endif

namespace zentyr::test {
namespace {

std::atomic<size_t> g_largest{0};
std::atomic<size_t> g_total{0};
std::atomic<size_t> g_refusedAbove{size_t(-1)};
std::atomic<bool> g_watching{false};
std::atomic<size_t> g_abortAbove{0};

// Said without allocating: the allocator is what is being watched.
[[noreturn]] void abortOver(size_t bytes)
{
    // A 64-bit size has at most 20 digits. They come out lowest first and are copied to the line
    // in reverse.
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + bytes % 10);
        bytes /= 10;
    } while (bytes != 0 && n < 24);
    char line[96] = "allocation of ";
    // The length of "allocation of ", where the digits begin.
    size_t at = 14;
    while (n > 0)
        line[at++] = digits[--n];
    // The loop over the literal also visits its closing NUL, which must not be printed.
    for (const char c : " bytes passes the process's limit\n")
        if (c != '\0')
            line[at++] = c;
    (void)::write(2, line, at);
    std::abort();
}

// Whether the request may be made.
bool admit(size_t bytes)
{
    // Checked before g_watching, so the limit also holds outside a watch; 0 means no limit.
    const size_t limit = g_abortAbove.load(std::memory_order_relaxed);
    if (limit != 0 && bytes > limit)
        abortOver(bytes);
    if (!g_watching.load(std::memory_order_relaxed))
        return true;
    // Refused requests are counted too, and frees are never subtracted: growing a block from 100
    // to 300 bytes by realloc adds 300.
    g_total.fetch_add(bytes, std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once this or another thread has stored a
    // value at least as large.
    size_t seen = g_largest.load(std::memory_order_relaxed);
    while (bytes > seen && !g_largest.compare_exchange_weak(seen, bytes, std::memory_order_relaxed)) {
    }
    return bytes <= g_refusedAbove.load(std::memory_order_relaxed);
}

#ifdef ZENTYR_ALLOCATOR_HOOKS
// A hook can't turn the request down, so refusedAbove has no effect on this route; recording and
// the abort limit still work.
void onAllocation(const volatile void*, size_t bytes) { (void)admit(bytes); }
void onFree(const volatile void*) {}
void installHooks()
{
    // The static makes the installation happen once, however many watches are made.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&onAllocation, &onFree) != 0;
    (void)installed;
}
#else
void installHooks() {}
#endif

}  // namespace

// The state is shared by the whole process, so watches must not overlap: a second one clears the
// first one's counts, and whichever ends first stops the recording for both.
AllocationWatch::AllocationWatch(size_t refusedAbove)
{
    installHooks();
    g_largest = 0;
    g_total = 0;
    g_refusedAbove = refusedAbove;
    // Set last, so that requests are recorded only after the counters and the limit are ready.
    g_watching = true;
}

AllocationWatch::~AllocationWatch()
{
    g_watching = false;
    g_refusedAbove = size_t(-1);
}

size_t AllocationWatch::largest() const { return g_largest.load(); }
size_t AllocationWatch::total() const { return g_total.load(); }

void abortOnAllocationsAbove(size_t bytes)
{
    installHooks();
    g_abortAbove = bytes;
}

}  // namespace zentyr::test

#ifndef ZENTYR_ALLOCATOR_HOOKS
// The malloc family, passed through to glibc's own after the watch has seen the request.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

// Keeps these definitions visible to shared libraries even in a build that hides symbols by
// default, so their calls are seen as well.
#define ZENTYR_EXPORTED __attribute__((visibility("default")))

ZENTYR_EXPORTED void* malloc(size_t bytes)
{
    if (!zentyr::test::admit(bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_malloc(bytes);
}

ZENTYR_EXPORTED void* calloc(size_t count, size_t size)
{
    // Without this check the product could wrap to a small number that admit would let through.
    // Testing size first avoids a division by zero.
    if (size != 0 && count > size_t(-1) / size) {
        errno = ENOMEM;
        return nullptr;
    }
    if (!zentyr::test::admit(count * size)) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_calloc(count, size);
}

ZENTYR_EXPORTED void* realloc(void* pointer, size_t bytes)
{
    // A refusal returns before the block is touched, so the caller's old pointer stays valid, as
    // realloc promises.
    if (!zentyr::test::admit(bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_realloc(pointer, bytes);
}

ZENTYR_EXPORTED void free(void* pointer) { __libc_free(pointer); }

ZENTYR_EXPORTED void* memalign(size_t alignment, size_t bytes)
{
    if (!zentyr::test::admit(bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_memalign(alignment, bytes);
}

ZENTYR_EXPORTED void* aligned_alloc(size_t alignment, size_t bytes) { return memalign(alignment, bytes); }

ZENTYR_EXPORTED int posix_memalign(void** out, size_t alignment, size_t bytes)
{
    // A power of two shares no bits with the number below it: 32 & 31 is 0, but 24 & 23 is 16.
    // Errors are returned, and *out is left alone.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* pointer = memalign(alignment, bytes);
    if (!pointer)
        return ENOMEM;
    *out = pointer;
    return 0;
}

ZENTYR_EXPORTED void* valloc(size_t bytes) { return memalign(size_t(::sysconf(_SC_PAGESIZE)), bytes); }

ZENTYR_EXPORTED void* pvalloc(size_t bytes)
{
    const auto page = size_t(::sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages: with 4096-byte pages, 5000 becomes 8192, and that is the size
    // admit sees.
    return memalign(page, (bytes + page - 1) / page * page);
}
}
#endif
