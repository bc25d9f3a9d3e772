#pragma once
// The ARM first-level translation table that maps the 32-bit address space one to one in 1 MB
// sections, cacheable where a chosen memory segment starts the section.
#include <QStringList>

class MemorySegmentList;
class QTextStream;
class XMLNode;

// Adds the memory segments named in `names`, found among `first` and its siblings and inside
// Root and Processor elements, to the list.
void collectCacheableSegments(XMLNode *first, const QStringList &names, MemorySegmentList &segments);
// The table as assembler source: the section head and 4096 ".word" entries.
void writeTranslationTable(QTextStream &out, const MemorySegmentList &cacheable);
