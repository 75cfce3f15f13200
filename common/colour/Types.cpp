/*
 * Converts records of 8-byte members to and from byte images in a chosen byte order, and reverses
 * members in place. All image functions go through the same pair of member helpers, which swap
 * only when the asked order differs from the machine's. The readers check the image's size before
 * touching a byte and report a mismatch as an error value.
 */
#include "common/colour/Types.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace zentyr::colour {

namespace {

// Works on a byte copy because memcpy is a defined way to reach the bytes of any plain type. A
// reversed double has no useful numeric value until it is reversed back.
template <typename T>
T reversed(T value)
{
    std::array<uint8_t, sizeof(T)> bytes;
    std::memcpy(bytes.data(), &value, sizeof(T));
    std::reverse(bytes.begin(), bytes.end());
    std::memcpy(&value, bytes.data(), sizeof(T));
    return value;
}

// The member's bytes in the asked order, from its native representation.
template <typename T>
void putMember(uint8_t* out, T value, bool littleEndian)
{
    if (littleEndian != (std::endian::native == std::endian::little))
        value = reversed(value);
    std::memcpy(out, &value, sizeof(T));
}

// memcpy lets `in` sit at any alignment.
template <typename T>
T getMember(const uint8_t* in, bool littleEndian)
{
    T value;
    std::memcpy(&value, in, sizeof(T));
    if (littleEndian != (std::endian::native == std::endian::little))
        value = reversed(value);
    return value;
}

template <std::size_t N>
base::Result<std::array<int64_t, N>> readIntegers(std::span<const uint8_t> image, bool littleEndian, const char* record)
{
    // The size must match exactly, so a longer image is refused too: 16 bytes for two integers, 32
    // for four. `record` only names the type in the message.
    if (image.size() != N * 8)
        return base::Error{1,
                           std::string(record) + " image must be " + std::to_string(N * 8) + " bytes, got " +
                               std::to_string(image.size())};
    std::array<int64_t, N> values;
    for (std::size_t i = 0; i < N; ++i)
        values[i] = getMember<int64_t>(image.data() + 8 * i, littleEndian);
    return values;
}

}  // namespace

base::Result<rbPoint> rbPointFromImage(std::span<const uint8_t> image, bool littleEndian)
{
    auto values = readIntegers<2>(image, littleEndian, "rbPoint");
    if (!values)
        return values.error();
    return rbPoint{values.value()[0], values.value()[1]};
}

base::Result<rbRect> rbRectFromImage(std::span<const uint8_t> image, bool littleEndian)
{
    auto values = readIntegers<4>(image, littleEndian, "rbRect");
    if (!values)
        return values.error();
    const auto& v = values.value();
    // Positional: the image order is the declared order top, left, width, height, so reordering
    // the struct's members would change what an image means.
    return rbRect{v[0], v[1], v[2], v[3]};
}

std::array<uint8_t, 24> xyYColorImage(const xyYColor& colour, bool littleEndian)
{
    // Left uninitialised, since the three 8-byte writes at 0, 8 and 16 fill all 24 bytes.
    std::array<uint8_t, 24> image;
    putMember(image.data(), colour.x, littleEndian);
    putMember(image.data() + 8, colour.y, littleEndian);
    putMember(image.data() + 16, colour.Y, littleEndian);
    return image;
}

void appendDoubleImage(std::vector<uint8_t>& image, double value, bool littleEndian)
{
    uint8_t bytes[8];
    putMember(bytes, value, littleEndian);
    image.insert(image.end(), bytes, bytes + 8);
}

// Unconditional, whatever the machine's order; a second call restores the values.
void EndianSwap(rbPoint& point) { point = {reversed(point.x), reversed(point.y)}; }

void EndianSwap(rbRect& rect)
{
    rect = {reversed(rect.top), reversed(rect.left), reversed(rect.width), reversed(rect.height)};
}

void EndianSwap(xyYColor& colour) { colour = {reversed(colour.x), reversed(colour.y), reversed(colour.Y)}; }

}  // namespace zentyr::colour
