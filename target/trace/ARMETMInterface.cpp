/*
 * Settings gather in a register cache and reach the unit later: setTracepoint and the register
 * setters change only the cache, and programAndEnable writes the valid entries out while the unit
 * is held in its programming state. identify comes first, because the version and comparator
 * counts it finds decide what can be allocated and which control bits are written. A bit mask
 * records the comparators that tracepoints hold; allocation fills it and clearing empties it. The
 * working order is therefore identify, setTracepoint, programAndEnable.
 */
#include "ARMETMInterface.h"

#include "DebuggerBreakpointFailure.h"
#include "ETMRegisterView.h"

#include <algorithm>

namespace {

// The width must stay below 32, as shifting 1u by 32 is undefined. With value 0x1234, low 4 and 8
// bits the result is 0x23.
uint32_t field(uint32_t value, int low, int bits)
{
    return (value >> low) & ((1u << bits) - 1);
}

// A field can encode more than the limit: a 3-bit count of 7 with limit 4 gives 4.
int capped(uint32_t value, int limit)
{
    return std::min(int(value), limit);
}

// The key that CoreSight components take in their lock access register; identify caches it for
// versions above 7.
const uint32_t CoreSightLockKey = 0xC5ACCE55;

} // namespace

// Entries start invalid, and programAndEnable skips invalid ones. The registers set here are valid
// from the start, so they are written even if no tracepoint has touched them.
ARMETMInterface::ARMETMInterface() : registerCache(RegisterCount)
{
    // This is bit 24, which programAndEnable clears and then decides anew from the tracepoints.
    setRegister(ETMTECR1, 0x01000000);
    setRegister(ETMTEEVR, 0x6F);
    setRegister(ETMTSSCR, 0);
    setRegister(ETMTECR2, 0);
    setRegister(ETMVDCR1, 0);
    setRegister(ETMVDCR3, 0);
}

ARMETMInterface::~ARMETMInterface() = default;

// In this base no tracepoint lives in a watchpoint unit. A class that returns true here must also
// override watchpointUnit, whose result programAndEnable uses as a bit number in ETMTESSEICR.
bool ARMETMInterface::usesWatchpointUnit(const ARMETMTracepoint *) const
{
    return false;
}

int ARMETMInterface::watchpointUnit(const ARMETMTracepoint *) const
{
    return 0;
}

// A cached value wins over the hardware, so callers see settings that have not been written out
// yet. On false, value is left as it was. A value fetched from the unit is not put into the cache.
bool ARMETMInterface::readRegister(int index, uint32_t &value)
{
    if (index < 0 || index >= RegisterCount)
        return false;
    if (registerCache[index].valid) {
        value = registerCache[index].value;
        return true;
    }
    // These can be read from the unit even when allRegistersReadable is false; ETMCR, ETMCCR,
    // ETMSR, ETMSCR, ETMIDR and ETMCCER are among them.
    static const int alwaysReadable[] = {0, 1, 4, 5, 92, 93, 94, 95, 103, 121, 122};
    if (allRegistersReadable ||
        std::find(std::begin(alwaysReadable), std::end(alwaysReadable), index) !=
            std::end(alwaysReadable)) {
        value = readETMRegister(index);
        return true;
    }
    return false;
}

// The unit sees the value only when programAndEnable runs. The index must lie in 0 to 1023, since
// it addresses the cache directly.
void ARMETMInterface::setRegister(int index, uint32_t value)
{
    registerCache[index] = {true, value};
}

// Bits accumulate because the cached value is read back first. A register that is neither cached
// nor readable counts as 0, so setting bit 3 then yields 8.
void ARMETMInterface::setRegisterBit(int index, int bit)
{
    uint32_t value = 0;
    if (!readRegister(index, value))
        value = 0;
    setRegister(index, value | (1u << bit));
}

void ARMETMInterface::clearRegisterBit(int index, int bit)
{
    uint32_t value = 0;
    if (!readRegister(index, value))
        value = 0;
    setRegister(index, value & ~(1u << bit));
}

bool ARMETMInterface::isRegisterCached(int index) const
{
    return registerCache[index].valid;
}

// Afterwards programAndEnable no longer writes the register, and readRegister asks the unit again
// where that is possible.
void ARMETMInterface::invalidateRegister(int index)
{
    registerCache[index].valid = false;
}

// Waits for bit 1 of ETMSR to follow the request. The wait ends after 100 reads without telling
// the caller, so a unit that does not respond cannot hold the debugger here.
void ARMETMInterface::pollProgrammingBit(bool set)
{
    for (int poll = 0; poll < 100; ++poll)
        if (bool(readETMRegister(ETMSR) & 2) == set)
            return;
}

