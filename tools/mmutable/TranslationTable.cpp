#include "TranslationTable.h"

#include "MemoryMapElement.h"
#include "MemorySegmentList.h"

#include <QTextStream>

void collectCacheableSegments(XMLNode *first, const QStringList &names, MemorySegmentList &segments)
{
    for (XMLNode *node = first; node; node = node->nextSibling) {
        auto *element = dynamic_cast<MemoryMapElement *>(node);
        if (!element)
            return;
        if (element->kind == MemoryMapElement::MemorySegment && names.contains(QString::fromUtf8(element->name())) &&
            element->size() > 0) {
            segments.add(element->start(), element->start() + element->size() - 1,
                         element->isReadOnly() ? MemorySegment::ReadOnly : MemorySegment::ReadWrite, true,
                         element->name());
        } else if (element->kind == MemoryMapElement::Root || element->kind == MemoryMapElement::Processor) {
            collectCacheableSegments(element->firstChild, names, segments);
        }
    }
}

void writeTranslationTable(QTextStream &out, const MemorySegmentList &cacheable)
{
    out << "  .section .mmu_translation_table,\"a\",%progbits\n"
           "  .type mmu_translation_table, %object\n"
           "  .size\tmmu_translation_table, 16384\n"
           "mmu_translation_table:\n";
    for (unsigned section = 0; section < 4096; ++section) {
        const bool cached = cacheable.find(uint64_t(section) << 20) != nullptr;
        out << QString::asprintf("  .word 0x%03x000%02x\n", section, cached ? 0x1a : 0x12);
    }
}
