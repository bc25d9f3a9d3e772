#include "ObjectFileInformation.h"
#include "ProductInformation.h"

#include <base/core/SizeTexts.h>

SymbolInformation::SymbolInformation(int kind, const QString &name, uint64_t start, uint32_t size,
                                     const QString &typeText, const QString &section, const QString &sourceFile,
                                     int line, int localFlag, int stackUsage)
    : kindCode(kind), nameText(name), startAddress(start), endAddressValue(start + size - 1), sizeInBytes(size),
      sectionNameText(section), sourceFileName(sourceFile), typeTextValue(typeText), localFlag(localFlag),
      lineNumber(line), stackBytes(stackUsage)
{
}

SymbolInformation::~SymbolInformation() = default;

QString SymbolInformation::formatAddress() const
{
    return formatAddress(startAddress);
}

QString SymbolInformation::formatAddress(uint64_t address) const
{
    // Eight digits show the low 32 bits, as the format of 32-bit addresses does.
    const bool wide = addressDigits() == 16;
    return QStringLiteral("0x") +
           QStringLiteral("%1").arg(wide ? address : uint32_t(address), wide ? 16 : 8, 16, QLatin1Char('0'));
}

QString SymbolInformation::addressText() const
{
    return formatAddress(address());
}

QString SymbolInformation::sizeText() const
{
    return size() ? formatGroupedNumber(size()) : QString();
}

QString SymbolInformation::startText() const
{
    return formatAddress(address());
}

QString SymbolInformation::endText() const
{
    return size() ? formatAddress(address() + size() - 1) : QString();
}

QString SymbolInformation::rangeText() const
{
    if (kind() == Indirect)
        return QString();
    if (size())
        return startText() + QLatin1Char('-') + endText();
    return kind() == Section ? QString() : startText();
}

QString SymbolInformation::stackUsageText()
{
    const int usage = stackUsage();
    return usage == -1 ? QString() : QString::number(usage);
}

QString SymbolInformation::frameSizeText()
{
    const int usage = stackUsage();
    return usage == -1 ? QString() : formatGroupedNumber(usage);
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

bool ObjectFileInterface::segmentUsage(std::vector<SegmentInformation *> &)
{
    return false;
}

bool ObjectFileInterface::sectionUsage(std::vector<SectionInformation *> &)
{
    return false;
}

void SegmentInformation::sectionsWithin(const std::vector<SectionInformation *> &sections, uint64_t extent,
                                        std::vector<SectionInformation *> &out) const
{
    for (const SectionInformation *section : sections)
        if (section->groupText() == groupText() && section->start() >= start() && section->start() - start() < extent)
            out.push_back(new SectionInformation(*section));
}
