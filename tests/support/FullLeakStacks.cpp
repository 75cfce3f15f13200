// Linked into the binaries that meet the libraries' own leaks (tests/lsan-suppressions.txt): their
// allocations' stacks are unwound in full, so that the suppressions find the libraries' functions
// among frames the fast unwinder cannot name (libraries built without frame pointers). Only these:
// a full unwind at every allocation makes a run several times slower. Options given at the run
// take precedence.
#include "tests/support/AddressSanitizer.h"

#ifdef ZENTYR_ADDRESS_SANITIZER
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
#endif
