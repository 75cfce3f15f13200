/*
 * Checks that copyTextCut() fills a fixed buffer with as much UTF-8 text as fits, ends it with a
 * zero, and does not leave part of a character behind.
 */
#include "platform/plugin/TextBuffer.h"

#include <gtest/gtest.h>

#include <string>

using namespace zentyr::plugin;

TEST(TextBuffer, CutsOnACharacterBoundary)
{
    struct Row {
        const char* name;
        size_t capacity;
        std::string text;
        std::string kept;
    };
    const std::string ascii254(254, 'a');
    const Row rows[] = {
        {"fits whole", 8, "abc", "abc"},
        {"fits exactly with its zero", 4, "abc", "abc"},
        {"ASCII cut", 3, "abcdef", "ab"},
        {"two-byte character split", 4, "ab\xC3\xA9", "ab"},
        {"two-byte character kept", 5, "ab\xC3\xA9x", "ab\xC3\xA9"},
        {"three-byte character split after its first byte", 3, "a\xE2\x82\xAC", "a"},
        {"three-byte character split after its second byte", 4, "ab\xE2\x82\xAC", "ab"},
        {"four-byte character split", 5, "a\xF0\x9F\x99\x82", "a"},
        {"only a split character", 2, "\xC3\xA9", ""},
        // A sensor text buffer (256 bytes) whose last character would lose its second byte.
        {"sensor text buffer", 256, ascii254 + "\xC3\xA9", ascii254},
        {"stops at an embedded zero", 8, std::string("ab\0cd", 5), "ab"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The filler is not zero, so a missing terminator shows as extra characters in c_str().
        // With capacity 3, "abcdef" leaves two letters and the zero, and the result is 2.
        std::string buffer(row.capacity, '\x7F');
        EXPECT_EQ(copyTextCut(buffer.data(), row.capacity, row.text), row.kept.size());
        EXPECT_EQ(std::string(buffer.c_str()), row.kept);
    }
}

TEST(TextBuffer, NoBufferTakesNothing)
{
    char one = 'x';
    EXPECT_EQ(copyTextCut(nullptr, 8, "abc"), 0u);
    // A capacity of 0 leaves no room even for the zero, so the byte must stay as it was.
    EXPECT_EQ(copyTextCut(&one, 0, "abc"), 0u);
    EXPECT_EQ(one, 'x');
    char full[3] = {'a', 'b', 'c'};
    EXPECT_EQ(bufferText(full), "abc");  // no zero: the buffer's end
}
