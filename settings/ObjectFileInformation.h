#pragma once
// The plain records that the object-file readers fill for the symbols, memory-usage and section
// windows: symbols, memory segments and sections, and the readers' common base.
#include <QString>
#include <cstdint>

// A named address range and how much of it holds data; segments and sections share this layout.
class MemoryRangeInformation
{
public:
    MemoryRangeInformation(const QString &name, const QString &secondText, uint64_t start, int size, int used);
    virtual ~MemoryRangeInformation();

    virtual QString name() const;
    virtual QString secondText() const;
    virtual uint64_t start() const;
    virtual int size() const;
    virtual int used() const;

private:
    QString nameText;
    QString secondTextValue;
    uint64_t startAddress;
    int sizeInBytes;
    int usedBytes;
};

// A memory segment, from the linker's "_segment_start__", "_segment_end__" and "_segment_used_end__" symbols.
class SegmentInformation : public MemoryRangeInformation
{
public:
    using MemoryRangeInformation::MemoryRangeInformation;
};

// A section, from the linker's "_load_start__" and "_load_end__" symbols.
class SectionInformation : public MemoryRangeInformation
{
public:
    using MemoryRangeInformation::MemoryRangeInformation;
};

// One symbol of an object file. The texts and numbers the reader supplies beyond the fixed fields
// are kept as given; a reader may fill its texts later through its own subclass.
class SymbolInformation
{
public:
    SymbolInformation(int kind, const QString &name, uint64_t start, uint32_t size, const QString &firstText,
                      const QString &section, const QString &secondText, int firstNumber, int localFlag,
                      int secondNumber);
    virtual ~SymbolInformation();

    // 4101 marks a function with a size.
    virtual int kind() const { return kindCode; }
    virtual QString name() const { return nameText; }
    virtual uint64_t start() const { return startAddress; }
    // start + size - 1, so a symbol of size 0 ends just before it starts.
    virtual uint64_t end() const { return endAddress; }
    virtual uint32_t size() const { return sizeInBytes; }
    virtual QString section() const { return sectionName; }
    virtual QString firstText() const { return firstTextValue; }
    virtual QString secondText() const { return secondTextValue; }
    virtual bool isLocal() const { return localFlag != 0; }
    virtual int firstNumber() const { return firstNumberValue; }
    virtual int secondNumber() const { return secondNumberValue; }

protected:
    int kindCode;
    QString nameText;
    uint64_t startAddress;
    uint64_t endAddress;
    uint32_t sizeInBytes;
    QString sectionName;
    QString firstTextValue;
    QString secondTextValue;
    int localFlag;
    int firstNumberValue;
    int secondNumberValue;
};

// The base of the object-file readers.
class ObjectFileInterface
{
public:
    virtual ~ObjectFileInterface();
};
