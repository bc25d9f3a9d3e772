#include "ObjectFileInformation.h"

MemoryRangeInformation::MemoryRangeInformation(const QString &name, const QString &secondText, uint64_t start,
                                               int size, int used)
    : nameText(name), secondTextValue(secondText), startAddress(start), sizeInBytes(size), usedBytes(used)
{
}

MemoryRangeInformation::~MemoryRangeInformation() = default;

QString MemoryRangeInformation::name() const
{
    return nameText;
}

QString MemoryRangeInformation::secondText() const
{
    return secondTextValue;
}

uint64_t MemoryRangeInformation::start() const
{
    return startAddress;
}

int MemoryRangeInformation::size() const
{
    return sizeInBytes;
}

int MemoryRangeInformation::used() const
{
    return usedBytes;
}

SymbolInformation::SymbolInformation(int kind, const QString &name, uint64_t start, uint32_t size,
                                     const QString &firstText, const QString &section, const QString &secondText,
                                     int firstNumber, int localFlag, int secondNumber)
    : kindCode(kind), nameText(name), startAddress(start), endAddress(start + size - 1), sizeInBytes(size),
      sectionName(section), firstTextValue(firstText), secondTextValue(secondText), localFlag(localFlag),
      firstNumberValue(firstNumber), secondNumberValue(secondNumber)
{
}

SymbolInformation::~SymbolInformation() = default;

ObjectFileInterface::~ObjectFileInterface() = default;
