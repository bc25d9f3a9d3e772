#pragma once
// The object-file queries about a native program, answered by the host toolchain's nm (symbols) and
// size (code, data and constant totals); each answer is kept until the file changes.
#include "ObjectFileInformation.h"

#include <QDateTime>
#include <QList>
#include <memory>

class GCCHostObjectFileInterface : public ObjectFileInterface
{
public:
    // The prefix is empty (tools from the search path) or the toolchain directory and "/".
    GCCHostObjectFileInterface(const QString &toolPrefix, const Path &objectFile);
    ~GCCHostObjectFileInterface() override;

    int addressBits() override;
    uint64_t codeSize() override;
    uint64_t dataSize() override;
    uint64_t constSize() override;
    void firstSymbol() override;
    SymbolInformation *nextSymbol() override;
    Path filePath() override;
    QString callGraphText() override;

    void readSymbols();
    void readSectionSizes();
    // One line of "nm --format=posix --print-size --demangle"; null for a line that is not a
    // defined symbol with a size. Values are read at their full 64-bit width.
    static SymbolInformation *parseSymbolLine(const QString &line);
    // Adds one line of "size -A" to the total of its section's group.
    void addSectionLine(const QString &line);

    QString toolPrefix;
    Path objectFile;
    QDateTime sizesTime;
    uint64_t codeBytes = 0;
    uint64_t dataBytes = 0;
    uint64_t constBytes = 0;
    QDateTime symbolsTime;
    std::vector<std::unique_ptr<SymbolInformation>> symbols;
    size_t symbolCursor = 0;
};
