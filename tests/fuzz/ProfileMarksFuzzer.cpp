// The proofable and tuneable tests over any bytes: the reader never fails hard, and what it
// calls ours is always a readable display profile with a vcgt.
#include "zentyrcal/app/ZentyrProfileTests.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const zentyr::app::ProfileMarks marks = zentyr::app::profileMarks(bytes);
    if (marks.tuneable() && !marks.proofable())
        std::abort();
    if (marks.proofable() && (!marks.readable || size < 128))
        std::abort();
    return 0;
}
