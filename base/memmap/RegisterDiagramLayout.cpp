/*
 * Computes the rows of a register diagram, one for each Register element found under the given
 * nodes. layoutRegisters descends through containers and passes one running position by reference,
 * so rows from nested groups continue below each other. addRow fills per-bit names, spans and text
 * widths first, then merges unnamed bits, and only then picks cell width and row height, which
 * depend on the final spans.
 */
#include "RegisterDiagramLayout.h"
#include "AttributeNumbers.h"
#include "ChildElements.h"
#include "ProductInformation.h"
#include "RegisterDiagramMetrics.h"
#include "XMLElement.h"

#include <algorithm>
#include <cstring>

RegisterDiagramMetrics::~RegisterDiagramMetrics() = default;

namespace {
bool isTag(const XMLElement *element, const char *tag)
{
    return element->tagName && std::strcmp(element->tagName, tag) == 0;
}

bool isContainer(const XMLElement *element)
{
    return isTag(element, "Root") || isTag(element, "RegisterGroup") || isTag(element, "MemorySegment")
           || isTag(element, "Processor");
}

// A cell is too narrow when its label and margin do not fit in it.
bool labelOverflows(const RegisterDiagramRow &row, int bit, int cellWidth)
{
    // An exact fit counts as too narrow: a one-bit cell 30 wide holds a text of 20 but not of 21.
    return row.spans[bit] * cellWidth <= row.textWidths[bit] + 9;
}

// The size is in bytes: 2 gives 16 bits, and 4 or more gives 32, decided before multiplying so a
// huge size can't overflow. A size of 0 falls back on the address width, four bits per digit.
int bitCountOf(const XMLElement *element)
{
    const uint64_t bytes = attributeNumber(element, "size");
    const uint64_t bits = bytes == 0 ? uint64_t(4 * addressDigits()) : bytes >= 4 ? 32 : bytes * 8;
    return int(std::min<uint64_t>(bits, RegisterDiagramRow::kMaxBits));
}
}

// Cancels the gap that addRow adds before a row, so the first row's top lands at 10.
int RegisterDiagramLayout::startPosition() const
{
    return -10 - 2 * metrics.headingLineSpacing();
}

void RegisterDiagramLayout::layoutRegisters(const XMLNode *first, int &position)
{
    for (const XMLNode *node = first; node; node = node->nextSibling) {
        auto *element = dynamic_cast<const XMLElement *>(node);
        if (!element)
            return;
        if (isContainer(element))
            layoutRegisters(element->firstChild, position);
        else if (isTag(element, "Register"))
            addRow(element, position);
    }
}

void RegisterDiagramLayout::addRow(const XMLElement *element, int &position)
{
    position += 2 * metrics.headingLineSpacing() + 20;
    RegisterDiagramRow row;
    row.top = position;
    row.name = QString::fromUtf8(element->attribute("name"));
    row.bitCount = bitCountOf(element);
    row.access = element->hasAttribute("access") ? QString::fromUtf8(element->attribute("access")) : "Read/Write";

    forEachChildElement<const XMLElement>(element, [&](const XMLElement *field) {
        const uint64_t firstBit = attributeNumber(field, "start");
        // Zero-sized fields are dropped because the loops below advance by a cell's span and would
        // never end on 0.
        const uint64_t size = attributeNumber(field, "size");
        if (size == 0 || firstBit >= uint64_t(RegisterDiagramRow::kMaxBits))
            return;
        const QString name = QString::fromUtf8(field->attribute("name"));
        const int width = metrics.cellTextWidth(name);
        // No cell is wider than the row, whatever size the field claims.
        const int span = int(std::min<uint64_t>(size, RegisterDiagramRow::kMaxBits));
        const uint64_t lastBit = std::min<uint64_t>(firstBit + (size - 1), RegisterDiagramRow::kMaxBits - 1);
        for (uint64_t bit = firstBit; bit <= lastBit; ++bit) {
            row.bitNames[bit] = name;
            row.spans[bit] = span;
            row.textWidths[bit] = width;
        }
    });

    // Each run of unnamed bits becomes one cell as wide as the run. A field without a name counts as
    // unnamed; its own span may reach past the row, so a run never does.
    for (int bit = row.bitCount - 2; bit >= 0; --bit) {
        // Works downwards, extending the run above by one bit. With bits 4 to 7 unnamed and spans
        // of 1, bit 6 gets 2, bit 5 gets 3 and bit 4 gets 4, and each step copies the new span to
        // the whole run.
        if (!row.bitNames[bit].isEmpty() || !row.bitNames[bit + 1].isEmpty())
            continue;
        row.spans[bit] = std::min(row.spans[bit + 1] + 1, row.bitCount - bit);
        for (int other = bit + 1; other < bit + row.spans[bit]; ++other)
            row.spans[other] = row.spans[bit];
    }

    if (row.bitCount < 1) {
        row.cellWidth = 30;
        row.height = 30;
    } else {
        if (row.bitCount > 8) {
            // Wide registers share 960 units: 32 bits give cells of 30, and 16 bits give 60.
            row.cellWidth = 960 / row.bitCount;
        } else {
            row.cellWidth = 30;
            // One label that does not fit doubles the width of all cells in the row.
            for (int bit = 0; bit < row.bitCount && row.cellWidth == 30; bit += row.spans[bit]) {
                if (labelOverflows(row, bit, row.cellWidth))
                    row.cellWidth = 60;
            }
        }
        row.height = 30;
        // Labels that still overflow raise the row: a text width of 50 makes it 78 high.
        for (int bit = 0; bit < row.bitCount; bit += row.spans[bit]) {
            if (labelOverflows(row, bit, row.cellWidth))
                row.height = std::max(row.height, row.textWidths[bit] + 28);
        }
    }
    row.line = element->line;
    position += row.height - 1;
    rows.push_back(std::move(row));
}
