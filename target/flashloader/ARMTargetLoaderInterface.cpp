#include "ARMTargetLoaderInterface.h"

#include "base/core/HException.h"
#include "elf/ElfFile.h"
#include "target/arm/ARMTargetInterface.h"

void ARMTargetLoaderInterface::preserveLoaderRam(uint32_t, uint32_t) {}

void ARMTargetLoaderInterface::restoreLoaderRam() {}

void ARMTargetLoaderInterface::programBytes(uint64_t address, uint32_t count, const unsigned char *data, bool last)
{
    writeBytes(address, count, data);
    if (last)
        flush();
}

TargetMemoryInterface &ARMTargetLoaderInterface::ownMemory(ARMTargetInterface *target)
{
    return *static_cast<TargetMemoryInterface *>(target);
}

QString ARMTargetLoaderInterface::hexAddress(uint64_t address)
{
    return QStringLiteral("0x%1").arg(address, 8, 16, QLatin1Char('0'));
}

void ARMTargetLoaderInterface::fail(const QString &text) { throw HException(text.toStdString()); }

uint32_t ARMTargetLoaderInterface::functionAddress(const ElfFile &file, const char *name)
{
    const auto *symbol = dynamic_cast<const ARMElfSymbol *>(file.findSymbol(QString::fromLatin1(name)));
    if (!symbol)
        return 0;
    return uint32_t(symbol->address()) | (symbol->instructionSet == 1 ? 1u : 0u);
}
