#pragma once
// Texts copied into a library's fixed buffers: always zero-terminated, cut at the buffer's
// size on a UTF-8 character boundary so that no half character is left at the end.
#include <cstddef>
#include <cstring>
#include <string_view>

namespace zentyr::plugin {

// Copies text into dest (capacity bytes, terminating zero included); returns the bytes kept.
inline size_t copyTextCut(char* dest, size_t capacity, std::string_view text)
{
    if (!dest || capacity == 0)
        return 0;
    size_t n = text.size();
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
        n = nul;
    if (n >= capacity) {
        n = capacity - 1;
        // Back off over continuation bytes, then drop the lead byte whose character did not fit.
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memcpy(dest, text.data(), n);
    dest[n] = '\0';
    return n;
}

template <size_t N>
size_t copyTextCut(char (&dest)[N], std::string_view text)
{
    return copyTextCut(dest, N, text);
}

// The text of a fixed buffer up to its terminating zero (or its end when it has none).
template <size_t N>
std::string_view bufferText(const char (&buffer)[N])
{
    return std::string_view(buffer, strnlen(buffer, N));
}

}  // namespace zentyr::plugin
