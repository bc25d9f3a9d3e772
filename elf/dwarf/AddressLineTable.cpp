/*
 * Collects line-table rows, sorts them once and then answers queries by address or by line.
 * finish() must follow the last addRow() before any address query, because those rely on sorted
 * rows. lineAt() is rangeAt() with the range dropped. Rows hold an index into the path list
 * instead of a path, so clear() empties the rows, the paths and their index together.
 */
#include "AddressLineTable.h"

#include <algorithm>

void AddressLineTable::addRow(const Path &path, int32_t line, uint64_t address, bool isStatement)
{
    // Rows of one file follow each other: the last file is the likeliest.
    uint32_t file = uint32_t(files.size());
    if (!files.empty() && files.back() == path) {
        file = uint32_t(files.size() - 1);
    } else if (auto known = fileIndexes.constFind(path); known != fileIndexes.constEnd()) {
        file = known.value();
    } else {
        // The index was taken before the append, so it equals the position the path is about to
        // get.
        fileIndexes.insert(path, file);
        files.push_back(path);
    }
    rows.push_back({address, line, file, isStatement});
}

void AddressLineTable::finish()
{
    // Rows without a line go first at their address: a sequence's end gives way to one that starts there.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        // Rows with lines at one address compare equal, so the stable sort keeps the order they
        // were added in, and rangeAt() depends on that to find the last one.
        return a.address != b.address ? a.address < b.address : (a.line == 0 && b.line != 0);
    });
}

void AddressLineTable::clear()
{
    rows.clear();
    files.clear();
    fileIndexes.clear();
}

bool AddressLineTable::statementAddresses(const Path &path, int32_t line, std::vector<uint64_t> &addresses) const
{
    const auto file = std::find(files.begin(), files.end(), path);
    if (file == files.end() || line <= 0)
        return false;
    const uint32_t index = uint32_t(file - files.begin());
    const size_t before = addresses.size();
    for (const Row &row : rows)
        if (row.file == index && row.line == line && row.isStatement)
            addresses.push_back(row.address);
    // Results are appended to whatever the caller's vector already holds, so only growth shows a
    // match.
    return addresses.size() > before;
}

std::vector<uint64_t> AddressLineTable::rowAddresses() const
{
    std::vector<uint64_t> addresses;
    for (const Row &row : rows)
        if (addresses.empty() || addresses.back() != row.address)
            addresses.push_back(row.address);
    return addresses;
}

bool AddressLineTable::startsSeveralRows(uint64_t address) const
{
    const auto first = std::lower_bound(rows.begin(), rows.end(), address,
                                        [](const Row &row, uint64_t a) { return row.address < a; });
    const auto after = std::upper_bound(first, rows.end(), address,
                                        [](uint64_t a, const Row &row) { return a < row.address; });
    return std::count_if(first, after, [](const Row &row) { return row.line != 0; }) >= 2;
}

bool AddressLineTable::lineAt(uint64_t address, Path &path, int32_t &line) const
{
    uint64_t start = 0, end = 0;
    bool isStatement = false;
    return rangeAt(address, path, line, start, end, isStatement);
}

bool AddressLineTable::rangeAt(uint64_t address, Path &path, int32_t &line, uint64_t &start, uint64_t &end,
                               bool &isStatement) const
{
    auto after = std::upper_bound(rows.begin(), rows.end(), address,
                                  [](uint64_t a, const Row &row) { return a < row.address; });
    if (after == rows.begin())
        return false;
    auto best = after - 1;
    // Looks back for a statement row, but only among rows with lines at the same address.
    for (auto earlier = best; !best->isStatement && earlier != rows.begin();) {
        --earlier;
        if (earlier->address != best->address || earlier->line == 0)
            break;
        if (earlier->isStatement)
            best = earlier;
    }
    if (best->line == 0)
        return false;
    while (after != rows.end() && after->line == best->line && after->file == best->file && !after->isStatement)
        ++after;
    path = files[best->file];
    line = best->line;
    start = best->address;
    // The last row has no successor to bound it, so its range is one address.
    end = after != rows.end() ? after->address - 1 : best->address;
    isStatement = best->isStatement;
    return true;
}
