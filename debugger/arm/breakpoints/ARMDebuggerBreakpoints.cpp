// The ARM debugger's breakpoint requests: source lines, symbols and addresses become one target
// breakpoint with the flag word the ARM targets read.
#include "debugger/arm/core/ARMDebugger.h"

#include "base/link/Expression.h"
#include "base/link/ParserException.h"
#include "debugger/breakpoints/ARMBreakpoint.h"
#include "debugger/breakpoints/BreakpointCondition.h"
#include "debugger/breakpoints/DebuggerBreakpointFailure.h"
#include "debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h"
#include "elf/ElfDwarfFile.h"
#include "elf/ElfFile.h"
#include "elf/ElfSymbol.h"
#include "elf/dwarf/DwarfDebuggingInformationEntry.h"
#include "elf/dwarf/DwarfFile.h"
#include "target/arm/ARMRegisters.h"
#include "target/arm/ARMTargetInterface.h"

#include <algorithm>

namespace {

// Pairs an action text with its bit in the flag word; actionFlags() reads the table from text to
// bit, and breakpointActions() from bit to text.
struct ActionBit
{
    const char *name;
    uint32_t bit;
};

// In the order the flag word is chosen by: the first match wins.
const ActionBit actionBits[] = {
    {"Set Chain", ARMBreakpoint::SetChain},         {"Stop (When Chain Set)", ARMBreakpoint::StopWhenChainSet},
    {"Trace Include", ARMBreakpoint::TraceInclude}, {"Trace Exclude", ARMBreakpoint::TraceExclude},
    {"Trace Start", ARMBreakpoint::TraceStart},     {"Trace Stop", ARMBreakpoint::TraceStop},
    {"Trace Data", ARMBreakpoint::TraceData},
};

// The text must match exactly. "Stop", an empty action and an unknown text all give 0, which
// leaves the flag word as it was.
uint32_t actionFlags(const QString &action)
{
    for (const ActionBit &entry : actionBits)
        if (action == QLatin1String(entry.name))
            return entry.bit;
    return 0;
}

// These two actions cover a whole function instead of one address, so setTargetBreakpoint() takes
// the size from the symbol for them.
bool isTraceRange(const QString &action)
{
    return action == QLatin1String("Trace Include") || action == QLatin1String("Trace Exclude");
}

} // namespace

// setExpressionBreakpoint() compares these exact texts, and a changed one would fall through to
// execute. The position here is not the access kind: "Read" is second but becomes kind 2, while
// "Write" becomes kind 1.
QStringList ARMDebugger::dataAccessChoices()
{
    return {QStringLiteral("Execute"), QStringLiteral("Read"), QStringLiteral("Write"), QStringLiteral("Read/Write")};
}

QStringList ARMDebugger::breakpointActions() const
{
    QStringList actions{QStringLiteral("Stop")};
    const unsigned trace = armTarget->traceCapabilities();
    // The comparison with TraceInclude keeps the two chain actions out of this loop, which relies
    // on their bits being lower than the trace bits. They depend on supportsChains() instead.
    for (const ActionBit &entry : actionBits)
        if (entry.bit >= ARMBreakpoint::TraceInclude && (trace & entry.bit))
            actions << QLatin1String(entry.name);
    if (armTarget->supportsChains())
        actions << QStringLiteral("Set Chain") << QStringLiteral("Stop (When Chain Set)");
    return actions;
}

