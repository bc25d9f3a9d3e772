#pragma once
// The debugger's two-way index between source lines and code addresses: one row per address,
// sorted by address, and per source file its rows sorted by line.
#include "base/core/Path.h"

#include <cstdint>
#include <cstdio>
#include <vector>

class SourceAddressMap
{
public:
    struct FileEntry;
    struct Row
    {
        uint64_t address;
        int32_t line;
        FileEntry *file;
        // The last other line of the same file that began at this address too (0: none). Its code
        // is empty, as a function's opening line is without a prologue, or it is the first line
        // of a call inlined here, which the call's frame shows.
        int32_t otherLine = 0;
    };
    struct FileEntry
    {
        Path path;
        // Not owning; sorted by line.
        std::vector<Row *> rows;
    };

    SourceAddressMap();
    virtual ~SourceAddressMap();
    SourceAddressMap(const SourceAddressMap &) = delete;
    SourceAddressMap &operator=(const SourceAddressMap &) = delete;

    void clear();
    void finish();

    FileEntry *fileEntry(const Path &path, bool create, bool &created);
    FileEntry *findFile(const Path &path) const;
    Row *addLine(const Path &path, int32_t line, uint64_t address);
    // The row that holds the address afterwards: for one address the highest line of the same file
    // wins, and a row of another file is never displaced.
    Row *insertRow(FileEntry *entry, int32_t line, uint64_t address);

    // The line in force at an address inside the code range [rangeStart, rangeEnd].
    bool lineForRange(uint64_t address, uint64_t rangeStart, uint64_t rangeEnd, Path &path, int32_t &line,
                      uint64_t &start, uint64_t &end) const;
    bool lineForRange(uint64_t address, uint64_t rangeStart, uint64_t rangeEnd, Path &path, int32_t &line,
                      uint32_t &start, uint32_t &end) const;
    // Only a row that starts exactly at the address answers.
    bool lineAtAddress(uint64_t address, Path &path, int32_t &line, uint64_t &start, uint64_t &end) const;
    bool lineAtAddress(uint64_t address, Path &path, int32_t &line, uint32_t &start, uint32_t &end) const;
    // A file that is not known exactly is matched by a relative entry that names the path's last
    // components (whole components only: "src/x.c" matches "/w/src/x.c", not "/w/foosrc/x.c").
    bool lineAddresses(const Path &path, int32_t line, std::vector<uint64_t> &addresses) const;
    bool lineAddresses(const Path &path, int32_t line, std::vector<uint32_t> &addresses) const;
    bool lowestLineAddress(const Path &path, int32_t line, uint64_t &address) const;
    bool lowestLineAddress(const Path &path, int32_t line, uint32_t &address) const;
    bool hasLine(const Path &path, int32_t line) const;
    // Whether any line of the file, matched as lineAddresses matches it, has code.
    bool hasFile(const Path &path) const { return matchingFile(path) != nullptr; }
    // The other line of the row in force at the address, or 0.
    int32_t otherLineAt(uint64_t address) const;
    void moveRowDown(uint64_t address, uint64_t limit);
    void dump(FILE *stream) const;

    const std::vector<FileEntry *> &fileList() const { return files; }
    const std::vector<Row *> &rowList() const { return rows; }

private:
    const FileEntry *matchingFile(const Path &path) const;
    // The rows of a file with exactly that line, as a [first, last) range of its row list.
    bool lineRows(const Path &path, int32_t line, std::vector<Row *>::const_iterator &first,
                  std::vector<Row *>::const_iterator &last) const;
    std::vector<Row *>::const_iterator rowAtOrAbove(uint64_t address) const;

    std::vector<FileEntry *> files;
    std::vector<Row *> rows;
    // Consecutive rows of a line program mostly name one file.
    FileEntry *lastEntry = nullptr;
};

// Whether `tail` names `full` or its last components (whole components only).
bool pathEndsWithComponents(const QString &full, const QString &tail);
