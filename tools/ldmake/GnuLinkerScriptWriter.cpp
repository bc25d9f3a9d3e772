/*
 * Writes a GNU ld linker script from a memory map and an optional placement. writeGnuLinkerScript
 * collects the placed sections, then prints the MEMORY regions, the start, end and size symbols of
 * the segments, the caller's symbols and the sections, all into one stream that is committed at
 * the end. writeGnuSection prints a single output section from a GnuSectionText whose addresses
 * and sizes are already worked out as script expressions. The checks it prints are ASSERT lines,
 * so they are evaluated by the linker and not here. Later lines rely on symbol names built from
 * the same section and segment names as earlier ones.
 */
#include "GnuLinkerScriptWriter.h"

#include "GnuSectionText.h"
#include "LinkerScriptFile.h"
#include "LinkerScriptOptions.h"
#include "MemoryMap.h"
#include "SectionLayout.h"

namespace {
// Inside writeGnuSection a parameter has the same name, so calls there need the leading "::".
QString text(const char *value)
{
    return QString::fromUtf8(value);
}

QString quoted(const QString &message)
{
    return QLatin1Char('"') + message + QLatin1Char('"');
}
}

// Pads to at least eight digits and adds no "0x", which callers put in front: 0x1000 gives
// "00001000". Wider values keep all their digits.
QString hexAddress(uint64_t value)
{
    return QString::asprintf("%08llx", static_cast<unsigned long long>(value));
}

// The order of output matters: the load start symbol, the section with its contents, the end and
// size symbols, then the assertions that use them. text.section must not be null.
void writeGnuSection(QTextStream &out, const GnuSectionText &text, bool checkSegmentOverflow,
                     bool checkSectionOverflow, const QString &defaultFillPattern)
{
    const PlacedSection &placed = *text.section;
    const MemoryMapElement *element = placed.section;
    const QString name = placed.name;
    const QString sym = placed.symbolName(true);
    const QString seg = placed.segmentName();
    const QString noLoad = text.loaded ? QString() : QStringLiteral(" (NOLOAD)");
    const QString alignment = QString::number(uint32_t(element->alignment()));
    const bool runTarget = text.kind == GnuSectionText::RunTarget;

    if (!runTarget)
        out << "  __" << sym << "_load_start__ = " << text.loadStart << ";\n";
    // The address before the colon is where the section runs, and AT gives where its bytes are
    // stored. With run address 0x20000000 and load start 0x08001000, the start symbol is
    // 0x20000000 while the image holds the data at 0x08001000. A RunTarget gets no AT.
    switch (text.kind) {
    case GnuSectionText::Plain:
        out << "  " << name << " " << text.loadStart << noLoad << " : AT(" << text.loadStart << ")\n";
        break;
    case GnuSectionText::RunOffset:
    case GnuSectionText::RunIn:
        out << "  " << name << " " << text.runAddress << noLoad << " : AT(" << text.loadStart << ")\n";
        break;
    case GnuSectionText::RunTarget:
        out << "  " << name << " " << text.loadStart << noLoad << " :\n";
        break;
    }

    out << "  {\n    __" << sym << "_start__ = .;\n";
    if (!text.addressSymbol.isEmpty())
        out << "    " << text.addressSymbol << " = " << "  __" << sym << "_start__;\n";
    if (!runTarget) {
        out << "    " << text.inputSections << "\n";
        // MAX pads a short section up to its given size but never moves the location back. With
        // size 0x100, contents of 0x80 grow to 0x100, while contents of 0x140 stay at 0x140 and
        // can fail the size assertion below.
        if (!text.size.isEmpty()) {
            if (element->hasAlignment())
                out << "    . = ALIGN(MAX(__" << sym << "_start__ + " << text.size << " , .), " << alignment << ");\n";
            else
                out << "    . = MAX(__" << sym << "_start__ + " << text.size << " , .);\n";
        }
    }
    // Comes after the padding, so it rounds up the padded end and can push the section past its
    // given size.
    if (element->hasSizeAlignment())
        out << "    . = ALIGN(" << uint32_t(element->sizeAlignment()) << ");\n";
    // The section's own fill wins over the default pattern; with neither, no fill expression is
    // written.
    if (element->hasFill())
        out << "  } =" << ::text(element->fill()) << "\n";
    else if (!defaultFillPattern.isEmpty())
        out << "  } =" << defaultFillPattern << "\n";
    else
        out << "  }\n";

    // No input sections were written for a RunTarget, so its end comes from text.end and its size
    // from a subtraction instead of SIZEOF.
    if (runTarget) {
        out << "  __" << sym << "_end__ = " << text.end << ";\n";
        out << "  __" << sym << "_size__ = __" << sym << "_end__ - __" << sym << "_start__;\n";
    } else {
        out << "  __" << sym << "_end__ = __" << sym << "_start__ + SIZEOF(" << name << ");\n";
        out << "  __" << sym << "_size__ = SIZEOF(" << name << ");\n";
    }
    if (!text.endSymbol.isEmpty())
        out << "  " << text.endSymbol << " = " << "  __" << sym << "_end__;\n";
    if (element->hasSizeSymbol())
        out << ::text(element->sizeSymbol()) << " = " << "  __" << sym << "_size__;\n";
    // For a section that runs elsewhere the end symbol is a run address, so the load end is
    // counted from the load start: 0x08001000 with 0x200 bytes gives 0x08001200.
    if (placed.runsElsewhere())
        out << "  __" << sym << "_load_end__ = __" << sym << "_load_start__ + SIZEOF(" << name << ");\n\n";
    else
        out << "  __" << sym << "_load_end__ = __" << sym << "_end__;\n\n";

    // Counts from the load start, so the used size covers the space taken where the section is
    // stored.
    if (placed.lastInSegment) {
        out << "  __" << seg << "_segment_used_end__ = " << text.loadStart << " + SIZEOF(" << name << ");\n";
        out << "  __" << seg << "_segment_used_size__ = __" << seg << "_segment_used_end__ - __" << seg
            << "_segment_start__;\n\n";
    }

    // An empty section passes wherever it lies. Otherwise its end, measured from the segment
    // start, may equal the segment size but not exceed it; load addresses are compared when the
    // section runs elsewhere.
    if (checkSegmentOverflow) {
        const QString message = quoted("error: " + name + " is too large to fit in " + seg + " memory segment");
        if (placed.runsElsewhere())
            out << "  . = ASSERT(__" << sym << "_load_start__ == __" << sym << "_load_end__ || (__" << sym
                << "_load_end__ - __" << seg << "_segment_start__) <=  __" << seg << "_segment_size__ , " << message
                << ");\n";
        else
            out << "  . = ASSERT(__" << sym << "_start__ == __" << sym << "_end__ || (__" << sym << "_end__ - __" << seg
                << "_segment_start__) <= __" << seg << "_segment_size__ , " << message << ");\n";
        // Only a section with a fixed start or one placed from the end is checked against its
        // predecessor. Each side uses its load symbol if that section runs elsewhere, and touching
        // sections pass.
        const PlacedSection *previous = text.effectivePredecessor;
        if (previous && (element->hasStart() || placed.placeFromEnd)) {
            out << "  . = ASSERT(__" << previous->symbolName(true) << (previous->runsElsewhere() ? "_load" : "")
                << "_end__ <= __" << sym << (placed.runsElsewhere() ? "_load" : "") << "_start__ , "
                << quoted("error: section " + previous->name + " overlaps absolute placed section " + name) << ");\n";
        }
        out << "\n";
    }

    // The given size must itself be a multiple of the alignment, since the padding above rounds
    // up: 0x102 with alignment 4 would become 0x104 and exceed its own limit.
    if (checkSectionOverflow && !text.size.isEmpty()) {
        if (element->hasAlignment())
            out << "  . = ASSERT(" << text.size << "  == ALIGN(" << text.size << ", " << alignment << "), "
                << quoted("error: " + name + " section size does not match alignment") << ");\n\n";
        out << "  . = ASSERT(__" << sym << "_size__ <= " << text.size << " , "
            << quoted("error: " + name + " section is larger than specified size") << ");\n\n";
    }
}

