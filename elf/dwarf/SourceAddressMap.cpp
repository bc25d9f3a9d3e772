/*
 * Builds and queries an index that leads from a code address to its source line and from a line to
 * its addresses. Each row is shared by two lists, the map's own sorted by address and its file's
 * sorted by line, and insertRow keeps both in step. The map's two lists own the rows and file
 * entries, so clear frees them there, while the per-file lists merely point. Address queries start
 * from rowAtOrAbove; line queries go through matchingFile and then lineRows.
 */
#include "SourceAddressMap.h"

#include <algorithm>

namespace {

const size_t initialRoom = 1048576;
const size_t growthStep = 1024;

// Room grows by a fixed step: the initial reservation already suits large programs.
template <typename T> void makeRoom(std::vector<T> &v)
{
    // Reserving may move the elements and void iterators taken earlier, so callers carry an index
    // across this call. A full vector of 1048576 elements asks for 1049600 next.
    if (v.size() == v.capacity())
        v.reserve(v.capacity() + growthStep);
}

bool lineBelow(const SourceAddressMap::Row *row, int32_t line) { return row->line < line; }

} // namespace

bool pathEndsWithComponents(const QString &full, const QString &tail)
{
    if (tail.isEmpty() || !full.endsWith(tail))
        return false;
    // Equal sizes mean equal texts here, and a tail with its own leading slash already starts at a
    // component boundary.
    if (full.size() == tail.size() || tail.startsWith(QLatin1Char('/')))
        return true;
    // For "/w/src/x.c" (10 characters) and "src/x.c" (7) this looks at index 2, a slash; for
    // "/w/foosrc/x.c" (13) it looks at index 5, an "o", and the answer is no.
    return full[full.size() - tail.size() - 1] == QLatin1Char('/');
}

SourceAddressMap::SourceAddressMap()
{
    files.reserve(initialRoom);
    rows.reserve(initialRoom);
}

SourceAddressMap::~SourceAddressMap()
{
    clear();
}

void SourceAddressMap::clear()
{
    for (FileEntry *entry : files)
        delete entry;
    for (Row *row : rows)
        delete row;
    files.clear();
    rows.clear();
    // The cached entry was deleted above, and fileEntry would read its path on the next call.
    lastEntry = nullptr;
}

void SourceAddressMap::finish()
{
}

// Finds the file's entry or, with `create`, adds it at its sorted place. `created` becomes true
// just when this call added it. An empty path gives null, as does an unknown one without `create`.
SourceAddressMap::FileEntry *SourceAddressMap::fileEntry(const Path &path, bool create, bool &created)
{
    created = false;
    if (path.isEmpty())
        return nullptr;
    if (lastEntry && lastEntry->path == path)
        return lastEntry;
    auto at = std::lower_bound(files.begin(), files.end(), path,
                               [](const FileEntry *e, const Path &p) { return e->path < p; });
    if (at != files.end() && (*at)->path == path)
        return lastEntry = *at;
    if (!create)
        return nullptr;
    const size_t position = size_t(at - files.begin());
    makeRoom(files);
    FileEntry *entry = new FileEntry{path, {}};
    files.insert(files.begin() + ptrdiff_t(position), entry);
    created = true;
    return lastEntry = entry;
}

SourceAddressMap::FileEntry *SourceAddressMap::findFile(const Path &path) const
{
    if (path.isEmpty())
        return nullptr;
    auto at = std::lower_bound(files.begin(), files.end(), path,
                               [](const FileEntry *e, const Path &p) { return e->path < p; });
    return at != files.end() && (*at)->path == path ? *at : nullptr;
}

SourceAddressMap::Row *SourceAddressMap::addLine(const Path &path, int32_t line, uint64_t address)
{
    bool created;
    return insertRow(fileEntry(path, true, created), line, address);
}

// The first row whose address is not below the given one, or the end. Callers test for equality
// themselves, and step back one row when they want the row in force.
std::vector<SourceAddressMap::Row *>::const_iterator SourceAddressMap::rowAtOrAbove(uint64_t address) const
{
    // Line programs mostly add rows in rising address order.
    if (rows.empty() || rows.back()->address < address)
        return rows.end();
    return std::lower_bound(rows.begin(), rows.end(), address,
                            [](const Row *r, uint64_t a) { return r->address < a; });
}