// Works on the unit's own ETMCR rather than the cached one, so the control bits in force survive.
// The poll matters because the unit may take up the programming state some time after the write.
void ARMETMInterface::enterProgramming()
{
    writeETMRegister(ETMCR, readETMRegister(ETMCR) | 0x400);
    pollProgrammingBit(true);
}

void ARMETMInterface::leaveProgramming()
{
    writeETMRegister(ETMCR, readETMRegister(ETMCR) & ~0x400u);
    pollProgrammingBit(false);
}

// Passes through the programming state without changing a setting; the cache is not involved.
void ARMETMInterface::restart()
{
    enterProgramming();
    readETMRegister(ETMCR);
    leaveProgramming();
}

// Leaves the unit in the programming state, which the probing writes below need; leaveProgramming,
// called by programAndEnable, ends it.
void ARMETMInterface::identify()
{
    // The cached copy is taken before enterProgramming sets its bit, and with bit 0 cleared.
    const uint32_t control = readETMRegister(ETMCR) & ~1u;
    writeETMRegister(ETMCR, control);
    setRegister(ETMCR, control);
    enterProgramming();

    coreSightStyle = allRegistersReadable = fixedSyncFrequency = false;
    dataTraceSupported = true;
    etmccr = readETMRegister(ETMCCR);
    // Bit 31 separates units that have ETMIDR and ETMCCER from older ones, whose version is in the
    // top bits of ETMCCR itself.
    if (etmccr & 0x80000000) {
        etmccer = readETMRegister(ETMCCER);
        etmidr = readETMRegister(ETMIDR);
        // The eight bits from bit 4 are the major and minor architecture numbers: an ETMIDR ending
        // in 0x230 gives 0x23 and so version 9. A code that is not listed is treated as the
        // newest, 11.
        switch (field(etmidr, 4, 8)) {
        case 0x10: etmVersion = 4; break;
        case 0x11: etmVersion = 5; break;
        case 0x20: etmVersion = 6; break;
        case 0x21: etmVersion = 7; break;
        case 0x22: etmVersion = 8; break;
        case 0x23: etmVersion = 9; break;
        case 0x24: etmVersion = 10; break;
        default: etmVersion = 11; break;
        }
    } else {
        etmccer = 0;
        const uint32_t v = etmccr >> 28;
        // Bit 31 is clear here, so v is 0 to 7: 2 and 4 share version 2, while 3, 5, 6 and 7 give
        // 3.
        etmVersion = v == 0 ? 0 : v == 1 ? 1 : (v == 2 || v == 4) ? 2 : 3;
    }
    if (etmVersion <= 1) {
        etmscr = 0;
    } else {
        etmscr = readETMRegister(ETMSCR);
        coreSightStyle = etmVersion > 5;
        if (etmVersion > 6)
            allRegistersReadable = etmccer & (1u << 11);
        if (etmVersion > 7)
            setRegister(ETMLAR, CoreSightLockKey);
        if (etmVersion > 8) {
            // The data-access bits stick only where the unit can trace data.
            writeETMRegister(ETMCR, readETMRegister(ETMCR) | 0x1C000E);
            const uint32_t back = readETMRegister(ETMCR);
            // One bit that reads back as set is enough. The mask in the other branch is the
            // complement of 0x1C000E, so it takes the probe bits out again.
            if (!(back & 0x1C000E))
                dataTraceSupported = false;
            else
                writeETMRegister(ETMCR, back & 0xFFE3FFF1);
        }
        if (etmVersion > 9) {
            // A register with a fixed frequency ignores the write of all ones and still reads
            // 1024. The probe goes straight to the unit, so the former value has to be put back by
            // hand.
            const uint32_t saved = readETMRegister(ETMSYNCFR);
            writeETMRegister(ETMSYNCFR, 0xFFFFFFFF);
            fixedSyncFrequency = readETMRegister(ETMSYNCFR) == 1024;
            writeETMRegister(ETMSYNCFR, saved);
        }
    }
    // allocateComparators works within these two limits. Until identify has run they are 0 and
    // each allocation throws.
    addressComparatorPairs = int(field(etmccr, 0, 4));
    dataComparators = int(field(etmccr, 4, 4));
}