void writeGnuLinkerScript(const QString &path, QMap<QString, QString> symbols, bool checkSegmentOverflow,
                          bool checkSectionOverflow, bool checkUnplacedSections, MemoryMap &memoryMap,
                          MemoryMap *placement, const QString &defaultFillPattern, bool stackSizes)
{
    LinkerScriptFile file(path);
    QTextStream &out = file.stream();
    PlacedSections placed = collectPlacedSections(memoryMap, placement, layoutSettings().verbose);

    out << "MEMORY\n{\n";
    // The linker picks a region by attributes for sections without a rule. This one is listed
    // first and has zero length, so contents that land in it overflow and stop the link.
    if (checkUnplacedSections)
        out << "  UNPLACED_SECTIONS (wx) : ORIGIN = 0x100000000, LENGTH = 0\n";
    for (MemoryMapElement *segment : placed.segments) {
        // Such a segment gets no region here, but the loop below still writes its symbols.
        if (placed.placementSegments && !(segment->hasStart() && segment->hasSize()))
            continue;
        out << "  " << underscoredName(segment) << (segment->isReadOnly() ? " (rx)" : " (wx)") << " : ORIGIN = 0x"
            << hexAddress(segment->start()) << ", LENGTH = 0x" << hexAddress(segment->size()) << "\n";
    }
    out << "}\n\nSECTIONS\n{\n";
    for (MemoryMapElement *segment : placed.segments) {
        const QString seg = underscoredName(segment);
        const QString start = "0x" + hexAddress(segment->start());
        // The end is exclusive: start 0x08000000 with size 0x10000 gives 0x08010000.
        const QString end = "0x" + hexAddress(segment->start() + segment->size());
        const QString size = "0x" + hexAddress(segment->size());
        out << "  __" << seg << "_segment_start__ = " << start << ";\n";
        if (segment->hasAddressSymbol())
            out << "  " << text(segment->addressSymbol()) << " = " << start << ";\n";
        out << "  __" << seg << "_segment_end__ = " << end << ";\n";
        if (segment->hasEndSymbol())
            out << "  " << text(segment->endSymbol()) << " = " << end << ";\n";
        out << "  __" << seg << "_segment_size__ = " << size << ";\n";
        if (segment->hasSizeSymbol())
            out << "  " << text(segment->sizeSymbol()) << " = " << size << ";\n";
    }
    out << "\n";
    // QMap iterates in key order, so the same symbols always come out in the same order.
    for (auto symbol = symbols.cbegin(); symbol != symbols.cend(); ++symbol)
        out << "  " << symbol.key() << " = " << symbol.value() << ";\n";
    out << "\n";

    // Marks the whole list before the loop, because layoutSection receives the full list along
    // with each section.
    markSectionsPlacedFromEnd(placed.sections, symbols);
    for (const auto &section : placed.sections)
        layoutSection(memoryMap, out, placed.sections, section.get(), checkSegmentOverflow, checkSectionOverflow,
                      defaultFillPattern);
    // INFO keeps the section out of the memory the program occupies, and KEEP stops garbage
    // collection from dropping it.
    if (stackSizes)
        out << "  .stack_sizes(INFO) : { KEEP(*(.stack_sizes)); }\n";
    out << "}\n\n";
    file.commit();
}
