#pragma once
// Every row of a program's line tables, statements or not, in address order: the line of an
// address as gdb gives it for a stop or a caller's frame, where stepping and breakpoints keep to
// the statement rows of the source-address map.
#include "base/core/Path.h"

#include <QHash>
#include <cstdint>
#include <vector>

class AddressLineTable
{
public:
    // Line 0 marks code without a line, an end of sequence among them.
    void addRow(const Path &path, int32_t line, uint64_t address, bool isStatement);
    // Sorts the rows by address, keeping the order of the rows with lines at one address.
    void finish();
    void clear();
    // The last row at the highest address not above this one; a row that is no statement gives
    // way to a statement row at its address. False where that row has no line.
    bool lineAt(uint64_t address, Path &path, int32_t &line) const;
    // The same row with the range gdb steps through for it: from the row's address to the next
    // row after the address that is not a further piece of its line; whether it is a statement.
    bool rangeAt(uint64_t address, Path &path, int32_t &line, uint64_t &start, uint64_t &end, bool &isStatement) const;
    // The addresses of the statement rows of the line, those that share their address with other
    // rows too; false when it has none.
    bool statementAddresses(const Path &path, int32_t line, std::vector<uint64_t> &addresses) const;
    // Whether two or more rows with lines start at the address, of one line or of several.
    bool startsSeveralRows(uint64_t address) const;
    // The addresses where rows start, ascending and each once: the places lineAt can change.
    std::vector<uint64_t> rowAddresses() const;

private:
    struct Row
    {
        uint64_t address;
        int32_t line;
        uint32_t file;
        bool isStatement;
    };
    std::vector<Row> rows;
    std::vector<Path> files;
    // Each file's index in files: a large program's tables name thousands.
    QHash<Path, uint32_t> fileIndexes;
};
