#pragma once
// The debugger's project questions answered from the "Debugging" properties of the project and
// configuration being debugged; the window supplies which ones those are.
#include "ElfDwarfDebuggerHelpers.h"
#include "ElfDwarfLoadFileFactoryHelpers.h"

class ElfDwarfDebuggerProjectHelperFunctions : public ElfDwarfDebuggerHelpers, public ElfDwarfLoadFileFactoryHelpers
{
public:
    bool ignoreAddressRanges() override;
    bool ignoreCallFrames() override;
    bool loadSections() override;
    uint64_t loadOffset() override;
    uint64_t loadOffsetLimit(const Path &path, uint64_t loadOffset) override;
    bool restrictMemoryAccess() override;
    QString reservedMemberName() override;
    XMLDocument *typeInterpretationDocument() override;
    QString expandMacros(const QString &text, const MacroMap &localMacros) override;
    int32_t memoryUploadPageSize() override;
    QString rttSettings(int32_t &channel) override;
    QString stackPointerStart() override;

private:
    // A null text when the property is not registered.
    QString value(const char *name);
    QString expandedValue(const char *name);
    bool isYes(const char *name) { return value(name) == QLatin1String("Yes"); }
    // C base prefixes; 0 when empty, not a number or above the largest.
    uint64_t number(const char *name, uint64_t largest);
    XMLDocument *loadTypeFile(const QString &file);
};
