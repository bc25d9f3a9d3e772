#pragma once
// resmake: the symbol-resolution step of a GCC link-time-optimised link. Reads the LTO symbol
// tables and the native objects and archives of the link, resolves every LTO symbol as the linker
// would, pulls the archive members still needed and writes the resolution file and both lists.
#include "NativeSymbolTables.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

enum LtoKind : uint8_t { LtoDef = 0, LtoWeakDef = 1, LtoUndef = 2, LtoWeakUndef = 3, LtoCommon = 4 };
enum LtoResolution : int {
    ResolutionUnknown = 0, ResolutionUndef = 1, PrevailingDef = 2, PrevailingDefIronly = 3, PreemptedReg = 4,
    PreemptedIr = 5, ResolvedIr = 6, ResolvedExec = 7, ResolvedDyn = 8, PrevailingDefIronlyExp = 9
};
const char *resolutionName(int resolution);

struct LtoSymbol {
    QString name;
    QString comdat;
    QString fileName;
    uint8_t kind = 0;
    uint8_t visibility = 0;
    int resolution = ResolutionUnknown;
    uint64_t size = 0;
    uint32_t slot = 0;
};

class ElfFile;
class ElfSection;

class ResolutionMaker
{
public:
    ~ResolutionMaker();
    // The exit status; messages go to standard error.
    int run(int argc, char *argv[]);

    // Stores a resolution and logs a change under the last lookup's description.
    void setResolution(LtoSymbol &symbol, int resolution);

private:
    struct LtoObject {
        QString fileName;
        QString tableId;
        std::vector<LtoSymbol> symbols;
    };
    // `scriptDepth` counts the library scripts that named the input; 0 for the link's own inputs.
    bool readInput(const QString &name, int scriptDepth);
    void addLtoObject(const QString &name, const ElfFile &elf, const ElfSection &table);
    // Keeps the first IR weak definition of a name and preempts every later one of that name.
    void preemptLaterWeak(LtoSymbol &first);
    bool hasIrStrongDefinition(const QString &name);
    // One round of the resolution; true when it took an archive member.
    bool resolveOnce();
    bool writeOutputs(const QString &resolutionFile, const QString &linkList, const QString &ltoList) const;

    NativeSymbolTables native;
    std::vector<std::unique_ptr<LtoObject>> objects;
    std::vector<LtoSymbol *> irStrong, irWeak, irUndefined;
    QStringList keep, finalLink, debugObjects;
    FILE *log = nullptr;
};

int runResolutionMaker(int argc, char *argv[]);
