#pragma once
// The two-way map between source lines and code addresses that the line programs fill.
#include "base/core/Path.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

class SourceAddressMap
{
public:
    struct Row
    {
        uint64_t address;
        int32_t fileIndex;
        int32_t line;
    };

    void clear();
    void addLine(const Path &path, int32_t line, uint64_t address);
    // Sorts the rows by address (equal addresses keep their reading order).
    void finish();
    bool lineAtAddress(uint64_t address, Path &path, int32_t &line, uint64_t &start, uint64_t &end) const;
    // Files match by whole trailing components: "a/main.c" matches "/src/a/main.c", not "/src/ba/main.c".
    bool lineAddresses(const Path &path, int32_t line, std::vector<uint64_t> &addresses) const;
    bool hasLine(const Path &path, int32_t line) const;
    void dump(FILE *stream) const;

    const std::vector<Row> &rowList() const { return rows; }
    const Path &file(int32_t index) const { return files[size_t(index)]; }

private:
    std::vector<Path> files;
    std::map<QString, int32_t> fileIndexes;
    std::vector<Row> rows;
    int32_t lastIndex = -1;
};

// Whether `tail` names `full` or its last components (whole components only).
bool pathEndsWithComponents(const QString &full, const QString &tail);
