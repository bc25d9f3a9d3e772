/*
 * Holds one symbol's values as given to the constructor and formats them for display. The text
 * methods call the virtual accessors instead of reading the fields, so an override of address,
 * size or kind also changes the texts. Ordering and equality look at the start address alone.
 */
#include "SymbolInformation.h"

#include "ProductInformation.h"

// The end is inclusive: 16 bytes at 0x100 end at 0x10F.
SymbolInformation::SymbolInformation(int32_t kind, const QString &name, uint64_t address, uint32_t size,
                                     const QString &typeText, const QString &sectionName, const QString &fileName,
                                     int32_t line, bool isLocal, int32_t stackUsage)
    : startAddress(address), lastAddress(address + size - 1), byteSize(size), stackBytes(stackUsage),
      sourceLine(line), symbolKind(kind), local(isLocal), sourceFile(fileName), symbolName(name), cType(typeText),
      section(sectionName)
{
}

SymbolInformation::~SymbolInformation() = default;

uint64_t SymbolInformation::address() const
{
    return startAddress;
}

uint64_t SymbolInformation::endAddress() const
{
    return lastAddress;
}

uint32_t SymbolInformation::size() const
{
    return byteSize;
}

int32_t SymbolInformation::line()
{
    return sourceLine;
}

int32_t SymbolInformation::kind() const
{
    return symbolKind;
}

bool SymbolInformation::isLocal() const
{
    return local;
}

QString SymbolInformation::addressText() const
{
    return formatAddress(address());
}

QString SymbolInformation::sizeText() const
{
    return size() ? QString::number(size()) : QString();
}

QString SymbolInformation::startText() const
{
    return formatAddress(address());
}

// Computed from address and size rather than endAddress, and blank for size 0, which has no last
// byte.
QString SymbolInformation::endText() const
{
    return size() ? formatAddress(address() + size() - 1) : QString();
}

// Indirect entries show no range, whatever their size. Without a size a section shows nothing and
// other kinds show just their start.
QString SymbolInformation::rangeText() const
{
    if (kind() == Indirect)
        return QString();
    if (size())
        return startText() + QLatin1Char('-') + endText();
    return kind() == Section ? QString() : startText();
}

QString SymbolInformation::fileName()
{
    return sourceFile;
}

QString SymbolInformation::name() const
{
    return symbolName;
}

QString SymbolInformation::typeText()
{
    return cType;
}

QString SymbolInformation::sectionName() const
{
    return section;
}

int32_t SymbolInformation::stackUsage()
{
    return stackBytes;
}

QString SymbolInformation::stackUsageText()
{
    const int32_t usage = stackUsage();
    // -1 means there is no figure and is blank; a usage of 0 prints "0".
    return usage == -1 ? QString() : QString::number(usage);
}

bool SymbolInformation::isSectionEntry() const
{
    return false;
}

bool SymbolInformation::attributeA() const
{
    return false;
}

bool SymbolInformation::attributeB() const
{
    return false;
}

bool SymbolInformation::lessThan(const SymbolInformation &other) const
{
    return address() < other.address();
}

// Symbols of different names or kinds at one address are equal, in step with lessThan, which puts
// neither first.
bool SymbolInformation::equals(const SymbolInformation &other) const
{
    return address() == other.address();
}

QString SymbolInformation::formatAddress(uint64_t value) const
{
    // The format takes a 32-bit argument unless addresses have 16 digits.
    if (addressDigits() == 16)
        return QLatin1String("0x") + QString::asprintf(addressFormat(), static_cast<unsigned long long>(value));
    // The cast drops the upper 32 bits of value.
    return QLatin1String("0x") + QString::asprintf(addressFormat(), static_cast<unsigned>(value));
}
