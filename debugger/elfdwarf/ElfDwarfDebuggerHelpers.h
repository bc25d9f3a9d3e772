#pragma once
// What the ELF/DWARF debugger asks of the debugged project: loading parameters, memory access
// and display settings, RTT and stack-pointer settings and the type interpretation files.
#include "base/core/MacroMaps.h"
#include "base/core/Path.h"

#include <QString>
#include <cstdint>

class ProjectElement;
class StandardProjectSystem;
class XMLDocument;

class ElfDwarfDebuggerHelpers
{
public:
    virtual ~ElfDwarfDebuggerHelpers();
    // The loading parameters, as the load-file factory's helpers give them.
    virtual bool ignoreAddressRanges() = 0;
    virtual bool ignoreCallFrames() = 0;
    virtual bool loadSections() = 0;
    virtual uint64_t loadOffset() = 0;
    // 0 when every address is displaced.
    virtual uint64_t loadOffsetLimit(const Path &path, uint64_t loadOffset) = 0;
    virtual bool restrictMemoryAccess() = 0;
    virtual QString reservedMemberName() = 0;
    // The merged type interpretation files, owned by the caller; null without any.
    virtual XMLDocument *typeInterpretationDocument() = 0;
    virtual QString expandMacros(const QString &text, const MacroMap &localMacros) = 0;
    virtual int32_t memoryUploadPageSize() = 0;
    // The block size memory dumps are read in: the upload page, 1024 bytes without a usable one.
    virtual uint32_t readBlockSize();
    // The control block (a symbol or an address) and the channel; -1 and empty with RTT off.
    virtual QString rttSettings(int32_t &channel) = 0;
    virtual QString stackPointerStart() = 0;
    virtual StandardProjectSystem *projectSystem() = 0;
    virtual ProjectElement *debugProject() = 0;
    virtual QString debugConfiguration() = 0;
    virtual void reportError(const QString &text) = 0;
};
