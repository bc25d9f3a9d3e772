/*
 * Collects the address ranges of the file's sections first, then measures each region against
 * them. Usage runs from the region's start to the last byte of the highest range inside it, so
 * gaps between sections count as used.
 */
#include "MemoryUsageReport.h"

#include "base/core/SizeTexts.h"
#include "elf/ElfFile.h"

#include <cmath>
#include <utility>
#include <vector>

uint64_t MemoryUsageReport::number(const QString &text)
{
    bool ok = false;
    const uint64_t value = text.trimmed().toULongLong(&ok, 0);
    return ok ? value : 0;
}

QString MemoryUsageReport::percentText(uint64_t used, uint64_t size)
{
    if (size == 0)
        return QStringLiteral("0.0%");
    // Truncates instead of rounding, so 2 of 3 gives 666 tenths and reads "66.6%".
    return QString::asprintf("%.1f%%", std::trunc(double(used) * 1000.0 / double(size)) / 10.0);
}

bool MemoryUsageReport::lines(const ElfFile &elf, const QString &segments, QStringList &lines)
{
    std::vector<std::pair<uint64_t, uint64_t>> ranges;
    for (const auto &s : elf.sections) {
        if (!s->isProgramContent)
            continue;
        ranges.emplace_back(s->sh_addr, s->sh_size);
        // Initialised data also fills the region it is loaded from (its copy in flash).
        if (s->sh_type == SHT_NOBITS)
            continue;
        // Shifts the section by the distance between its segment's load and run addresses. With a
        // segment run at 0x20000000 and loaded from 0x08004000, a section at 0x20000010 also
        // counts at 0x08004010.
        if (const ElfProgram *p = elf.findProgramByOffset(s->sh_offset))
            if (p->p_paddr != p->p_vaddr)
                ranges.emplace_back(s->sh_addr + (p->p_paddr - p->p_vaddr), s->sh_size);
    }
    const QStringList pieces = segments.split(QLatin1Char(','));
    // Checked before the heading is added. An empty list splits into one empty piece and is
    // refused too.
    if (pieces.size() % 3 != 0)
        return false;
    lines << QStringLiteral("Memory Region: Used Size: Region Size: %age Used");
    for (int i = 0; i < pieces.size(); i += 3) {
        const uint64_t start = number(pieces[i + 1]), size = number(pieces[i + 2]);
        // An empty region holds nothing, and its percentage would divide by zero.
        if (size == 0)
            continue;
        // The last byte is used, not the end, so a region that reaches the top of the address
        // space does not wrap to 0.
        const uint64_t last = start + size - 1;
        bool any = false;
        uint64_t usedEnd = 0;
        for (const auto &r : ranges) {
            if (r.second == 0 || r.first < start)
                continue;
            const uint64_t rangeLast = r.first + r.second - 1;
            // Only ranges wholly inside the region count; one that wraps around or runs past the
            // region's last byte is left out.
            if (rangeLast < r.first || rangeLast > last)
                continue;
            usedEnd = any ? std::max(usedEnd, rangeLast) : rangeLast;
            any = true;
        }
        if (!any)
            continue;
        // With a start of 0x20000000 and a highest range of 0x100 bytes at 0x20000100, this gives
        // 0x200.
        const uint64_t used = usedEnd - start + 1;
        lines << QString::asprintf("%13s %10s %12s %9s", pieces[i].toLocal8Bit().constData(),
                                   formatByteSize(uint32_t(used), 1, true).toLocal8Bit().constData(),
                                   formatByteSize(uint32_t(size), 1, true).toLocal8Bit().constData(),
                                   percentText(used, size).toLocal8Bit().constData());
    }
    return true;
}
