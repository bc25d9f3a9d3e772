#pragma once
// The #define lines of a register header: group bases, register pointers and offsets, bit-field
// masks, bit numbers and bit-band aliases, and vectors, in document order.
#include <QString>

class MemoryMapElement;
class QTextStream;
class XMLNode;

// Writes the definitions of `first`, its following siblings and their descendants.
void writeDefinitions(QTextStream &out, XMLNode *first, bool regBaseOffs, bool noBitFields);
// The register's definition name without prefix and suffix; `parent` is null when it is no memory-map element.
QString registerName(const MemoryMapElement *reg, const MemoryMapElement *parent);
// Under "-fixdefs", makes the name a C identifier.
void fixName(QString &name);
// Forgets the names defined so far (one run defines each name once).
void resetDefinedNames();