SourceAddressMap::Row *SourceAddressMap::insertRow(FileEntry *entry, int32_t line, uint64_t address)
{
    if (!entry)
        return nullptr;
    auto at = rowAtOrAbove(address);
    size_t position = size_t(at - rows.cbegin());
    int32_t replacedLine = 0;
    if (at != rows.end() && (*at)->address == address) {
        Row *old = *at;
        if (old->file == entry && old->line > line)
            old->otherLine = line;
        if (old->file != entry || old->line >= line)
            return old;
        replacedLine = old->line;
        // Several rows can share a line, so the search by line finds the first of them and
        // std::find then picks this very row. It must leave both lists before it is deleted.
        // `position` stays right, since the new row takes the freed slot.
        auto first = std::lower_bound(entry->rows.begin(), entry->rows.end(), old->line, lineBelow);
        entry->rows.erase(std::find(first, entry->rows.end(), old));
        rows.erase(rows.begin() + ptrdiff_t(position));
        delete old;
    }
    // Only a lower line of the same file is replaced: the two began here together.
    Row *row = new Row{address, line, entry, replacedLine};
    makeRoom(rows);
    rows.insert(rows.begin() + ptrdiff_t(position), row);
    auto linePosition = entry->rows.empty() || entry->rows.back()->line < line
                            ? entry->rows.end()
                            : std::lower_bound(entry->rows.begin(), entry->rows.end(), line, lineBelow);
    const size_t lineIndex = size_t(linePosition - entry->rows.begin());
    makeRoom(entry->rows);
    entry->rows.insert(entry->rows.begin() + ptrdiff_t(lineIndex), row);
    return row;
}

bool SourceAddressMap::lineForRange(uint64_t address, uint64_t rangeStart, uint64_t rangeEnd, Path &path,
                                    int32_t &line, uint64_t &start, uint64_t &end) const
{
    auto at = rowAtOrAbove(address);
    if (at == rows.end() || (*at)->address != address) {
        if (at == rows.begin())
            return false;
        --at;
    }
    const Row *row = *at;
    const Row *next = at + 1 != rows.end() ? *(at + 1) : nullptr;
    // With rows at 0x100 and 0x108 and a range of 0x100 to 0x10f, address 0x104 steps back to the
    // first row and gets 0x100 to 0x107. The last row in the range extends to rangeEnd.
    if (row->address >= rangeStart && row->address <= rangeEnd) {
        path = row->file->path;
        line = row->line;
        start = row->address;
        end = next && next->address <= rangeEnd ? next->address - 1 : rangeEnd;
        return true;
    }
    // The row in force began outside the range, so the next row's line stands in for the stretch
    // before it: with rows at 0xf0 and 0x108 and a range from 0x100, address 0x104 gets the second
    // row's line for 0x100 to 0x107.
    if (next && next->address >= rangeStart && next->address <= rangeEnd) {
        path = next->file->path;
        line = next->line;
        start = rangeStart;
        end = next->address - 1;
        return true;
    }
    return false;
}

bool SourceAddressMap::lineForRange(uint64_t address, uint64_t rangeStart, uint64_t rangeEnd, Path &path,
                                    int32_t &line, uint32_t &start, uint32_t &end) const
{
    uint64_t wideStart, wideEnd;
    if (!lineForRange(address, rangeStart, rangeEnd, path, line, wideStart, wideEnd))
        return false;
    start = uint32_t(wideStart);
    end = uint32_t(wideEnd);
    return true;
}

bool SourceAddressMap::lineAtAddress(uint64_t address, Path &path, int32_t &line, uint64_t &start,
                                     uint64_t &end) const
{
    auto at = rowAtOrAbove(address);
    if (at == rows.end() || (*at)->address != address)
        return false;
    const Row *row = *at;
    const Row *next = at + 1 != rows.end() ? *(at + 1) : nullptr;
    path = row->file->path;
    line = row->line == 0 && next ? next->line : row->line;
    start = address;
    // Nothing bounds the last row, so it covers its own address alone.
    end = next ? next->address - 1 : address;
    return true;
}

