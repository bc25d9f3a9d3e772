/*
 * Works out where program sections go and writes them as GNU ld output sections.
 * collectPlacedSections builds one list from the memory map and the placement document, chained
 * per segment; markSectionsPlacedFromEnd must run on it before layoutSection, which reads the end
 * offsets. layoutSection is recursive: it first lays out what a section's address depends on, so
 * sections are written in dependency order, with the done, inProgress and discarded flags
 * recording progress. Addresses and sizes are passed on as expression text for ld to evaluate,
 * while fixed sizes are summed here for placement from the end.
 */
#include "SectionLayout.h"

#include "GnuSectionText.h"
#include "HException.h"
#include "LinkerScriptOptions.h"
#include "MemoryMap.h"

#include <cstdio>

namespace {
QString text(const char *value)
{
    return QString::fromUtf8(value);
}

bool isLowercaseYes(const MemoryMapElement *element, const char *attribute)
{
    return text(element->attribute(attribute)).toLower() == "yes";
}

PlacedSection *findPlaced(const PlacedSectionList &list, const QString &name)
{
    for (const auto &placed : list)
        if (placed->name == name)
            return placed.get();
    return nullptr;
}

PlacedSection *appendPlaced(PlacedSectionList &list, MemoryMapElement *section, MemoryMapElement *segment,
                            PlacedSection *predecessor)
{
    // The list owns each section through its own pointer, so the raw pointer returned here and the
    // predecessor links stay valid while the vector grows.
    list.push_back(std::make_unique<PlacedSection>(section, segment, predecessor));
    return list.back().get();
}

// One term of a size text as a number: a "-symbols" name stands for its value, "K" and "M" multiply.
bool fixedTerm(QString size, const QMap<QString, QString> &symbols, uint32_t &value)
{
    if (symbols.contains(size))
        size = symbols.value(size);
    uint32_t multiplier = 1;
    if (size.endsWith(QLatin1Char('K'), Qt::CaseInsensitive))
        multiplier = 1024;
    else if (size.endsWith(QLatin1Char('M'), Qt::CaseInsensitive))
        multiplier = 1048576;
    if (multiplier != 1)
        size.chop(1);
    bool ok = false;
    // Base 0 accepts "0x" and, with a leading zero, octal. "4K" has lost its suffix by now, so 4
    // is read and multiplied to 4096.
    const uint32_t number = size.toUInt(&ok, 0);
    value = number * multiplier;
    return ok;
}

// A size text as a number: its terms joined by "+" add up, as the stack that the start-up code
// shares out among the processor modes is the sum of their sizes.
bool fixedSize(const QString &size, const QMap<QString, QString> &symbols, uint32_t &value)
{
    // For "0x400 + 1K" the terms give 1024 and 1024, so value becomes 2048. When a term is no
    // number, value holds only the sum so far and must not be used.
    value = 0;
    for (const QString &term : size.split(QLatin1Char('+'))) {
        uint32_t termValue = 0;
        if (!fixedTerm(term.trimmed(), symbols, termValue))
            return false;
        value += termValue;
    }
    return true;
}

// The bounds the C library's start-up and exit code walk ("__init_array_start"...), for the
// sections that hold constructor and destructor tables.
QString arrayBoundSymbol(const QString &name, const char *bound)
{
    // For ".init_array" and "start" the text is first "_.init_array_start", and replacing the dot
    // gives "__init_array_start". Other names give a null string, meaning no default symbol.
    for (const char *array : {".preinit_array", ".init_array", ".fini_array"})
        if (name == QLatin1String(array))
            return QStringLiteral("_%1_%2").arg(name, QLatin1String(bound)).replace(QLatin1Char('.'), QLatin1Char('_'));
    return QString();
}

QString alignText(const MemoryMapElement *element)
{
    return QString::number(uint32_t(element->alignment()));
}
}