// Access kinds are 0 execute, 1 write, 2 read and 3 read and write. With isExpression set, a
// symbol found at the address decides between code and data and the kind is ignored; otherwise the
// kind decides. Data breakpoints are forced to hardware and get their flags in the branches, while
// execute flags are built at the end.
ARMBreakpoint *ARMDebugger::setTargetBreakpoint(bool isExpression, int accessKind, uint32_t address, uint32_t size,
                                                uint32_t value, uint32_t mask, bool temporary, int ignoreCount,
                                                bool hardware, const QString &action)
{
    const uint32_t temporaryBit = temporary ? uint32_t(ARMBreakpoint::Temporary) : 0;
    uint32_t flags = 0;
    bool execute = true;
    bool isCode = false;
    int32_t extent = 0;
    ElfDwarfFile *program = isExpression ? fileForAddress(address) : nullptr;
    if (program && program->elf->describeAddress(address, isCode, extent)) {
        if (!isCode) {
            flags = ARMBreakpoint::DataWrite + temporaryBit;
            hardware = true;
            execute = false;
        } else if (isTraceRange(action)) {
            // A trace range spans the whole symbol: an extent of 0x40 gives size 64, and a size
            // above 1 needs hardware.
            size = uint32_t(extent);
            hardware = hardware || size > 1;
        } else {
            // Any other action on code stops at the one address, whatever size the caller passed.
            size = 1;
        }
    } else if (size == 0 && accessKind == 0) {
        size = 1;
    } else {
        switch (accessKind) {
        case 0: hardware = hardware || size > 1; break;
        case 1: flags = ARMBreakpoint::DataWrite; break;
        case 2: flags = ARMBreakpoint::DataRead; break;
        case 3: flags = ARMBreakpoint::DataRead | ARMBreakpoint::DataWrite; break;
        default: throw DebuggerBreakpointFailure("Unsupported breakpoint type");
        }
        if (accessKind != 0) {
            flags += temporaryBit;
            hardware = true;
            execute = false;
        }
    }
    if (execute) {
        bool pending = false;
        // The target is asked only if hardware is not already required, so pending, and with it
        // the Permanent bit, can be set only on this path.
        if (!hardware)
            hardware = armTarget->useHardwareBreakpoint(address, true, pending);
        uint32_t bits = ARMBreakpoint::Execute;
        // The instruction set is looked up before the address changes. For anything but ARM code
        // the low bit, which marks Thumb in a symbol's address, is cleared: 0x8001 becomes 0x8000.
        if (instructionSetAt(address) == 1)
            bits |= ARMBreakpoint::ARMInstruction;
        else
            address &= ~1u;
        if (pending)
            bits |= ARMBreakpoint::Permanent;
        flags = temporaryBit + bits;
    }
    flags |= actionFlags(action);
    return armTarget->setBreakpoint(address, size, value, mask, uint32_t(ignoreCount), flags, hardware);
}

// Sets an execute breakpoint of size 1 at the lowest address of the line. The mask of all ones
// makes the value compare ignore every bit.
DebuggerBreakpoint *ARMDebugger::setSourceBreakpoint(const QString &program, const Path &sourceFile, int32_t line,
                                                     int ignoreCount, bool hardware, bool temporary,
                                                     const QString &action, const QString &)
{
    uint64_t address;
    if (!lowestSourceLineAddress(program, sourceFile, line, address))
        throw DebuggerBreakpointFailure("No code for breakpoint");
    return setTargetBreakpoint(false, 0, uint32_t(address), 1, 0, 0xFFFFFFFF, temporary, ignoreCount, hardware,
                               action);
}

// Appends the conditions found in the text to the caller's vector, which may stay empty without an
// error. A missing evaluator, a syntax error and an empty tree all give the same "Invalid
// expression" message.
void ARMDebugger::parseBreakpointConditions(const EvaluationContext &context, const QString &text,
                                            std::vector<BreakpointCondition> &conditions)
{
    if (!evaluator)
        throw DebuggerBreakpointFailure("Invalid expression");
    evaluator->setContext(context);
    std::unique_ptr<Expression> tree;
    try {
        tree = evaluator->parse(text);
    } catch (const ParserException &) {
        throw DebuggerBreakpointFailure("Invalid expression");
    }
    if (!tree)
        throw DebuggerBreakpointFailure("Invalid expression");
    try {
        collectBreakpointConditions(tree.get(), conditions);
    } catch (const ParserException &error) {
        // An expression that parses but cannot be evaluated (an unknown name) says why.
        throw DebuggerBreakpointFailure(error.text().toStdString());
    }
}

