/*
 * Gathers from the project's settings what building and code completion need: options read from a
 * file, the memory map, the memory segments and the language options of a source file.
 * memorySegments prefers the map that loadMemoryMap delivers and falls back to a list of segments
 * written in a property. Both sources pass through addSegment, which turns a start and a size into
 * an address range.
 */
#include "AdditionalOptionsFile.h"
#include "Builder.h"
#include "MacroMaps.h"
#include "MemoryMap.h"
#include "MemorySegmentList.h"
#include "PropertyClass.h"
#include "StandardProjectSystem.h"


#include <memory>

namespace {
// Only the exact texts "R" and "RX" are read-only; anything else, lower case included, counts as
// read and write.
int placementAccess(const QString &text)
{
    return text == QLatin1String("R") || text == QLatin1String("RX") ? MemorySegment::ReadOnly
                                                                      : MemorySegment::ReadWrite;
}

// A segment of size zero holds nothing: it must not become one that wraps round to the top.
void addSegment(MemorySegmentList &segments, uint64_t start, uint64_t size, int access, bool merge,
                const QString &name)
{
    if (size == 0)
        return;
    // The end address is inclusive: start 0x1000 with size 0x100 ends at 0x10FF.
    segments.add(start, start + size - 1, access, merge, name.toUtf8().constData());
}
}

// An empty property is a success that leaves the options alone. A named file that cannot be read
// returns false with or without a builder; the builder only decides whether the error is logged.
bool StandardProjectSystem::locateAdditionalOptionsFile(ProjectElement *element, const QString &configuration,
                                                        PropertyClass *propertyClass, Builder *builder,
                                                        QStringList &options)
{
    const QString name = getExpandedPropertyValue(element, propertyClass, configuration);
    if (name.isEmpty())
        return true;
    if (!readAdditionalOptionsFile(name, options)) {
        if (builder) {
            builder->beginStep(element, QStringLiteral("Locating Additional Options File"), configuration, 0);
            builder->error(QStringLiteral("Additional options file '") + name + QStringLiteral("' does not exist."));
            builder->endStep(element, configuration);
        }
        return false;
    }
    return true;
}

// The caller owns the map. Null stands both for a file that was not located and for one that
// failed to load.
MemoryMap *StandardProjectSystem::loadMemoryMap(ProjectElement *element, const QString &configuration,
                                                Builder *builder)
{
    QString path;
    if (!locateMemoryMapFile(element, configuration, path, builder))
        return nullptr;
    PropertyClass *macrosClass = findPropertyClass(QStringLiteral("linker_memory_map_macros"));
    const QString macroText = macrosClass ? getPropertyValue(element, macrosClass, configuration) : QString();
    auto map = std::make_unique<MemoryMap>(systemMacros);
    return map->loadFile(path, macroText, true) ? map.release() : nullptr;
}

bool StandardProjectSystem::memorySegments(ProjectElement *element, const QString &configuration, bool merge,
                                           MemorySegmentList &segments)
{
    // Passing no builder keeps this query from logging a missing map file. Once a map has loaded,
    // the property is not read, even if the map holds no segments.
    if (std::unique_ptr<MemoryMap> map{loadMemoryMap(element, configuration, nullptr)}) {
        for (MemoryMapElement *segment : map->memorySegments(true)) {
            const int access = segment->isReadOnly()    ? 1
                               : segment->isWriteOnly() ? 2
                               : segment->isNoAccess()  ? 3
                                                        : 0;
            addSegment(segments, segment->start(), segment->size(), access, merge,
                       QString::fromUtf8(segment->attribute("name")));
        }
        return true;
    }
    const QStringList items =
        splitStringList(expandedValue(element, "linker_section_placements_segments", configuration), false);
    // Walked from last to first, so the segments are added in the reverse of their written order.
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        const QStringList parts = it->split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // An item is name, access, start and size: "FLASH RX 0x08000000 0x20000" adds a read-only
        // segment ending at 0x0801FFFF. One with another number of words, or a number that does
        // not parse, is passed over and the rest still count.
        if (parts.size() != 4)
            continue;
        bool startOk = false;
        bool sizeOk = false;
        // Base 0 lets the prefix choose the base, so "0x100" and "256" give the same value.
        const uint64_t start = parts[2].toULongLong(&startOk, 0);
        const uint32_t size = parts[3].toUInt(&sizeOk, 0);
        if (startOk && sizeOk)
            addSegment(segments, start, size, placementAccess(parts[1]), merge, parts[0]);
    }
    // True tells that the property listed something, not that a segment was added.
    return !items.isEmpty();
}

QStringList StandardProjectSystem::languageOptions(ProjectElement *element, const QString &configuration)
{
    if (!element)
        return {};
    QStringList options;
    const QString language = fileType(element, configuration);
    if (language == QLatin1String("C"))
        options << QStringLiteral("-x") << QStringLiteral("c");
    else if (language == QLatin1String("C++"))
        options << QStringLiteral("-x") << QStringLiteral("c++");
    else if (language == QLatin1String("Assembly"))
        options << QStringLiteral("-x") << QStringLiteral("c") << QStringLiteral("-E");
    else if (language == QLatin1String("Header"))
        options << (usesCPlusPlus(element, configuration) ? QStringLiteral("-xc++-header")
                                                          : QStringLiteral("-xc-header"));
    options += languageServiceOptions(element, configuration);
    // Added last, after the language and service options. Empty parts are dropped, so "-DA;;-DB"
    // adds two options.
    options += expandedValue(element, "code_completion_options", configuration)
                   .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return options;
}

QStringList StandardProjectSystem::languageServiceOptions(ProjectElement *, const QString &)
{
    return {};
}

