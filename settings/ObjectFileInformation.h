#pragma once
// The plain records that the object-file readers fill for the symbols, memory-usage and section
// windows: symbols, memory segments and sections, and the readers' common base.
#include "Path.h"

#include <QString>
#include <vector>
#include <cstdint>

class SectionInformation;

// A memory segment, from the linker's "_segment_start__", "_segment_end__" and "_segment_used_end__"
// symbols: a named address range and how much of it holds data.
class SegmentInformation
{
public:
    // The group text ties sections to the segment they were placed in.
    SegmentInformation(const QString &name, const QString &groupText, uint64_t start, int size, int used)
        : nameText(name), groupTextValue(groupText), startAddress(start), sizeInBytes(size), usedBytes(used)
    {
    }
    virtual ~SegmentInformation() = default;

    virtual QString name() const { return nameText; }
    virtual QString groupText() const { return groupTextValue; }
    virtual uint64_t start() const { return startAddress; }
    virtual int size() const { return sizeInBytes; }
    virtual int used() const { return usedBytes; }

    // Appends a copy of each section placed in this segment (the same group text) that starts
    // within the extent from the segment's start; the caller owns the copies.
    void sectionsWithin(const std::vector<SectionInformation *> &sections, uint64_t extent,
                        std::vector<SectionInformation *> &out) const;

private:
    QString nameText;
    QString groupTextValue;
    uint64_t startAddress;
    int sizeInBytes;
    int usedBytes;
};

// A section, from the linker's "_load_start__" and "_load_end__" symbols; laid out as a segment.
class SectionInformation
{
public:
    SectionInformation(const QString &name, const QString &groupText, uint64_t start, int size, int used)
        : nameText(name), groupTextValue(groupText), startAddress(start), sizeInBytes(size), usedBytes(used)
    {
    }
    virtual ~SectionInformation() = default;

    virtual QString name() const { return nameText; }
    virtual QString groupText() const { return groupTextValue; }
    virtual uint64_t start() const { return startAddress; }
    virtual int size() const { return sizeInBytes; }
    virtual int used() const { return usedBytes; }

private:
    QString nameText;
    QString groupTextValue;
    uint64_t startAddress;
    int sizeInBytes;
    int usedBytes;
};

// One symbol of an object file. A reader may fill the source file, type text and line later,
// from debugging information, through its own subclass.
class SymbolInformation
{
public:
    // Readers without debugging information pass empty texts and line 0, the unknown line; a stack
    // usage of -1 is unknown.
    SymbolInformation(int kind, const QString &name, uint64_t start, uint32_t size, const QString &typeText,
                      const QString &section, const QString &sourceFile, int line, int localFlag, int stackUsage);
    virtual ~SymbolInformation();

    virtual uint64_t address() const { return startAddress; }
    // address + size - 1, so a symbol of size 0 ends just before it starts.
    virtual uint64_t endAddress() const { return endAddressValue; }
    virtual uint32_t size() const { return sizeInBytes; }
    virtual int line() const { return lineNumber; }
    // 4101 marks a function with a size.
    virtual int kind() const { return kindCode; }
    virtual bool isLocal() const { return localFlag != 0; }

    // The texts of the symbol windows: empty where the size or the stack usage is unknown.
    virtual QString addressText() const;
    virtual QString sizeText() const;
    virtual QString startText() const;
    virtual QString endText() const;
    // start-end, or the start alone for a size of 0; nothing for indirect symbols and empty sections.
    virtual QString rangeText() const;
    virtual QString fileName() const { return sourceFileName; }
    virtual QString name() const { return nameText; }
    virtual QString typeText() const { return typeTextValue; }
    virtual QString sectionName() const { return sectionNameText; }
    // Stack bytes a function uses; -1 unknown.
    virtual int stackUsage() { return stackBytes; }
    virtual QString stackUsageText();
    // The stack use in groups of three digits, empty when it is unknown.
    QString frameSizeText();
    virtual bool isSectionEntry() const { return false; }
    virtual bool attributeA() const { return false; }
    virtual bool attributeB() const { return false; }
    // By address, read through address() so subclasses that compute addresses compare right.
    virtual bool lessThan(const SymbolInformation &other) const { return address() < other.address(); }
    virtual bool equals(const SymbolInformation &other) const { return address() == other.address(); }
    // "0x" and the address in the display width of addresses (16 digits, else 8).
    virtual QString formatAddress(uint64_t address) const;
    // "0x" and the symbol's address in the display width of addresses.
    QString formatAddress() const;

    enum Kind { DataObject = 4097, Section = 4098, Other = 4099, Indirect = 4100, Function = 4101 };

protected:
    int kindCode;
    QString nameText;
    uint64_t startAddress;
    uint64_t endAddressValue;
    uint32_t sizeInBytes;
    QString sectionNameText;
    QString sourceFileName;
    QString typeTextValue;
    int localFlag;
    int lineNumber;
    int stackBytes;
};

// The base of the object-file readers: section totals and the symbols of one program file. A
// reader answers what it can; the rest answers nothing.
class ObjectFileInterface
{
public:
    virtual ~ObjectFileInterface();
    virtual int addressBits();
    virtual uint64_t codeSize();
    virtual uint64_t dataSize();
    virtual uint64_t constSize();
    // Rewinds the symbol iteration; nextSymbol then gives each record, null after the last.
    virtual void firstSymbol();
    virtual SymbolInformation *nextSymbol();
    virtual Path filePath();
    virtual QString callGraphText();
    // The memory segments and the sections of the file, owned by the reader; false when there are none.
    virtual bool segmentUsage(std::vector<SegmentInformation *> &list);
    virtual bool sectionUsage(std::vector<SectionInformation *> &list);
};
