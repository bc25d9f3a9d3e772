#include "SourceAddressMap.h"

#include <algorithm>

bool pathEndsWithComponents(const QString &full, const QString &tail)
{
    if (tail.isEmpty() || !full.endsWith(tail))
        return false;
    if (full.size() == tail.size() || tail.startsWith(QLatin1Char('/')))
        return true;
    return full[full.size() - tail.size() - 1] == QLatin1Char('/');
}

void SourceAddressMap::clear()
{
    files.clear();
    fileIndexes.clear();
    rows.clear();
    lastIndex = -1;
}

void SourceAddressMap::addLine(const Path &path, int32_t line, uint64_t address)
{
    // Consecutive rows mostly name the same file object; its shared data compares at once.
    if (lastIndex < 0 || !(files[size_t(lastIndex)] == path)) {
        const QString text = path.toString();
        auto it = fileIndexes.find(text);
        if (it == fileIndexes.end()) {
            it = fileIndexes.emplace(text, int32_t(files.size())).first;
            files.push_back(path);
        }
        lastIndex = it->second;
    }
    rows.push_back({address, lastIndex, line});
}

void SourceAddressMap::finish()
{
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.address < b.address; });
}

bool SourceAddressMap::lineAtAddress(uint64_t address, Path &path, int32_t &line, uint64_t &start, uint64_t &end) const
{
    auto it = std::upper_bound(rows.begin(), rows.end(), address,
                               [](uint64_t a, const Row &r) { return a < r.address; });
    if (it == rows.begin())
        return false;
    auto next = it;
    --it;
    // The last row of a run at one address is the one in force.
    path = files[size_t(it->fileIndex)];
    line = it->line;
    start = it->address;
    end = next == rows.end() ? it->address : next->address - 1;
    return true;
}

bool SourceAddressMap::lineAddresses(const Path &path, int32_t line, std::vector<uint64_t> &addresses) const
{
    const QString wanted = path.toString();
    std::vector<bool> matching(files.size());
    for (size_t i = 0; i < files.size(); ++i)
        matching[i] = pathEndsWithComponents(files[i].toString(), wanted);
    const size_t before = addresses.size();
    for (const Row &row : rows)
        if (row.line == line && matching[size_t(row.fileIndex)])
            addresses.push_back(row.address);
    return addresses.size() > before;
}

bool SourceAddressMap::hasLine(const Path &path, int32_t line) const
{
    std::vector<uint64_t> addresses;
    return lineAddresses(path, line, addresses);
}

void SourceAddressMap::dump(FILE *stream) const
{
    for (const Row &row : rows)
        std::fprintf(stream, "0x%08llx %s:%d\n", (unsigned long long)row.address,
                     files[size_t(row.fileIndex)].toString().toLocal8Bit().constData(), row.line);
}
