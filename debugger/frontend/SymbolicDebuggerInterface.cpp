#include "SymbolicDebuggerInterface.h"
#include "HalvaneDebugger.h"

SymbolicDebuggerInterface::~SymbolicDebuggerInterface() = default;

bool SymbolicDebuggerInterface::filesUsingSource(const Path &source, QStringList &names)
{
    names = programFilesForSource(source);
    return !names.isEmpty();
}

void SymbolicDebuggerInterface::clearDisassemblyCache()
{
    disassemblyRecords.clear();
    codeCache.clear();
    codeCache.shrink_to_fit();
    codeCacheStart = 0;
}

void SymbolicDebuggerInterface::scrollDisassembly(bool up)
{
    if (up)
        disassemblyStart = disassemblyRangeStart(disassemblyStart, 256);
    else
        disassemblyEnd = disassemblyRangeEnd(disassemblyEnd, 256);
}

QStringList SymbolicDebuggerInterface::registerGroupNames() const
{
    QStringList names;
    for (const RegisterGroup &group : registerGroups)
        names << group.name;
    return names;
}

const SymbolicDebuggerInterface::RegisterGroup *SymbolicDebuggerInterface::groupNamed(const QString &name) const
{
    for (const RegisterGroup &group : registerGroups)
        if (group.name == name)
            return &group;
    return nullptr;
}

bool SymbolicDebuggerInterface::registerGroupFlags(const QString &name, bool &first, bool &second) const
{
    const RegisterGroup *group = groupNamed(name);
    first = group && group->first;
    second = group && group->second;
    return group != nullptr;
}

void SymbolicDebuggerInterface::peripheralGroupFlags(const QString &name, bool &first, bool &second) const
{
    for (const RegisterGroup &group : peripheralGroups)
        if (group.name == name) {
            first = group.first;
            second = group.second;
            return;
        }
}

bool SymbolicDebuggerInterface::checkStartupBreakpoints()
{
    const std::set<DebuggerBreakpoint *> hits = hitBreakpoints();
    bool onlyStartup = false;
    if (DebuggerBreakpoint *startup = startupCompletionBreakpoint) {
        // A halt or a step hit nothing: both stay armed for the stop that does.
        if (hits.empty())
            return false;
        if (hits.count(startup)) {
            const bool alsoInitial = startup == initialBreakpoint;
            if (alsoInitial)
                initialBreakpoint = nullptr;
            else
                onlyStartup = hits.size() == 1;
            startupCompletionBreakpoint = nullptr;
            deleteBreakpoint(startup);
            startupCompleted();
        }
    }
    if (initialBreakpoint && hits.count(initialBreakpoint)) {
        deleteBreakpoint(initialBreakpoint);
        initialBreakpoint = nullptr;
    }
    return onlyStartup;
}

HalvaneDebugger::~HalvaneDebugger() = default;

QString SymbolicDebuggerInterface::addressText(uint64_t address)
{
    return QStringLiteral("0x") + QString::number(address, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}
