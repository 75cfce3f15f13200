// The HEIC probe and loader over any bytes (the decoder is chosen by content).
#include "tests/fuzz/SystemImageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return zentyr::fuzz::fuzzSystemImage(data, size);
}
