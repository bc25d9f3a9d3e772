/*
 * Gives the debugger engine neutral answers to fall back on: questions are answered with false,
 * texts are empty and no document is handed out. A derived class overrides just the questions it
 * can answer.
 */
#include "SymbolicDebuggerInterfaceHelpers.h"

SymbolicDebuggerInterfaceHelpers::~SymbolicDebuggerInterfaceHelpers() = default;

bool SymbolicDebuggerInterfaceHelpers::acceptsElement(const XMLElement *) const
{
    return false;
}

bool SymbolicDebuggerInterfaceHelpers::includeRegisterField(const XMLElement *) const
{
    return false;
}

// The reference is left as it was, so it holds nothing usable after false.
bool SymbolicDebuggerInterfaceHelpers::threadLocalStorageBase(uint64_t &) const
{
    return false;
}

bool SymbolicDebuggerInterfaceHelpers::disassemblyShowLabels() const
{
    return false;
}

bool SymbolicDebuggerInterfaceHelpers::disassemblyShowSource(uint64_t, int) const
{
    return false;
}

QString SymbolicDebuggerInterfaceHelpers::sourceLineText(const QString &, int) const
{
    return QString();
}

QString SymbolicDebuggerInterfaceHelpers::taskName(uint32_t) const
{
    return QString();
}

void SymbolicDebuggerInterfaceHelpers::displayError(const QString &) {}

XMLDocument *SymbolicDebuggerInterfaceHelpers::loadCPURegisters(QString &)
{
    return nullptr;
}

// Nothing was handed out, so nothing is freed; an override of loadCPURegisters that gives out a
// document needs its own release.
void SymbolicDebuggerInterfaceHelpers::releaseCPURegisters(XMLDocument *) {}

bool SymbolicDebuggerInterfaceHelpers::acceptsRegisterGroup(const XMLElement *) const
{
    return false;
}

MemoryMap *SymbolicDebuggerInterfaceHelpers::loadMemoryMap(QString &)
{
    return nullptr;
}

void SymbolicDebuggerInterfaceHelpers::releaseMemoryMap(MemoryMap *) {}
