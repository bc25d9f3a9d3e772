#pragma once
// The host side of the memory plug-in boundary: turning a project's file name and parameter into
// the plug-in file and its specification items, loading and configuring a model, releasing it.
#include "SimMemoryHostBytes.h"

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class MemorySegmentList;
class SimMemoryInterface;

struct LoadedSimMemory {
    SimMemoryInterface *model = nullptr;
    // Null when the model is shared with an instance that loaded it.
    void *library = nullptr;
    // The model's host-bytes entry point, when its library has one.
    SimMemoryHostBytesFunction hostBytes = nullptr;
};

class SimMemoryPlugin
{
public:
    static constexpr unsigned maximumItems = 256;

    // The host's plug-in suffix in place of a ".dll" that ends the file name; folders keep theirs.
    static QString hostFileName(const QString &fileName);
    // "MemorySegments=" and one "RX 0x.. 0x.." or "RWX 0x.. 0x.." item per segment, joined by "\;".
    static QString segmentDefinitions(const MemorySegmentList &segments);
    // A definition list split at ";", "\;" standing for a literal ";".
    static QStringList splitDefinitions(const QString &definitions);
    // The parameter split at ";" without empty parts, at most maximumItems.
    static std::vector<std::string> specificationItems(const QString &parameter);
    // Opens the library, allocates a model and configures it; throws HException and keeps nothing
    // when any step fails.
    static LoadedSimMemory load(const QString &fileName, const QString &parameter, bool littleEndian);
    // Releases the model through its own library and closes it; a shared model is only forgotten.
    static void release(const LoadedSimMemory &loaded);
};
