#pragma once
// A growable array of fixed-size items with 1-based indices; the point store of CSpline.
// Where an index is validated, kLastItem stands for the last item.
#include <cstddef>
#include <cstdint>

namespace zentyr::lutorix {

class LDynamicArray {
public:
    static constexpr int32_t kLastItem = 2147483647;

    LDynamicArray(uint64_t itemSize, uint64_t initialCapacity);
    virtual ~LDynamicArray();
    LDynamicArray(const LDynamicArray&) = delete;
    LDynamicArray& operator=(const LDynamicArray&) = delete;

    // Returns false when the storage could not grow (nothing changed then).
    virtual bool InsertItemsAt(uint64_t count, int32_t index, const void* item);
    virtual void RemoveItemsAt(uint64_t count, int32_t index);
    virtual bool FetchItemAt(int32_t index, void* out) const;
    virtual void AssignItemsAt(uint64_t count, int32_t index, const void* item);
    virtual void SetItemAt(int32_t index, const void* item);
    virtual void SetItemCount(uint64_t count);
    virtual int32_t FetchIndexOf(const void* item) const;
    virtual void Remove(const void* item);
    virtual void* GetItemPtr(int32_t index) const;

    uint64_t itemCount() const { return mItemCount; }
    uint64_t capacity() const { return mCapacity; }
    bool allocated() const { return mCapacity == 0 || mItems != nullptr; }

private:
    // Resolves kLastItem; 0 for an invalid index.
    uint64_t validIndex(int32_t index) const;
    bool AllocateSpace(uint64_t extraItems);
    unsigned char* at(uint64_t position) const { return mItems + (position - 1) * mItemSize; }

    uint64_t mItemSize;
    uint64_t mItemCount = 0;
    uint64_t mCapacity = 0;
    unsigned char* mItems = nullptr;
};

}  // namespace zentyr::lutorix
