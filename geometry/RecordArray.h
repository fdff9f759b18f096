#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "geometry/Elements.h"

// A contiguous growable array of plain records. It grows from one slot by doubling, and new
// slots read as all zeros until written. A pointer to a record stays valid until the array
// grows or an earlier record is removed.
template <class Record> class RecordArray
{
    static_assert(std::is_trivially_copyable_v<Record>, "records are copied as plain data");

public:
    Record* items = nullptr;
    uint32_t capacity = 0;
    int32_t count = 0;

    RecordArray() = default;
    RecordArray(const RecordArray&) = delete;
    RecordArray& operator=(const RecordArray&) = delete;
    ~RecordArray() { delete[] items; }

    // The record is copied before the array grows, so that a record of this same array (as
    // when an extrusion duplicates a vertex) can be appended safely.
    int32_t Add(const Record& record)
    {
        const Record copy = record;
        if (static_cast<uint32_t>(count) >= capacity)
            Grow();
        items[count] = copy;
        return count++;
    }

    void Grow()
    {
        const uint32_t grown = capacity == 0 ? 1 : capacity * 2;
        Record* storage = new Record[grown](); // value-initialised: all zeros
        std::copy(items, items + count, storage);
        delete[] items;
        items = storage;
        capacity = grown;
    }

    bool InRange(int32_t i) const { return i >= 0 && i < count; }

    // No bounds checks: the callers check.
    Record Get(int32_t i) const { return items[i]; }

    Record RemoveAt(int32_t i)
    {
        Record removed = items[i];
        std::copy(items + i + 1, items + count, items + i);
        --count;
        return removed;
    }
};

using VertexArray = RecordArray<Vertex>;
using TriangleArray = RecordArray<Triangle>;
using QuadArray = RecordArray<Quad>;
