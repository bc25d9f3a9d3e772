#include "ObjectFileInformation.h"
#include "ProductInformation.h"

MemoryRangeInformation::MemoryRangeInformation(const QString &name, const QString &groupText, uint64_t start,
                                               int size, int used)
    : nameText(name), groupTextValue(groupText), startAddress(start), sizeInBytes(size), usedBytes(used)
{
}

MemoryRangeInformation::~MemoryRangeInformation() = default;

QString MemoryRangeInformation::name() const
{
    return nameText;
}

QString MemoryRangeInformation::groupText() const
{
    return groupTextValue;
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
                                     const QString &sourceFile, const QString &section, const QString &typeText,
                                     int number, int localFlag, int line)
    : kindCode(kind), nameText(name), startAddress(start), endAddress(start + size - 1), sizeInBytes(size),
      sectionName(section), sourceFileName(sourceFile), typeTextValue(typeText), localFlag(localFlag),
      numberValue(number), lineNumber(line)
{
}

SymbolInformation::~SymbolInformation() = default;

QString SymbolInformation::formatAddress() const
{
    return QStringLiteral("0x") +
           QStringLiteral("%1").arg(startAddress, addressDigits() == 16 ? 16 : 8, 16, QLatin1Char('0'));
}

ObjectFileInterface::~ObjectFileInterface() = default;

int ObjectFileInterface::addressBits()
{
    return 0;
}

uint64_t ObjectFileInterface::codeSize()
{
    return 0;
}

uint64_t ObjectFileInterface::dataSize()
{
    return 0;
}

uint64_t ObjectFileInterface::constSize()
{
    return 0;
}

void ObjectFileInterface::firstSymbol() {}

SymbolInformation *ObjectFileInterface::nextSymbol()
{
    return nullptr;
}

Path ObjectFileInterface::filePath()
{
    return Path();
}

QString ObjectFileInterface::callGraphText()
{
    return QString();
}
