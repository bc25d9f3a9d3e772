#pragma once
// Reads a device database ("-rdt cpu"): the chosen CPU's peripheral instances become register
// groups at their base addresses, each filled from the module file the instance names.
#include <QString>

class MemoryMap;
class XMLElement;

void readRdtFile(const QString &path, const QString &cpu, MemoryMap &map);
// The first "cpu" element with that "id", the given element first, then depth first in document order.
XMLElement *findCpuElement(XMLElement *element, const QByteArray &id);
bool readRdtCpu(XMLElement *cpu, MemoryMap &map);
