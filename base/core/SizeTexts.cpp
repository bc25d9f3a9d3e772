/*
 * Turns numbers into display text by picking a kilo or mega step from the unit system, dividing by
 * it and grouping the whole part with commas. Tenths are cut off, not rounded. formatByteSize
 * hands values below one mega to formatSize and writes larger ones itself, so that a zero tenth
 * can be dropped. Nothing is kept between calls.
 */
#include "SizeTexts.h"

namespace {

struct Step
{
    uint32_t size;
    const char *prefix;
};

// Any unit system other than 0 and 2 gets the 1024 step with a capital K; megaStep falls back in
// the same way, so the two always agree.
Step kiloStep(int unitSystem)
{
    switch (unitSystem) {
    case 0: return {1000, "k"};
    case 2: return {1024, "ki"};
    default: return {1024, "K"};
    }
}

Step megaStep(int unitSystem)
{
    switch (unitSystem) {
    case 0: return {1000000, "M"};
    case 2: return {1048576, "Mi"};
    default: return {1048576, "M"};
    }
}

} // namespace

QString formatGroupedNumber(int64_t number, bool withSign)
{
    // Only a number written with its sign is grouped below zero; without the sign flag a negative
    // number keeps its plain form.
    if (number < 0 && !withSign)
        return QString::number(number);
    // Negating in unsigned arithmetic gives the right magnitude even for the lowest int64_t, whose
    // positive counterpart does not fit the signed type.
    uint64_t magnitude = number < 0 ? uint64_t(0) - uint64_t(number) : uint64_t(number);
    QString digits;
    // 1234567 yields ",567", then ",234", and the remaining 1 goes in front unpadded. Padding to
    // three digits keeps 1000 from becoming "1,0".
    while (magnitude >= 1000) {
        digits.prepend(QStringLiteral(",%1").arg(magnitude % 1000, 3, 10, QLatin1Char('0')));
        magnitude /= 1000;
    }
    digits.prepend(QString::number(magnitude));
    if (number < 0)
        digits.prepend(QLatin1Char('-'));
    else if (withSign && number > 0)
        digits.prepend(QLatin1Char('+'));
    return digits;
}

QString formatSize(uint32_t value, int unitSystem, const QString &, const QString &suffix, bool spaced,
                   bool plainBelowStep, bool withWords)
{
    Step step = kiloStep(unitSystem);
    const Step mega = megaStep(unitSystem);
    if (value > mega.size)
        step = mega;
    if (value < step.size && plainBelowStep) {
        if (!withWords)
            return QString::number(value);
        return value == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(value);
    }
    const uint32_t whole = value / step.size;
    // With a step of 1024, 1535 leaves 511, and 511 * 10 / 1024 gives 4, so the text reads 1.4.
    const uint32_t tenth = uint32_t(uint64_t(value % step.size) * 10 / step.size);
    return QStringLiteral("%1.%2%3%4%5")
        .arg(formatGroupedNumber(whole))
        .arg(tenth)
        .arg(spaced ? QStringLiteral(" ") : QString())
        .arg(QLatin1String(step.prefix))
        .arg(suffix);
}

QString formatByteSize(uint32_t value, int unitSystem, bool plainBelowStep)
{
    const Step mega = megaStep(unitSystem);
    if (value < mega.size)
        return formatSize(value, unitSystem, QStringLiteral("bytes"), QStringLiteral("B"), true, plainBelowStep, true);
    const uint32_t whole = value / mega.size;
    const uint32_t tenth = uint32_t(uint64_t(value % mega.size) * 10 / mega.size);
    // In system 1, 1572864 leaves 524288 and gives "1.5 MB", while 2097152 leaves nothing and
    // gives "2 MB".
    if (tenth)
        return QStringLiteral("%1.%2 %3B").arg(formatGroupedNumber(whole)).arg(tenth).arg(QLatin1String(mega.prefix));
    return QStringLiteral("%1 %2B").arg(formatGroupedNumber(whole)).arg(QLatin1String(mega.prefix));
}

QString formatKiloSize(uint32_t value, int unitSystem, const QString &suffix, bool spaced)
{
    const Step step = kiloStep(unitSystem);
    const QString gap = spaced ? QStringLiteral(" ") : QString();
    if (value == 0)
        return QStringLiteral("0") + gap + QLatin1String(step.prefix) + suffix;
    return formatGroupedNumber(int64_t(value / step.size) + 1) + gap + QLatin1String(step.prefix) + suffix;
}
