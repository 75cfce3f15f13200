#pragma once
// ZENTYR_ADDRESS_SANITIZER is defined when AddressSanitizer is built in: gcc says so with
// __SANITIZE_ADDRESS__, clang (before 16) only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define ZENTYR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENTYR_ADDRESS_SANITIZER 1
#endif
#endif
