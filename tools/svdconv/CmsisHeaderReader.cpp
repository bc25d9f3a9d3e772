/*
 * Scans the header as plain text in two passes, without preprocessing it: the first gathers
 * interrupt names with their values, the second looks for the core's macros. The caller's core
 * values are stored between the passes, so a macro found later replaces them and a missing one
 * leaves them standing. When several lines mention the same macro, the last one decides.
 */
#include "CmsisHeaderReader.h"
#include "CortexMSVDFile.h"
#include "SvdconvFailure.h"

#include <QFile>
#include <QStringList>
#include <cstdlib>

namespace {
// The first decimal digit from `from` on, 0 when the line has none.
int firstDigit(const QByteArray &line, int from)
{
    for (int i = from; i < line.size(); ++i)
        if (line[i] >= '0' && line[i] <= '9')
            return line[i] - '0';
    return 0;
}

// Leaves the value alone when the name is not on the line, which keeps the default. The result is
// one digit: "#define __NVIC_PRIO_BITS 4U" gives 4.
bool scanMacro(const QByteArray &line, const char *name, int *value)
{
    const int at = line.indexOf(name);
    if (at < 0)
        return false;
    // The character right after the name is skipped, as the headers write a blank there.
    *value = firstDigit(line, at + int(qstrlen(name)) + 1);
    return true;
}

void scanCore(const QByteArray &line, CmsisHeaderScan &scan)
{
    static const struct
    {
        const char *macro;
        int core;
    } cores[] = {{"__CM0_REV", -1}, {"__CM0PLUS_REV", -2}, {"__CM3_REV", 3}, {"__CM4_REV", 4},
                 {"__CM7_REV", 7},  {"__CM23_REV", 23},    {"__CM33_REV", 33}};
    // The first macro found on the line decides. "__CM0_REV" is not part of "__CM0PLUS_REV", so
    // the two cannot be confused.
    for (const auto &core : cores) {
        if (!line.contains(core.macro))
            continue;
        // The two Cortex-M0 revisions only say which of the two it is.
        if (core.core < 0)
            scan.cortexM0Plus = core.core == -2;
        else
            scan.coreNumber = core.core;
        return;
    }
}
}

QStringList CmsisHeaderScan::interruptNames() const
{
    // Expects the values in rising order. Values 0 and 3 give four entries, with empty names at
    // positions 1 and 2.
    QStringList names;
    for (const auto &interrupt : interrupts) {
        // Slots past the table are dropped anyway; padding towards them would only fill memory.
        while (uint32_t(names.size()) < interrupt.second && names.size() < CortexMSVDFile::kInterruptSlots)
            names.append(QString());
        names.append(QString::fromLatin1(interrupt.first));
    }
    return names;
}

CmsisHeaderScan readCmsisHeader(const QString &path, int coreNumber, bool mpu, bool fpu)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SvdconvFailure{"couldn't read header file " + path.toLocal8Bit()};
    CmsisHeaderScan scan;
    bool afterSysTick = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine(1024);
        if (!afterSysTick) {
            // The enumerators up to and including SysTick are the core's own exceptions, with
            // negative numbers, so recording starts on the line after it.
            afterSysTick = line.contains("SysTick_IRQn");
            continue;
        }
        int first = 0;
        while (first < line.size() && line[first] == ' ')
            ++first;
        const int irqn = line.indexOf("_IRQn", first);
        if (irqn < 0)
            continue;
        // The 5 steps over "_IRQn" itself. From "  WWDG_IRQn = 0," come the name "WWDG" and the
        // value 0, as strtoul stops at the comma.
        const int equals = line.indexOf('=', irqn + 5);
        if (equals < 0)
            continue;
        const uint32_t value = uint32_t(std::strtoul(line.constData() + equals + 1, nullptr, 0));
        scan.interrupts.append({line.mid(first, irqn - first), value});
    }
    scan.coreNumber = coreNumber;
    scan.mpuPresent = mpu;
    scan.fpuPresent = fpu;
    // The first pass has read to the end, so the second needs the rewind.
    file.seek(0);
    while (!file.atEnd()) {
        const QByteArray line = file.readLine(1024);
        scanMacro(line, "__MPU_PRESENT", &scan.mpuPresent);
        scanMacro(line, "__NVIC_PRIO_BITS", &scan.nvicPrioBits);
        scanMacro(line, "__FPU_PRESENT", &scan.fpuPresent);
        scanCore(line, scan);
    }
    return scan;
}