// Tries three readings in turn: a function with all its inlined calls, then a global symbol, then
// a general expression. The first two apply only without a frame and path in the context. Returns
// null when the expression yields no condition.
DebuggerBreakpoint *ARMDebugger::setExpressionBreakpoint(const EvaluationContext &context, const QString &expression,
                                                         const QString &access, int ignoreCount, bool hardware,
                                                         bool temporary, const QString &action, const QString &)
{
    const QString text = expression.trimmed();
    std::vector<BreakpointCondition> conditions;
    ElfDwarfFile *file = nullptr;
    const bool global = !context.frame || context.path.isEmpty();
    // A location naming a loaded program finds the name in that program, not in the first one
    // that defines it.
    const Path named(context.fileName);
    const bool inProgram = std::any_of(programFiles.begin(), programFiles.end(), [&named](ElfDwarfFile *program) {
        return !named.isEmpty() && program->path == named;
    });
    const ElfSymbol *symbol = global ? findSymbol(inProgram ? named.toString() : QString(), text, file) : nullptr;
    // A missing symbol is still tried, because a function whose calls were all inlined may have no
    // symbol of its own. A null result falls through to the readings below.
    if (global && access.isEmpty() && action.isEmpty() && (!symbol || symbol->type() == STT_FUNC))
        if (ARMBreakpoint *breakpoint = setFunctionBreakpoint(symbol, text, ignoreCount, hardware, temporary))
            return breakpoint;
    if (symbol) {
        BreakpointCondition condition;
        condition.address = uint32_t(symbol->address());
        // Size 0 with plain "Execute" makes setTargetBreakpoint() use one address. With an action,
        // the symbol's full size is passed on, so a function of 0x40 bytes becomes a hardware
        // range.
        condition.size = access == QLatin1String("Execute") && action.isEmpty() ? 0 : uint32_t(symbol->st_size);
        conditions.push_back(condition);
    } else {
        parseBreakpointConditions(context, text, conditions);
    }
    // An empty access also leaves kind 0, but then isExpression lets the symbol at the address
    // choose between code and data.
    int kind = 0;
    const bool isExpression = access.isEmpty();
    if (access == QLatin1String("Read"))
        kind = 2;
    else if (access == QLatin1String("Write"))
        kind = 1;
    else if (access == QLatin1String("Read/Write"))
        kind = 3;
    if (conditions.empty())
        return nullptr;
    // Only the first condition reaches the target.
    const BreakpointCondition &condition = conditions.front();
    // The targets take the bits their value compare ignores: a range compares none, an equality
    // the bits of its mask.
    uint32_t mask = condition.mask;
    // An equality that compares only the low byte has mask 0xFF, so the target gets 0xFFFFFF00 as
    // the bits to ignore.
    if (condition.kind == BreakpointCondition::Equal)
        mask = ~mask;
    else if (condition.kind != BreakpointCondition::Range || condition.isRegister)
        throw DebuggerBreakpointFailure("Unsupported breakpoint operation");
    // A symbol of no known size watched for data is one word.
    const uint32_t size = condition.size == 0 && kind != 0 ? 4 : condition.size;
    return setTargetBreakpoint(isExpression, kind, uint32_t(condition.address), size, condition.value, mask,
                               temporary, ignoreCount, hardware, action);
}

// Gathers the distinct entry addresses first, then sets one breakpoint on each and joins them into
// a chain. The caller gets the head, which stands for the whole chain; null means that nothing was
// set.
ARMBreakpoint *ARMDebugger::setFunctionBreakpoint(const ElfSymbol *symbol, const QString &name, int ignoreCount,
                                                  bool hardware, bool temporary)
{
    // The function's own entry stops in the function, not in a call inlined there; each call of
    // it that was inlined stops at that call's entry, in the call, as gdb's breakpoint does.
    std::vector<std::pair<uint32_t, int>> entries;
    // Clearing the Thumb bit lets this address compare equal to an inlined call's entry, so the
    // same place is not set twice.
    if (symbol)
        entries.emplace_back(uint32_t(symbol->address()) & ~1u, 0);
    for (ElfDwarfFile *program : programFiles)
        if (program->dwarf)
            for (DwarfDebuggingInformationEntry *call : program->dwarf->inlinedCallsOf(name)) {
                // An entry address of all ones means the call has none, and it is skipped. The
                // load offset is added for the target only; inlineEntriesTo() gets the address as
                // the debug information records it.
                const uint64_t at = call->entryAddress();
                const uint32_t address = uint32_t(at + program->dwarf->loadOffset);
                if (at != ~uint64_t(0) && std::none_of(entries.begin(), entries.end(),
                                                       [address](const auto &e) { return e.first == address; }))
                    entries.emplace_back(address, inlineEntriesTo(call, at));
            }
    ARMBreakpoint *first = nullptr;
    ARMBreakpoint *last = nullptr;
    try {
        for (const auto &[address, entered] : entries) {
            ARMBreakpoint *breakpoint =
                setTargetBreakpoint(true, 0, address, 1, 0, 0xFFFFFFFF, temporary, ignoreCount, hardware, QString());
            if (!breakpoint)
                continue;
            breakpoint->inlineEntries = entered;
            if (last) {
                // The linked pointers run from the head through the chain, while each later
                // breakpoint's owner is the head itself: for A, B, C, A links to B and B to C, and
                // both B and C are owned by A.
                last->linked = breakpoint;
                breakpoint->owner = first;
            } else {
                first = breakpoint;
            }
            last = breakpoint;
        }
    } catch (const DebuggerBreakpointFailure &) {
        // A target with few hardware breakpoints keeps those of the calls that fit.
        if (!first)
            throw;
    }
    return first;
}

