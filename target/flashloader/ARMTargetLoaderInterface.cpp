#include "ARMTargetLoaderInterface.h"

#include "base/core/HException.h"
#include "target/arm/ARMTargetInterface.h"

void ARMTargetLoaderInterface::preserveLoaderRam(uint32_t, uint32_t) {}

void ARMTargetLoaderInterface::restoreLoaderRam() {}

TargetMemoryInterface &ARMTargetLoaderInterface::ownMemory(ARMTargetInterface *target)
{
    return *static_cast<TargetMemoryInterface *>(target);
}

QString ARMTargetLoaderInterface::hexAddress(uint64_t address)
{
    return QStringLiteral("0x%1").arg(address, 8, 16, QLatin1Char('0'));
}

void ARMTargetLoaderInterface::fail(const QString &text) { throw HException(text.toStdString()); }