bool SourceAddressMap::lineAtAddress(uint64_t address, Path &path, int32_t &line, uint32_t &start,
                                     uint32_t &end) const
{
    uint64_t wideStart, wideEnd;
    if (!lineAtAddress(address, path, line, wideStart, wideEnd))
        return false;
    start = uint32_t(wideStart);
    end = uint32_t(wideEnd);
    return true;
}

const SourceAddressMap::FileEntry *SourceAddressMap::matchingFile(const Path &path) const
{
    if (const FileEntry *exact = findFile(path))
        return exact;
    const QString text = path.toString();
    // Entries are tried in path order, so the first relative one that fits wins when several do.
    for (const FileEntry *entry : files)
        if (entry->path.isRelative() && pathEndsWithComponents(text, entry->path.toString()))
            return entry;
    return nullptr;
}

bool SourceAddressMap::lineRows(const Path &path, int32_t line, std::vector<Row *>::const_iterator &first,
                                std::vector<Row *>::const_iterator &last) const
{
    const FileEntry *entry = matchingFile(path);
    if (!entry)
        return false;
    first = std::lower_bound(entry->rows.begin(), entry->rows.end(), line, lineBelow);
    last = first;
    while (last != entry->rows.end() && (*last)->line == line)
        ++last;
    return first != last;
}

bool SourceAddressMap::lineAddresses(const Path &path, int32_t line, std::vector<uint64_t> &addresses) const
{
    std::vector<Row *>::const_iterator first, last;
    if (!lineRows(path, line, first, last))
        return false;
    // Addresses are appended; what the caller's vector already holds stays.
    for (; first != last; ++first)
        addresses.push_back((*first)->address);
    return true;
}

bool SourceAddressMap::lineAddresses(const Path &path, int32_t line, std::vector<uint32_t> &addresses) const
{
    std::vector<Row *>::const_iterator first, last;
    if (!lineRows(path, line, first, last))
        return false;
    for (; first != last; ++first)
        addresses.push_back(uint32_t((*first)->address));
    return true;
}

bool SourceAddressMap::lowestLineAddress(const Path &path, int32_t line, uint64_t &address) const
{
    std::vector<Row *>::const_iterator first, last;
    if (!lineRows(path, line, first, last))
        return false;
    // Rows of one line are not sorted by address, so all of them are compared. lineRows has made
    // sure there is at least one.
    address = (*std::min_element(first, last, [](const Row *a, const Row *b) { return a->address < b->address; }))
                  ->address;
    return true;
}

bool SourceAddressMap::lowestLineAddress(const Path &path, int32_t line, uint32_t &address) const
{
    uint64_t wide;
    if (!lowestLineAddress(path, line, wide))
        return false;
    address = uint32_t(wide);
    return true;
}

int32_t SourceAddressMap::otherLineAt(uint64_t address) const
{
    auto at = rowAtOrAbove(address);
    if (at == rows.end() || (*at)->address != address) {
        if (at == rows.begin())
            return 0;
        --at;
    }
    return (*at)->otherLine;
}

bool SourceAddressMap::hasLine(const Path &path, int32_t line) const
{
    std::vector<Row *>::const_iterator first, last;
    return lineRows(path, line, first, last);
}

void SourceAddressMap::moveRowDown(uint64_t address, uint64_t limit)
{
    auto at = rowAtOrAbove(address);
    // The row found is the first at or above `address`, and those before it are lower, so the move
    // keeps the address order. A row already at `address` or one beyond `limit` stays. The file's
    // list sees the change too, as it points to the same row.
    if (at != rows.end() && (*at)->address > address && (*at)->address <= limit)
        (*at)->address = address;
}

void SourceAddressMap::dump(FILE *stream) const
{
    std::fputs("Addresses:\n", stream);
    for (const Row *row : rows)
        std::fprintf(stream, "0x%llx %d %s\n", (unsigned long long)row->address, row->line,
                     row->file->path.toString().toLocal8Bit().constData());
    std::fputs("Sources:\n", stream);
    for (const FileEntry *entry : files) {
        std::fprintf(stream, "File: %s\n", entry->path.toString().toLocal8Bit().constData());
        for (const Row *row : entry->rows)
            std::fprintf(stream, "Line: %d 0x%llx\n", row->line, (unsigned long long)row->address);
    }
}