PlacedSections collectPlacedSections(MemoryMap &memoryMap, MemoryMap *placement, bool verbose)
{
    PlacedSections result;
    // One placement segment with both a start and a size is enough to make the placement document
    // the source of the segments. The sections of the memory map are then left out, and only those
    // of the placement document are collected.
    if (placement) {
        for (MemoryMapElement *segment : placement->memorySegments(true))
            if (segment->hasStart() && segment->hasSize())
                result.placementSegments = true;
    }
    result.segments = result.placementSegments ? placement->memorySegments(true) : memoryMap.memorySegments(true);
    if (!result.placementSegments) {
        for (MemoryMapElement *segment : memoryMap.memorySegments(true)) {
            PlacedSection *previous = nullptr;
            for (MemoryMapElement *section : MemoryMap::programSections(segment, true)) {
                if (verbose)
                    printf("Adding section from memory map file %s\n", section->name());
                previous = appendPlaced(result.sections, section, segment, previous);
            }
        }
    }
    if (!placement)
        return result;
    for (MemoryMapElement *placementSegment : placement->memorySegments(true)) {
        MemoryMapElement *segment = nullptr;
        // A placement segment may name alternatives: "FLASH2;FLASH" takes FLASH2 if the memory map
        // has it, otherwise FLASH. If neither exists, the sections of this placement segment are
        // skipped without a message.
        for (const QString &alternative : text(placementSegment->name()).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            segment = MemoryMap::findByName(memoryMap.rootElement(), alternative, MemoryMapElement::MemorySegment);
            if (segment)
                break;
        }
        if (!segment)
            continue;
        PlacedSection *previous = nullptr;
        const QString segmentName = underscoredName(segment);
        // There is no break because the last section already in this segment is wanted: the new
        // ones must continue its chain, whether it came from the memory map or from an earlier
        // placement segment.
        for (const auto &placed : result.sections)
            if (placed->segmentName() == segmentName)
                previous = placed.get();
        for (MemoryMapElement *section : MemoryMap::programSections(placementSegment, true)) {
            if (verbose)
                printf("Adding section from placement file %s\n", section->name());
            previous = appendPlaced(result.sections, section, segment, previous);
        }
    }
    return result;
}

void markSectionsPlacedFromEnd(PlacedSectionList &list, const QMap<QString, QString> &symbols)
{
    for (const auto &last : list) {
        if (!last->lastInSegment)
            continue;
        uint32_t sum = 0;
        PlacedSection *found = nullptr;
        for (PlacedSection *current = last.get(); current; current = current->predecessor) {
            uint32_t size = 0;
            // The distance to the segment's end is known only while each section passed has a
            // fixed size, so the walk stops at the first that has none. The warning is given only
            // if no marked section was reached before that point.
            if (!current->section->hasSize() || !fixedSize(text(current->section->sizeText()), symbols, size)) {
                if (found)
                    break;
                for (PlacedSection *marked = current->predecessor; marked; marked = marked->predecessor) {
                    if (isLowercaseYes(marked->section, "place_from_segment_end")) {
                        fprintf(stderr,
                                "warning: cannot place section %s at end of segment because section %s does not have a "
                                "fixed size\n",
                                qPrintable(marked->name), qPrintable(current->name));
                        break;
                    }
                }
                break;
            }
            sum += size;
            // The earliest marked section reached wins, and just that one gets placeFromEnd. With
            // A (marked, 0x100) before B (0x40), the sum is 0x40 at B and 0x140 at A, so A gets
            // endOffset 320 and B follows A.
            if (isLowercaseYes(current->section, "place_from_segment_end")) {
                found = current;
                found->endOffset = sum;
            }
        }
        if (found)
            found->placeFromEnd = true;
    }
}

QString expandSegmentSizeRemaining(const QString &size, const PlacedSection &section,
                                   const PlacedSection *effectivePredecessor)
{
    // After a predecessor .bss in segment RAM the macro becomes "(__RAM_segment_end__ -
    // (__bss_load_start__ + SIZEOF(.bss)))", and for the first section "__RAM_segment_size__". A
    // size text without the macro comes back unchanged.
    const QString segment = section.segmentName();
    const QString remaining =
        effectivePredecessor ? QStringLiteral("(__%1_segment_end__ - (__%2_load_start__ + SIZEOF(%3)))")
                                   .arg(segment, effectivePredecessor->symbolName(true), effectivePredecessor->name)
                             : QStringLiteral("__%1_segment_size__").arg(segment);
    return QString(size).replace(QLatin1String("$(SEGMENT_SIZE_REMAINING)"), remaining);
}