// Walks outwards from the call to the enclosing scope tagged 0x2e and counts the scopes tagged
// 0x1d that start at the address. If the call and the one around it both start there, the result
// is 2; if the outer one starts earlier, it is 1.
int ARMDebugger::inlineEntriesTo(DwarfDebuggingInformationEntry *call, uint64_t address)
{
    int entries = 0;
    for (DwarfDebuggingInformationEntry *scope = call; scope && scope->tag != 0x2e; scope = scope->parent)
        entries += scope->tag == 0x1d && scope->startsAt(address);
    return entries;
}

// Null clears every breakpoint. Otherwise the walk follows linked from the given breakpoint
// onwards, so the head must be passed to remove a whole chain.
void ARMDebugger::deleteBreakpoint(DebuggerBreakpoint *breakpoint)
{
    if (!breakpoint) {
        userTemporaryBreakpoints.clear();
        armTarget->clearAllBreakpoints();
        return;
    }
    userTemporaryBreakpoints.erase(breakpoint);
    auto *arm = static_cast<ARMBreakpoint *>(breakpoint);
    while (arm) {
        // The next link is read first, so the walk does not depend on the breakpoint once the
        // target has cleared it.
        ARMBreakpoint *next = arm->linked;
        armTarget->clearBreakpoint(arm);
        arm = next;
    }
}

// Marks a breakpoint for removal by deleteHitTemporaryBreakpoints(); null is ignored.
void ARMDebugger::keepUntilHit(DebuggerBreakpoint *breakpoint)
{
    if (breakpoint)
        userTemporaryBreakpoints.insert(breakpoint);
}

void ARMDebugger::deleteHitTemporaryBreakpoints(uint32_t pc)
{
    if (userTemporaryBreakpoints.empty())
        return;
    // The loop runs over a returned copy, so deletions do not disturb it. Deleting a head also
    // clears its linked breakpoints, which may come later in this set; here they are only looked
    // up by pointer.
    for (DebuggerBreakpoint *breakpoint : stopBreakpointsAt(pc))
        if (userTemporaryBreakpoints.count(breakpoint))
            deleteBreakpoint(breakpoint);
}

// Replaces each reported breakpoint by the head of its chain, so a stop at an inlined call counts
// as a hit of the breakpoint the caller was given. Several hits in one chain give one entry.
std::set<DebuggerBreakpoint *> ARMDebugger::hitBreakpoints()
{
    hitBreakpointSet.clear();
    for (ARMBreakpoint *hit : armTarget->hitBreakpoints()) {
        while (hit->owner)
            hit = hit->owner;
        hitBreakpointSet.insert(hit);
    }
    return hitBreakpointSet;
}

// Adds to the reported hits the breakpoint found at the pc, even if the target did not report it.
// Unlike hitBreakpoints(), this keeps a linked breakpoint in the set along with its owner.
std::set<DebuggerBreakpoint *> ARMDebugger::stopBreakpointsAt(uint32_t pc)
{
    std::set<DebuggerBreakpoint *> stop = hitBreakpoints();
    for (ARMBreakpoint *at = armTarget->findBreakpoint(pc, false); at; at = at->owner)
        stop.insert(at);
    return stop;
}

std::set<DebuggerBreakpoint *> ARMDebugger::stopBreakpoints()
{
    return stopBreakpointsAt(armTarget->armRegisters()->programCounter());
}

// Asks the target afresh on each call with a breakpoint, which also refreshes hitBreakpointSet.
// Null gives false without asking.
bool ARMDebugger::stoppedAt(DebuggerBreakpoint *breakpoint)
{
    return breakpoint && stopBreakpoints().count(breakpoint);
}
