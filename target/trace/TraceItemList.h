#pragma once
// The debug interface's list of decoded trace items. Items are kept by value: decoders append
// millions of them and only ever touch the last one.
#include "TraceItem.h"

#include <cstddef>
#include <vector>

class TraceItemList
{
public:
    void append(const TraceItem &item) { items.push_back(item); }
    void append(int32_t kind, uint32_t address, int32_t size, uint32_t value, int32_t source)
    {
        items.push_back(TraceItem{kind, address, size, value, 0, source});
    }
    // The items of a later capture begin behind a separator, which has no address; the first
    // capture needs none.
    void beginCapture()
    {
        if (!items.empty())
            items.push_back(TraceItem{TraceStart, 0xFFFFFFFF, 0, 0, 0, 0});
    }
    // A timestamp stamps the item produced last, unless that one already has a timestamp.
    void stampLast(uint64_t timestamp)
    {
        if (!items.empty() && items.back().timestamp == 0)
            items.back().timestamp = timestamp;
    }
    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    const TraceItem &at(size_t index) const { return items[index]; }
    const TraceItem &last() const { return items.back(); }
    const std::vector<TraceItem> &all() const { return items; }
    void clear() { items.clear(); }
    void reserve(size_t count) { items.reserve(count); }
    // Replaces the whole list, as merging the ITM items of a combined decoder does.
    void assign(std::vector<TraceItem> &&replacement) { items = std::move(replacement); }

private:
    std::vector<TraceItem> items;
};