// Derives the trace-enable bits from the tracepoint list, writes the cache, and writes ETMCR last
// with the programming bit still set; tracing can begin only at leaveProgramming.
void ARMETMInterface::programAndEnable(int portSize, uint32_t traceID, bool timestamps)
{
    enterProgramming();
    if (etmVersion > 7)
        setRegister(ETMTRACEIDR, traceID);
    // Both bits are decided afresh below; otherwise an earlier set of tracepoints would still show
    // in them.
    clearRegisterBit(ETMTECR1, 24);
    clearRegisterBit(ETMTECR1, 25);
    if (etmVersion > 9)
        setRegister(ETMTESSEICR, 0);

    // One TraceData tracepoint without TraceInclude is enough to set this. It then brings both the
    // ETMVDEVR setting and bits 2 and 3 of ETMCR.
    bool dataTrace = false;
    if (tracepoints.empty()) {
        // Bit 24 makes the selected comparators exclude. With none selected, nothing is excluded
        // and the whole program is traced.
        setRegisterBit(ETMTECR1, 24);
    } else {
        // An include range limits trace to the ranges named, so bit 24 has to stay clear as soon
        // as one exists.
        const bool anyInclude = std::any_of(tracepoints.begin(), tracepoints.end(), [](const auto &t) {
            return !t->isStartOrStop() && (t->flags & ARMBreakpoint::TraceInclude);
        });
        bool startStop = false;
        for (const auto &t : tracepoints) {
            if (t->isStartOrStop()) {
                startStop = true;
                // Stop points use the upper half of the register: watchpoint unit 2 is bit 2 as a
                // start and bit 18 as a stop.
                const int stop = (t->flags & ARMBreakpoint::TraceStop) ? 16 : 0;
                if (usesWatchpointUnit(t.get()))
                    setRegisterBit(ETMTESSEICR, watchpointUnit(t.get()) + stop);
            } else {
                if (!anyInclude)
                    setRegisterBit(ETMTECR1, 24);
                if ((t->flags & ARMBreakpoint::TraceData) && !(t->flags & ARMBreakpoint::TraceInclude))
                    dataTrace = true;
            }
        }
        if (startStop)
            setRegisterBit(ETMTECR1, 25);
        if (dataTrace)
            setRegister(ETMVDEVR, 0x6F);
    }
    // Index 0, ETMCR, is left out: its cached value may lack the programming bit, and writing it
    // here would end the programming state halfway through.
    for (int index = 1; index < RegisterCount; ++index)
        if (registerCache[index].valid)
            writeETMRegister(index, registerCache[index].value);

    // Drops bit 0 and the port-size bits 4 to 6 and 21, and holds bit 10 so that the unit stays in
    // programming.
    uint32_t control = (registerCache[ETMCR].value & ~0x200071u) | 0x400;
    switch (portSize) {
    // Size 0 keeps the port bits already cached; a size without a case leaves them all zero.
    case 0: control |= registerCache[ETMCR].value & 0x200070; break;
    case 1: control |= 0x200000; break;
    case 2: control |= 0x200010; break;
    case 8: control |= 0x10; break;
    case 16: control |= 0x20; break;
    case 24: control |= 0x30; break;
    case 32: control |= 0x40; break;
    default: break;
    }
    if (coreSightStyle)
        control = (control & ~0x2000u) | 0x800;
    else
        control |= 0x2800;
    if (etmVersion > 10 && timestamps)
        control |= 0x10000000;
    else
        control &= ~0x10000000u;
    if (dataTrace)
        control |= 0xC;
    else
        control &= ~0xCu;
    writeETMRegister(ETMCR, control);
    leaveProgramming();
    // Caching the result lets a later call with portSize 0 keep the port chosen now.
    setRegister(ETMCR, control);
}

// Bit 24 of ETMTECR1 applies to all comparators at once, so include and exclude tracepoints cannot
// coexist. Flags holding both conflict with an existing tracepoint of either kind.
void ARMETMInterface::checkRangeMix(uint32_t flags) const
{
    const uint32_t include = ARMBreakpoint::TraceInclude, exclude = ARMBreakpoint::TraceExclude;
    if (!(flags & (include | exclude)))
        return;
    for (const auto &t : tracepoints) {
        const uint32_t other = t->flags & (include | exclude);
        const bool conflict = (flags & (include | exclude)) == (include | exclude)
                                  ? other != 0
                                  : ((flags & include) && (other & exclude)) ||
                                        ((flags & exclude) && (other & include));
        if (conflict)
            throw DebuggerBreakpointFailure("Cannot mix include/exclude ranges.");
    }
}