QString defaultInputSections(const QString &name)
{
    const LayoutSettings &settings = layoutSettings();
    if (name == ".text") {
        QString description = QStringLiteral("*(.text .text.* .gnu.linkonce.t.*");
        if (settings.target == LayoutSettings::Arm)
            description += " .glue_7t .glue_7 .gcc_except_table .ARM.extab* .gnu.linkonce.armextab.*";
        return description + QLatin1Char(')');
    }
    // With noDtors set, .dtors falls through to the general pattern at the end, which has no KEEP;
    // .ctors and noCtors work alike.
    if (name == ".dtors" && !settings.noDtors)
        return QStringLiteral("KEEP (*(SORT(.dtors.*))) KEEP (*(.dtors)) KEEP (*(.fini_array)) KEEP (*(SORT(.fini_array.*)))");
    if (name == ".ctors" && !settings.noCtors)
        return QStringLiteral("KEEP (*(SORT(.ctors.*))) KEEP (*(.ctors)) KEEP (*(SORT(.init_array.*))) KEEP (*(.init_array))");
    // Nothing refers to the entries of these tables, so they are kept; numbered priorities run first.
    if (name == ".preinit_array")
        return QStringLiteral("KEEP (*(.preinit_array))");
    if (name == ".init_array" || name == ".fini_array")
        return QStringLiteral("KEEP (*(SORT_BY_INIT_PRIORITY(%1.*))) KEEP (*(%1))").arg(name);
    if (name == ".data")
        return QStringLiteral("*(.data .data.* .gnu.linkonce.d.*)");
    if (name == ".rodata")
        return QStringLiteral("*(.rodata .rodata.* .gnu.linkonce.r.* .data.rel.ro .data.rel.ro.*)");
    if (name == ".bss")
        return QStringLiteral("*(.bss .bss.* .gnu.linkonce.b.*) *(COMMON)");
    return QStringLiteral("*(%1 %1.*)").arg(name);
}

