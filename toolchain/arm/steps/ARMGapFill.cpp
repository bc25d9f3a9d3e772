// Gap-fill numbers of the ARM link.
#include "ARMGapFill.h"

uint32_t gapFillValue(const QString &text)
{
    bool ok = false;
    const uint32_t value = text.trimmed().toUInt(&ok, 0);
    return ok ? value : 0;
}