// Returns the first comparator taken and marks it in the mask; when it throws, the mask is
// unchanged. A range needs an even and odd neighbour: with comparator 0 in use it gets 2 and 3,
// marks 0xC and returns 2.
int ARMETMInterface::allocateComparators(bool range, bool dataValue)
{
    auto free = [this](int n) { return !(comparatorsInUse & (1u << n)); };
    if (range) {
        for (int k = 0; k < addressComparatorPairs; ++k)
            if (free(2 * k) && free(2 * k + 1)) {
                comparatorsInUse |= 3u << (2 * k);
                return 2 * k;
            }
        throw DebuggerBreakpointFailure("Not enough address range comparators.");
    }
    if (dataValue) {
        // Data values are offered even numbers only. They share the mask with the addresses, as
        // the same number selects the address and the data registers.
        for (int n = 0; n < dataComparators; n += 2)
            if (free(n)) {
                comparatorsInUse |= 1u << n;
                return n;
            }
        throw DebuggerBreakpointFailure("Not enough address range comparators.");
    }
    for (int n = 0; n < 2 * addressComparatorPairs; ++n)
        if (free(n)) {
            comparatorsInUse |= 1u << n;
            return n;
        }
    throw DebuggerBreakpointFailure("Not enough single address comparators.");
}

// The checks that can throw come before the cache and the list are changed, so a refused
// tracepoint leaves no trace. The list owns the result; the returned pointer is good until the
// tracepoint is cleared or released.
ARMETMTracepoint *ARMETMInterface::setTracepoint(uint32_t address, uint32_t size, uint32_t dataValue,
                                                 uint32_t dataMask, int extra, uint32_t flags)
{
    auto tracepoint =
        std::make_unique<ARMETMTracepoint>(address, size, dataValue, dataMask, extra, flags, 0);
    if (!tracepoint->isStartOrStop())
        checkRangeMix(flags);

    uint32_t accessType;
    if (flags & ARMBreakpoint::Execute) {
        accessType = (flags & ARMBreakpoint::ARMInstruction) ? 25 : 9;
    } else {
        const bool read = flags & ARMBreakpoint::DataRead, write = flags & ARMBreakpoint::DataWrite;
        // A word read with a data comparison gives 5 + 24 + 32 = 61, a halfword read and write 4 +
        // 8 = 12. With neither flag the write code 6 applies.
        accessType = read && write ? 4 : read ? 5 : 6;
        accessType += size == 2 ? 8 : size == 4 ? 24 : 0;
        if (tracepoint->comparesData())
            accessType += 32;
    }

    const bool range = tracepoint->usesRange();
    const int n = allocateComparators(range, tracepoint->comparesData());
    tracepoint->comparator = n;
    setRegister(ETMACVR + n, address);
    setRegister(ETMACTR + n, accessType);
    if (range) {
        // The second comparator takes the first address past the range: 0x1000 with size 0x100
        // gives 0x1000 and 0x1100.
        setRegister(ETMACVR + n + 1, address + size);
        setRegister(ETMACTR + n + 1, accessType);
    } else if (tracepoint->comparesData()) {
        setRegister(ETMDCVR + n, dataValue);
        setRegister(ETMDCMR + n, dataMask);
    }

    applyTracepoint(*tracepoint, true);
    tracepoints.push_back(std::move(tracepoint));
    return tracepoints.back().get();
}

// Setting and clearing share this code so that both touch the same bits. Ranges are numbered by
// pair: comparator 4 is bit 2 of ETMTECR1 for a range, but bit 4 of ETMTECR2 for a single address.
void ARMETMInterface::applyTracepoint(const ARMETMTracepoint &t, bool set)
{
    auto bit = [this, set](int index, int n) {
        set ? setRegisterBit(index, n) : clearRegisterBit(index, n);
    };
    const int n = t.comparator;
    const bool range = t.usesRange();
    if (t.isStartOrStop())
        bit(ETMTSSCR, n + ((t.flags & ARMBreakpoint::TraceStop) ? 16 : 0));
    else if (t.flags & (ARMBreakpoint::TraceInclude | ARMBreakpoint::TraceExclude))
        range ? bit(ETMTECR1, n / 2) : bit(ETMTECR2, n);
    // Independent of the choice above, so one tracepoint can filter both instructions and data.
    if (t.flags & ARMBreakpoint::TraceData)
        range ? bit(ETMVDCR3, n / 2) : bit(ETMVDCR1, n);
}

// A pointer that is not in the list is ignored. The erase destroys the tracepoint, so its bits and
// comparators have to be given back first.
void ARMETMInterface::clearTracepoint(ARMETMTracepoint *tracepoint)
{
    auto found = std::find_if(tracepoints.begin(), tracepoints.end(),
                              [tracepoint](const auto &t) { return t.get() == tracepoint; });
    if (found == tracepoints.end())
        return;
    applyTracepoint(*tracepoint, false);
    comparatorsInUse &= ~((tracepoint->usesRange() ? 3u : 1u) << tracepoint->comparator);
    tracepoints.erase(found);
}

