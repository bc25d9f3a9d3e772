#pragma once
// A memory map that keeps what it reports, and the tree of a document as text, for the tests.
#include "MemoryMap.h"
#include "SystemMacros.h"

#include <QStringList>
#include <string>

class RecordingMemoryMap : public MemoryMap
{
public:
    RecordingMemoryMap() : MemoryMap(&systemMacros) {}
    void reportError(const QString &message) override { reports.append(message); }

    SystemMacros systemMacros;
    QStringList reports;
};

// The document written as the memory map writes it.
std::string documentText(const XMLDocument &document);
