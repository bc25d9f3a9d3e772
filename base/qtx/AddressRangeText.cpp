#include "AddressRangeText.h"

#include <base/core/ProductInformation.h>

namespace {
QString addressText(uint64_t address)
{
    // A wider address than the width allows shows all its digits rather than a wrong address.
    const int digits = addressDigits() == 16 ? 16 : 8;
    return QStringLiteral("%1").arg(qulonglong(address), digits, 16, QLatin1Char('0'));
}
} // namespace

QString addressRangeText(uint64_t start, uint64_t size)
{
    QString text = addressText(start);
    if (size != 0)
        // A range past the top of the address space ends at its last address.
        text += QLatin1Char('-') + addressText(size - 1 > UINT64_MAX - start ? UINT64_MAX : start + size - 1);
    return text;
}