// No comparator is allocated for an adopted tracepoint. It should leave through releaseTracepoint,
// since clearTracepoint would free whatever its comparator number names.
ARMETMTracepoint *ARMETMInterface::adoptTracepoint(std::unique_ptr<ARMETMTracepoint> tracepoint)
{
    tracepoints.push_back(std::move(tracepoint));
    return tracepoints.back().get();
}

std::unique_ptr<ARMETMTracepoint> ARMETMInterface::releaseTracepoint(ARMETMTracepoint *tracepoint)
{
    auto found = std::find_if(tracepoints.begin(), tracepoints.end(),
                              [tracepoint](const auto &t) { return t.get() == tracepoint; });
    if (found == tracepoints.end())
        return nullptr;
    std::unique_ptr<ARMETMTracepoint> released = std::move(*found);
    tracepoints.erase(found);
    return released;
}

// The call is virtual, so an override must take the tracepoint off the list or this loop does not
// end.
void ARMETMInterface::clearTracepoints()
{
    while (!tracepoints.empty())
        clearTracepoint(tracepoints.front().get());
}

int ARMETMInterface::addressComparatorPairCount() const { return capped(field(etmccr, 0, 4), 8); }
int ARMETMInterface::dataComparatorCount() const { return capped(field(etmccr, 4, 4), 8); }
int ARMETMInterface::memoryMapDecoderCount() const { return capped(field(etmccr, 8, 5), 16); }
int ARMETMInterface::counterCount() const { return capped(field(etmccr, 13, 3), 4); }
bool ARMETMInterface::hasSequencer() const { return etmccr & (1u << 16); }
int ARMETMInterface::externalInputCount() const { return capped(field(etmccr, 17, 3), 4); }
int ARMETMInterface::externalOutputCount() const { return capped(field(etmccr, 20, 3), 4); }

int ARMETMInterface::fifoFullSupported() const
{
    if (!(etmccr & 0x80000000))
        return 0;
    return etmVersion < 3 ? 1 : int(field(etmscr, 8, 1));
}

// Bits 24 to 27 of ETMCCR count only when bit 31 is set; without it this and the two queries below
// answer 0 or false.
int ARMETMInterface::contextIDComparatorCount() const
{
    return (etmccr & 0x80000000) ? int(field(etmccr, 24, 2)) : 0;
}

bool ARMETMInterface::hasStartStopBlock() const { return (etmccr & 0x80000000) && (etmccr & (1u << 26)); }
bool ARMETMInterface::hasCoprocessorAccess() const { return (etmccr & 0x80000000) && (etmccr & (1u << 27)); }
int ARMETMInterface::instrumentationResourceCount() const { return capped(field(etmccer, 13, 3), 4); }
int ARMETMInterface::watchpointUnitCount() const { return capped(field(etmccer, 16, 4), 8); }
int ARMETMInterface::extendedExternalInputCount() const { return capped(field(etmccer, 0, 3), 4); }
bool ARMETMInterface::halfRateClockingSupported() const { return etmscr & (1u << 3); }
bool ARMETMInterface::hasEmbeddedICEBehaviourControl() const { return etmccer & (1u << 21); }
bool ARMETMInterface::hasVirtualization() const { return etmccer & (1u << 26); }
bool ARMETMInterface::hasReducedCounter() const { return etmccer & (1u << 27); }
bool ARMETMInterface::hasTimestampEncoding() const { return etmccer & (1u << 28); }

// Above version 5, bit 9 of ETMSCR is the fourth bit of the size code. Code 4 means 32; codes from
// 7 up give 0.
int ARMETMInterface::maximumPortSize() const
{
    if (etmVersion <= 1)
        return 0;
    uint32_t code = field(etmscr, 0, 3);
    if (etmVersion > 5)
        code |= field(etmscr, 9, 1) << 3;
    static const int sizes[] = {4, 8, 16, 24, 32, 48, 64};
    return code < 7 ? sizes[code] : 0;
}

// The list is built once and kept, also across a later identify, and stays owned by this object.
const DebuggerRegisterList *ARMETMInterface::registerView()
{
    if (etmVersion == NotIdentified)
        return nullptr;
    if (!view)
        view = std::make_unique<DebuggerRegisterList>(ETMRegisterView(*this).build());
    return view.get();
}
