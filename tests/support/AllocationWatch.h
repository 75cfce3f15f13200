#pragma once
// Single requests for memory as the process makes them, seen from the allocator: what a decoder
// asks for before any check of ours can see it (libheif's planes, say). Without a sanitizer the
// process's malloc family passes through here (to glibc's own); under AddressSanitizer its
// allocation hook sees each request after it was made, and none can be refused.
#include <cstddef>

namespace zentyr::test {

// The largest single request made while it lives, and all its requests together; a request
// above `refusedAbove` is refused as when memory runs out (nullptr, ENOMEM), where the
// allocator lets it be.
class AllocationWatch {
public:
    explicit AllocationWatch(size_t refusedAbove = size_t(-1));
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;
    size_t largest() const;
    size_t total() const;
};

// From now on a single request above `bytes` ends the process with a line saying so, as
// libFuzzer's malloc limit ends a fuzzer's run.
void abortOnAllocationsAbove(size_t bytes);

}  // namespace zentyr::test
