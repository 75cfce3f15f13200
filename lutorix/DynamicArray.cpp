/*
 * Keeps a growable block of equally sized items that it handles as raw bytes, so items need to be
 * trivially copyable. Indices count from 1, kLastItem stands for the last item, and validIndex
 * turns both into a position, or 0 for none. Insertion grows the block through AllocateSpace,
 * while removal shrinks it to the item count.
 */
#include "lutorix/DynamicArray.h"

#include <cstdlib>
#include <cstring>

namespace zentyr::lutorix {

LDynamicArray::LDynamicArray(uint64_t itemSize, uint64_t initialCapacity) : mItemSize(itemSize)
{
    // A failed calloc leaves an empty array of capacity 0, and a later insertion tries to allocate
    // again.
    if (initialCapacity != 0) {
        mItems = static_cast<unsigned char*>(std::calloc(initialCapacity, itemSize));
        mCapacity = mItems ? initialCapacity : 0;
    }
}

LDynamicArray::~LDynamicArray() { std::free(mItems); }

uint64_t LDynamicArray::validIndex(int32_t index) const
{
    // In an empty array this is 0, the same answer as for an invalid index.
    if (index == kLastItem)
        return mItemCount;
    if (index < 1 || static_cast<uint64_t>(index) > mItemCount)
        return 0;
    return static_cast<uint64_t>(index);
}

bool LDynamicArray::AllocateSpace(uint64_t extraItems)
{
    const uint64_t capacity = mCapacity + extraItems;
    auto* items = static_cast<unsigned char*>(std::realloc(mItems, capacity * mItemSize));
    // realloc leaves the old block valid on failure, so mItems is replaced only after this test.
    if (!items)
        return false;
    mItems = items;
    mCapacity = capacity;
    return true;
}

bool LDynamicArray::InsertItemsAt(uint64_t count, int32_t index, const void* item)
{
    if (count == 0)
        return true;
    const uint64_t needed = mItemCount + count;
    // Asks for one item more than needed: with 4 of 4 used, inserting 2 gives a capacity of 7.
    if (needed > mCapacity && !AllocateSpace(needed - mCapacity + 1))
        return false;
    // kLastItem appends here instead of meaning the last item. An index above the count also
    // appends, and other values below 1 insert at the front.
    uint64_t position = mItemCount + 1;  // past the end: append
    if (index >= 1 && static_cast<uint64_t>(index) <= mItemCount)
        position = static_cast<uint64_t>(index);
    else if (index < 1 && mItemCount > 0 && index != kLastItem)
        position = 1;
    // memmove, as the ranges can overlap: inserting 2 at position 3 of 5 moves items 3-5 to 5-7.
    if (position <= mItemCount)
        std::memmove(at(position + count), at(position), (mItemCount - position + 1) * mItemSize);
    for (uint64_t i = 0; i < count; ++i) {
        // Without an item the new slots are opened but not filled.
        if (item)
            std::memcpy(at(position + i), item, mItemSize);
    }
    mItemCount = needed;
    return true;
}

void LDynamicArray::RemoveItemsAt(uint64_t count, int32_t index)
{
    const uint64_t position = validIndex(index);
    if (count == 0 || position == 0)
        return;
    // Held to what remains: asking for 10 from position 4 of 5 removes 2.
    if (count > mItemCount - position + 1)
        count = mItemCount - position + 1;
    const uint64_t after = mItemCount - (position + count - 1);
    if (after > 0)
        std::memmove(at(position), at(position + count), after * mItemSize);
    mItemCount -= count;
    mCapacity = mItemCount;
    if (mItemCount == 0) {
        std::free(mItems);
        mItems = nullptr;
    } else if (auto* items = static_cast<unsigned char*>(std::realloc(mItems, mItemCount * mItemSize))) {
        mItems = items;
    }
}

bool LDynamicArray::FetchItemAt(int32_t index, void* out) const
{
    const uint64_t position = validIndex(index);
    if (position == 0)
        return false;
    std::memcpy(out, at(position), mItemSize);
    return true;
}

void LDynamicArray::AssignItemsAt(uint64_t count, int32_t index, const void* item)
{
    const uint64_t position = validIndex(index);
    if (position == 0)
        return;
    for (uint64_t i = position; i < position + count && i <= mItemCount; ++i)
        std::memcpy(at(i), item, mItemSize);
}

void LDynamicArray::SetItemAt(int32_t index, const void* item)
{
    if (const uint64_t position = validIndex(index))
        std::memcpy(at(position), item, mItemSize);
}

// Changes the count alone and allocates nothing, so count has to stay within the capacity.
void LDynamicArray::SetItemCount(uint64_t count) { mItemCount = count; }

int32_t LDynamicArray::FetchIndexOf(const void* item) const
{
    // Compares bytes, padding included. The first match wins, so Remove takes out one duplicate at
    // a time.
    for (uint64_t i = 1; i <= mItemCount; ++i)
        if (std::memcmp(at(i), item, mItemSize) == 0)
            return static_cast<int32_t>(i);
    return 0;
}

void LDynamicArray::Remove(const void* item)
{
    if (const int32_t index = FetchIndexOf(item))
        RemoveItemsAt(1, index);
}

void* LDynamicArray::GetItemPtr(int32_t index) const
{
    // The pointer holds only until an insertion or removal, which may move the block.
    return at(static_cast<uint64_t>(index == kLastItem ? mItemCount : index));
}

}  // namespace zentyr::lutorix