void layoutSection(MemoryMap &memoryMap, QTextStream &out, PlacedSectionList &list, PlacedSection *section,
                   bool checkSegmentOverflow, bool checkSectionOverflow, const QString &defaultFillPattern)
{
    const bool verbose = layoutSettings().verbose;
    const auto layOut = [&](PlacedSection *other) {
        layoutSection(memoryMap, out, list, other, checkSegmentOverflow, checkSectionOverflow, defaultFillPattern);
    };
    if (verbose)
        printf("Laying out section %s\n", qPrintable(section->name));
    // done is tested before inProgress: meeting a finished section is normal, as several sections
    // may depend on it, while one still in progress has been reached again through its own
    // dependencies.
    if (section->done) {
        if (verbose)
            printf("Section %s already laid out\n", qPrintable(section->name));
        return;
    }
    if (section->inProgress)
        throw HException(("cyclic memory section dependency with section " + section->name).toStdString());
    section->inProgress = true;
    // The direct predecessor is laid out even if it may turn out discarded, since that is decided
    // during its layout. effectivePredecessor below relies on it.
    if (section->predecessor && !section->predecessor->done)
        layOut(section->predecessor);

    const MemoryMapElement *element = section->section;
    GnuSectionText result;
    result.section = section;
    result.effectivePredecessor = section->effectivePredecessor();
    const PlacedSection *predecessor = result.effectivePredecessor;
    const QString segment = section->segmentName();
    const QString symbol = section->symbolName(true);

    if (element->hasStart()) {
        result.loadStart = text(element->startText());
    } else if (section->placeFromEnd) {
        result.loadStart = QStringLiteral("__%1_segment_start__ + (__%1_segment_size__ - %2)").arg(segment).arg(section->endOffset);
    } else {
        // A predecessor with runin or runoffset has a run address apart from its load address, so
        // the next load address comes from its load start plus its SIZEOF rather than from its end
        // symbol.
        QString base;
        if (!predecessor)
            base = QStringLiteral("__%1_segment_start__").arg(segment);
        else if (!predecessor->runsElsewhere())
            base = QStringLiteral("__%1_end__").arg(predecessor->symbolName(true));
        else
            base = QStringLiteral("__%1_load_start__ + SIZEOF(%2)").arg(predecessor->symbolName(true), predecessor->name);
        result.loadStart = element->hasAlignment() && uint32_t(element->alignment()) > 1
                               ? QStringLiteral("ALIGN(%1 , %2)").arg(base, alignText(element))
                               : base;
    }
    result.loaded = element->isLoad();

    std::vector<PlacedSection *> runInSources;
    for (const auto &other : list)
        if (other->section->hasRunin() && text(other->section->runin()) == section->name)
            runInSources.push_back(other.get());
    if (element->hasRunin() && !runInSources.empty())
        throw HException(("run section " + section->name + " cannot have run in sections").toStdString());

    result.inputSections =
        element->hasInputSections() ? text(element->inputSections()) : defaultInputSections(section->name);
    // ld refuses a KEEP inside another, and the descriptions of the constructor tables keep already.
    if (element->isKeep() && !result.inputSections.startsWith(QLatin1String("KEEP")))
        result.inputSections = "KEEP(" + result.inputSections + ")";
    result.addressSymbol =
        element->hasAddressSymbol() ? text(element->addressSymbol()) : arrayBoundSymbol(section->name, "start");
    result.endSymbol = element->hasEndSymbol() ? text(element->endSymbol()) : arrayBoundSymbol(section->name, "end");
    if (element->hasSize())
        result.size = expandSegmentSizeRemaining(text(element->sizeText()), *section, predecessor);

    if (element->hasRunin()) {
        result.kind = GnuSectionText::RunIn;
        const QString runin = text(element->runin());
        PlacedSection *runSection = nullptr;
        for (const QString &alternative : runin.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            runSection = findPlaced(list, alternative);
            if (runSection)
                break;
        }
        if (!runSection) {
            if (layoutSettings().missingRuninIsError)
                throw HException(("cannot find run section " + runin + " referenced in " + symbol).toStdString());
            if (verbose)
                printf("Discarding %s because run in section %s not found\n", qPrintable(section->name), qPrintable(runin));
            // Marked done, the section is not tried again; marked discarded, it is passed over by
            // effectivePredecessor, so later sections attach to the nearest kept one. No text is
            // written for it.
            section->done = section->discarded = true;
            section->inProgress = false;
            return;
        }
        // Just the predecessor of the run section is laid out here, not the run section itself:
        // that one lays out its sources first, would come back to this section while it is in
        // progress and raise the cycle error.
        PlacedSection *runPredecessor = runSection->effectivePredecessor();
        if (runPredecessor && !runPredecessor->done)
            layOut(runPredecessor);
        const MemoryMapElement *run = runSection->section;
        if (run->hasStart())
            result.runAddress = "0x" + hexAddress(run->start());
        else if (!runPredecessor)
            result.runAddress = QStringLiteral("__%1_segment_start__").arg(runSection->segmentName());
        else
            result.runAddress = QStringLiteral("__%1_end__").arg(runPredecessor->symbolName(true));
        if (run->hasAlignment())
            result.runAddress = QStringLiteral("ALIGN(%1 , %2)").arg(result.runAddress, alignText(run));
    } else if (element->hasRunoffset()) {
        result.kind = GnuSectionText::RunOffset;
        result.runAddress = QStringLiteral("__%1_load_start__ + %2").arg(symbol, text(element->runoffset()));
    } else if (!runInSources.empty()) {
        result.kind = GnuSectionText::RunTarget;
        // The sources come first because the end expression below takes the SIZEOF of their output
        // sections.
        for (PlacedSection *source : runInSources)
            layOut(source);
        if (!result.size.isEmpty())
            result.end = element->hasAlignment()
                             ? QStringLiteral("ALIGN(__%1_start__ + %2, %3)").arg(symbol, result.size, alignText(element))
                             : QStringLiteral("__%1_start__ + %2").arg(symbol, result.size);
        // The end must cover the longest source. With size 0x100, symbol "ram", no alignment and
        // one source .data, it is "MAX(__ram_start__ + 0x100, __ram_start__ + SIZEOF(.data))";
        // without a size the first source's extent starts the chain.
        for (PlacedSection *source : runInSources) {
            const QString extent = QStringLiteral("__%1_start__ + SIZEOF(%2)").arg(symbol, source->name);
            result.end = result.end.isEmpty() ? extent : QStringLiteral("MAX(%1, %2)").arg(result.end, extent);
        }
    }
    // Reached after the recursive calls, so the text of the dependencies already stands before
    // this section in the stream.
    writeGnuSection(out, result, checkSegmentOverflow, checkSectionOverflow, defaultFillPattern);
    section->inProgress = false;
    section->done = true;
}
