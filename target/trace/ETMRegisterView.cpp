/*
 * Builds the debugger's register list for one ETM, choosing registers and bit fields by the unit's
 * version and resource counts. Field helpers collect descriptions in a shared scratch list, and
 * each entry call turns that list into one register and empties it. Fields must therefore be added
 * before the entry they belong to. The table of event resources is filled first, because every
 * event register copies it as its named values.
 */
#include "ETMRegisterView.h"

#include "ARMETMInterface.h"
#include "ETMDebuggerRegister.h"

namespace {

// Joins without a space, as register names need: "ETMACVR" and 1 give "ETMACVR1". Field labels put
// a space before their number instead.
QString numbered(const QString &name, int n)
{
    return name + QString::number(n);
}

} // namespace

// Version and pair count are read once here, while other properties are queried from etm during
// the build, so etm must stay alive until build returns.
ETMRegisterView::ETMRegisterView(const ARMETMInterface &etm)
    : etm(etm), version(etm.version()), pairs(etm.addressComparatorPairCount())
{
}

// Only queues the field; it reaches a register at the next entry call. Callers may still amend it
// through scratch.back(), as controlRegister does for split fields.
void ETMRegisterView::field(const QString &name, unsigned low, unsigned width, const Values &values)
{
    ETMRegisterField f;
    f.name = name;
    f.low = low;
    f.width = width;
    f.values = values;
    scratch.push_back(f);
}

void ETMRegisterView::versionedFields(std::initializer_list<VersionedField> list)
{
    // The bound is exclusive: a field listed with 7 appears from version 8 on, and one listed with
    // -1 appears from version 0 on.
    for (const VersionedField &f : list)
        if (version > f.above)
            field(f.name, f.low, f.width);
}

// For each i below count, "first i+1" at bit i and "second i+1" at bit i + offset.
void ETMRegisterView::pairedBits(const QString &first, const QString &second, int count,
                                 unsigned offset)
{
    // With count 4 and offset 16, the first name takes bits 0 to 3 and the second bits 16 to 19.
    // The offset must be at least count, or the two groups overlap.
    for (int i = 0; i < count; ++i) {
        field(QString("%1 %2").arg(first).arg(i + 1), unsigned(i), 1);
        field(QString("%1 %2").arg(second).arg(i + 1), unsigned(i) + offset, 1);
    }
}

// One-bit fields "name 1" to "name count" from firstBit on.
void ETMRegisterView::numberedBits(const QString &name, int count, unsigned firstBit)
{
    for (int i = 0; i < count; ++i)
        field(QString("%1 %2").arg(name).arg(i + 1), firstBit + unsigned(i), 1);
}

// Queues the layout shared by all event registers: two 7-bit resource codes and a 3-bit function
// that combines them. For example, 0xB040 holds A = 64, B = 96 and function 2, which reads as
// "Counter 1 at zero" and "External input 1", joined by "A and B".
void ETMRegisterView::eventFields()
{
    field("Resource A", 0, 7, resources);
    field("Resource B", 7, 7, resources);
    field("Function", 14, 3,
          {{0, "A"}, {1, "Not(A)"}, {2, "A and B"}, {3, "Not(A) and B"}, {4, "Not(A) and Not(B)"},
           {5, "A or B"}, {6, "Not(A) or B"}, {7, "Not(A) or Not(B)"}});
}

// Closes the register under construction with whatever fields are queued. With none queued, the
// register is listed without fields, which suits plain values such as addresses.
void ETMRegisterView::entry(int index, const QString &name, bool readOnly)
{
    entries.push_back(std::make_unique<ETMDebuggerRegister>(
        index, name, readOnly ? DebuggerRegister::ReadOnly : DebuggerRegister::ReadWrite, scratch,
        RegisterViewTag));
    // Without this, the next register would inherit these fields as well.
    scratch.clear();
}

// Lists the resource codes this unit can use in an event, with their names. Each kind has a fixed
// first code, and its members follow by number, so resources the unit lacks get no name.
void ETMRegisterView::buildResources()
{
    auto group = [this](uint32_t code, const QString &name, int count) {
        for (int i = 0; i < count; ++i)
            resources.push_back({code + uint32_t(i), QString("%1 %2").arg(name).arg(i + 1)});
    };
    // Each pair counts as two single comparators but one range: two pairs give codes 0 to 3 here
    // and 16 to 17 for the ranges.
    group(0, "Single address comparator", 2 * pairs);
    group(16, "Address range comparator", pairs);
    group(24, "Instrumentation resource", etm.instrumentationResourceCount());
    group(32, "EmbeddedICE watchpoint", etm.watchpointUnitCount());
    group(48, "Memory map decode", etm.memoryMapDecoderCount());
    // Written out because the number stands inside the text, where group would put it at the end.
    for (int i = 0; i < etm.counterCount(); ++i)
        resources.push_back({64 + uint32_t(i), QString("Counter %1 at zero").arg(i + 1)});
    if (etm.hasSequencer())
        group(80, "Sequencer in state", etm.counterCount());
    group(88, "Context ID comparator", etm.contextIDComparatorCount());
    group(96, "External input", etm.externalInputCount());
    group(104, "Extended external input selector", etm.extendedExternalInputCount());
    // These last three depend on no count and are named for every unit.
    resources.push_back({109, "Core is in non-secure state"});
    resources.push_back({110, "Trace prohibited by core"});
    resources.push_back({111, "Hard-wired input (always true)"});
}

// Names for the port size codes. Codes from 8 up need a fourth bit, which controlRegister attaches
// to its field from version 6 on, the same versions that get those names.
ETMRegisterView::Values ETMRegisterView::portSizes() const
{
    Values values = {{0, "4-bit port"}, {1, "8-bit port"}, {2, "16-bit port"}};
    if (version > 5)
        values.insert(values.end(), {{3, "24-bit port"}, {4, "32-bit port"}, {5, "48-bit port"},
                                     {6, "64-bit port"}, {8, "1-bit port"}, {9, "2-bit port"},
                                     {14, "User defined 1"}, {15, "User defined 2"}});
    return values;
}

void ETMRegisterView::controlRegister()
{
    field("MonitorCPRT", 1, 1);
    field("Data access", 2, 2,
          {{0, "no data tracing"}, {1, "data portion"}, {2, "address portion"}, {3, "address and data"}});
    field("Port size", 4, 3, portSizes());
    if (version > 5) {
        // The port size is split from version 6 on: bits 4 to 6 hold its low part and bit 21 its
        // top bit. Bit 21 set with bits 4 to 6 clear is thus code 8, the 1-bit port. This must
        // directly follow the field call, since back() is the field added last.
        scratch.back().low2 = 21;
        scratch.back().width2 = 1;
    }
    field("Stall processor (FIFOFULL)", 7, 1);
    field("Branch output", 8, 1);
    field("Debug request control", 9, 1);
    field("ETM port select (ETMEN)", 11, 1);
    field("Cycle-accurate tracing", 12, 1);
    // Bit 13 has two meanings. Here it is a field of its own for versions 2 to 5; from version 6
    // on it becomes the top bit of the port mode below.
    if (version >= 2 && version <= 5 && etm.halfRateClockingSupported())
        field("Half-rate clocking", 13, 1);
    if (version > 1) {
        field("ContextIDsize", 14, 2,
              {{0, "no context ID tracing"}, {1, "bits[7:0]"}, {2, "bits[15:0]"}, {3, "bits[31:0]"}});
        if (version > 5) {
            field("Port mode", 16, 2,
                  {{0, "Dynamic"}, {1, "2:1"}, {3, "Implementation-defined"}, {4, "1:1"},
                   {5, "1:3"}, {6, "1:2"}, {7, "1:4"}});
            // Bit 13 supplies the value 4 of the port mode: set together with 1 in bits 16 and 17,
            // it gives code 5, "1:3".
            scratch.back().low2 = 13;
            scratch.back().width2 = 1;
        } else {
            field("Port mode", 16, 2, {{0, "normal"}, {1, "multiplexed"}, {2, "demultiplexed"}});
        }
    }
    // Bits above 17 came with later versions, each with its own bound, so a version 6 unit shows
    // bits 18 and 19 but not bit 20.
    versionedFields({{5, "Suppress data", 18, 1},
                     {5, "Filter (CPRT)", 19, 1},
                     {6, "Data-only mode", 20, 1},
                     {6, "Disable register writes from the debugger", 22, 1},
                     {7, "Disable software writes", 23, 1},
                     {8, "Instrumentation resources access control", 24, 1},
                     {7, "Core select", 25, 3},
                     {10, "Timestamp enable", 28, 1},
                     {10, "VMID trace enable", 30, 1}});
    entry(0, "ETMCR");
}

// Covers registers 1 to 5: configuration, trigger, status and system configuration. The last two
// are left out for versions that lack them.
void ETMRegisterView::configurationRegisters()
{
    field("Number of pairs of address comparators", 0, 4);
    field("Number of data value comparators", 4, 4);
    field("Number of memory map decoder inputs", 8, 5);
    field("Number of counters", 13, 3);
    field("Sequencer present", 16, 1);
    field("Number of external inputs", 17, 3);
    field("Number of external outputs", 20, 3);
    versionedFields({{-1, "FIFOFULL logic is present", 23, 1},
                     {3, "Number of context ID comparators", 24, 2},
                     {3, "Trace start/stop block is present", 26, 1},
                     {6, "Coprocessor or memory-mapped access supported", 27, 1}});
    field("Protocol version", 28, 3,
          {{0, "ETM9 Rev 0 - ETMv1.0"}, {1, "ETM7 Rev 0/ETM9 Rev 0a - ETMv1.1"},
           {2, "ETM7 Rev 1/ETM9 Rev 1 - ETMv1.2"}, {3, "ETM9 Rev 2 - ETMv1.3"},
           {4, "ETM7 Rev 1a - ETMv1.2"}, {5, "ETM9 Rev 2a - ETMv1.3"}, {7, "ETM9 r2p2 - ETMv1.3"}});
    field("ETM ID present", 31, 1);
    entry(1, "ETMCCR", true);

    eventFields();
    entry(2, "ETMTRIGGER");
    // The entry call before this one used up the event fields, so this register is listed without
    // any.
    entry(3, "ETMASICCR");

    if (version > 0) {
        versionedFields({{-1, "Untraced overflow flag", 0, 1},
                         {1, "ETM programming bit value (Progbit)", 1, 1},
                         {1, "Trace start/stop resource status", 2, 1},
                         {7, "Trigger flag", 3, 1}});
        // Read-only below version 7 and writable from 7 on; the trigger flag itself is shown only
        // from version 8.
        entry(4, "ETMSR", version < 7);
    }
    if (version > 1) {
        field("Maximum port size", 0, 3, portSizes());
        versionedFields({{-1, "Half-rate clocking is supported", 3, 1},
                         {-1, "Full-rate clocking is supported", 4, 1},
                         {-1, "Normal trace data format is supported", 5, 1},
                         {-1, "Multiplexed trace data format is supported", 6, 1},
                         {-1, "Demultiplexed trace data format is supported", 7, 1},
                         {2, "FIFOFULL is supported", 8, 1},
                         {5, "Port size supported", 10, 1},
                         {5, "Port mode supported", 11, 1},
                         {7, "Number of supported cores minus 1", 12, 3},
                         {4, "No Fetch comparisons", 17, 1}});
        entry(5, "ETMSCR", true);
    }
}

// Covers registers 6 to 15, which select what is traced. Registers whose comparators or decoders
// the unit lacks are mostly left out, and the data trace registers come last, behind an early
// return.
void ETMRegisterView::filterRegisters()
{
    // Start, stop and include bits address single comparators, so the pair count is doubled: three
    // pairs make six.
    const int singles = 2 * pairs, decoders = etm.memoryMapDecoderCount();
    if (version > 1 && pairs > 0) {
        pairedBits("Start address comparator", "Stop address comparator", singles, 16);
        entry(6, "ETMTSSCR");
        numberedBits("Include/Exclude address comparator", singles, 0);
        entry(7, "ETMTECR2");
    }
    eventFields();
    entry(8, "ETMTEEVR");

    // Shared by ETMTECR1 and ETMFFRR, which have the same low 25 bits: ranges from bit 0, decoders
    // from bit 8 and the mode flag at bit 24. It only queues the fields, so the caller can add
    // more before its entry call.
    auto rangeAndDecoderFields = [&] {
        numberedBits("Include/Exclude address range comparator", pairs, 0);
        numberedBits("Include/Exclude memory map decode", decoders, 8);
        field("Exclude not include", 24, 1);
    };
    rangeAndDecoderFields();
    // Belongs to ETMTECR1 alone, hence its place outside the shared lambda and before the entry
    // call.
    if (version > 1)
        field("Trace start/stop enable", 25, 1);
    entry(9, "ETMTECR1");

    const uint32_t ccr = etm.configurationCode();
    const bool fifoFull = (ccr & 0x80000000) && (version < 3 || (etm.systemConfiguration() & 0x100));
    // The region register needs at least one range or decoder to select by; the level register
    // below does not.
    if (fifoFull && (pairs > 0 || decoders > 0)) {
        rangeAndDecoderFields();
        entry(10, "ETMFFRR");
    }
    if (fifoFull) {
        field("FIFO full level", 0, 8);
        entry(11, "ETMFFLR");
    }
    // Everything after this point concerns data tracing. A register that does not must be added
    // above, or units without data trace would lose it.
    if (!etm.isDataTraceSupported())
        return;
    eventFields();
    entry(12, "ETMVDEVR");
    pairedBits("Include address comparator", "Exclude address comparator", singles, 16);
    entry(13, "ETMVDCR1");
    if (decoders > 0) {
        pairedBits("Include memory map decode", "Exclude memory map decode", decoders, 16);
        entry(14, "ETMVDCR2");
    }
    // Ranges need half the room of single comparators, so the exclude bits start at 8 and leave
    // bit 16 free for the mode flag.
    pairedBits("Include address range comparator", "Exclude address range comparator", pairs, 8);
    field("Exclude-only mode flag", 16, 1);
    entry(15, "ETMVDCR3");
}

// Lists the address comparator values from index 16, their access types from 32, and the data
// comparators from 48 with their masks from 64. Names count from 1 while indices count from 0.
void ETMRegisterView::comparatorRegisters()
{
    const int singles = 2 * pairs;
    for (int n = 0; n < singles; ++n)
        entry(16 + n, numbered("ETMACVR", n + 1));
    for (int n = 0; n < singles; ++n) {
        // The fields are queued anew for every comparator, because entry empties the list each
        // time.
        field("Access Type", 0, 3,
              {{0, "instruction fetch"}, {1, "instruction execute"},
               {2, "instruction executed and passed condition"},
               {3, "instruction executed and failed condition"}, {4, "data load or store"},
               {5, "data load"}, {6, "data store"}});
        field("Comparison Access Size", 3, 2,
              {{0, "Java instruction or byte data"}, {1, "Thumb instruction or halfword data"},
               {3, "ARM instruction or word data"}});
        field("Data Value Comparison Control", 5, 2,
              {{0, "no data value comparison"}, {1, "only if data value matches"},
               {3, "only if data value does not match"}});
        if (version > 3) {
            field("Exact Match Bit", 7, 1);
            Values contexts = {{0, "ignore context ID comparators"}};
            // Value c selects context ID comparator c and 0 selects none, so the names start at 1.
            for (uint32_t c = 1; c <= 3; ++c)
                contexts.push_back({c, QString("only if context ID comparator value %1 matches").arg(c)});
            field("Context ID Comparator Control", 8, 2, contexts);
        }
        if (version > 7)
            field("Security Level Control", 10, 2,
                  {{0, "security level ignored"}, {1, "only if in non-secure state"},
                   {2, "only if in secure state"}});
        entry(32 + n, numbered("ETMACTR", n + 1));
    }
    // Data comparators take every second index and number. With two of them, n is 0 and 2, giving
    // ETMDCVR1 at 48 and ETMDCVR3 at 50, with masks at 64 and 66.
    for (int n = 0; n < 2 * etm.dataComparatorCount(); n += 2) {
        entry(48 + n, numbered("ETMDCVR", n + 1));
        entry(64 + n, numbered("ETMDCMR", n + 1));
    }
}

// Lists the counters, sequencer, external outputs and context ID comparators. Each kind has a
// block of consecutive indices, one per unit, so a count of zero simply adds nothing.
void ETMRegisterView::counterAndSequencerRegisters()
{
    const int counters = etm.counterCount();
    const bool reduced = etm.hasReducedCounter();
    for (int c = 0; c < counters; ++c) {
        field("Initial Count", 0, 16);
        entry(80 + c, numbered("ETMCNTRLDVR", c + 1));
    }
    // A reduced first counter has its reload value and nothing else.
    const int full = reduced ? 1 : 0;
    // Starting at full skips the first counter if it is reduced but keeps the numbering. With
    // three counters, the first reduced, reload values are at 80 to 82, while enable events are at
    // 85 and 86, named ETMCNTENR2 and ETMCNTENR3.
    for (int c = full; c < counters; ++c) {
        eventFields();
        entry(84 + c, numbered("ETMCNTENR", c + 1));
        eventFields();
        entry(88 + c, numbered("ETMCNTRLDEVR", c + 1));
    }
    for (int c = full; c < counters; ++c) {
        field("Current Counter Value", 0, 16);
        entry(92 + c, numbered("ETMCNTVR", c + 1));
    }
    if (etm.hasSequencer()) {
        // The order matters: position i is register 96 + i, so ETMSQ13EVR, though a transition
        // from state 1, comes last at 101.
        const char *names[] = {"ETMSQ12EVR", "ETMSQ21EVR", "ETMSQ23EVR",
                               "ETMSQ31EVR", "ETMSQ32EVR", "ETMSQ13EVR"};
        for (int i = 0; i < 6; ++i) {
            eventFields();
            entry(96 + i, names[i]);
        }
        // The stored value is one less than the state number: 0 reads as "state 1".
        field("Current Sequencer State", 0, 2, {{0, "state 1"}, {1, "state 2"}, {2, "state 3"}});
        entry(103, "ETMSQR");
    }
    for (int o = 0; o < etm.externalOutputCount(); ++o) {
        eventFields();
        entry(104 + o, numbered("ETMEXTOUTEVR", o + 1));
    }
    const int contexts = etm.contextIDComparatorCount();
    for (int c = 0; c < contexts; ++c)
        entry(108 + c, numbered("ETMCIDCVR", c + 1));
    // One mask register serves all the comparators, so it is listed once, and only if there is a
    // comparator. Three comparators use 108 to 110, just below it.
    if (contexts > 0)
        entry(111, "ETMCIDCMR");
}

// Lists the synchronization, identification, extended configuration, timestamp and power
// registers. Most depend on the version alone, so the bounds decide what an older unit shows;
// below version 4 only the virtualization check could add anything.
void ETMRegisterView::identificationRegisters()
{
    if (version > 3) {
        field("Synchronization Frequency", 0, 12);
        // The frequency is shown as read-only if the unit has it fixed.
        entry(120, "ETMSYNCFR", etm.hasFixedSyncFrequency());
        field("Implementation Revision", 0, 4);
        field("ETM Architecture Minor Version Number", 4, 4);
        field("ETM Architecture Major Version Number", 8, 4);
        field("Core Family", 12, 4);
        field("Load PC First", 16, 1);
        field("Thumb-2 Supported", 18, 1);
        field("TrustZone Supported", 19, 1);
        field("Implements Alternative Branch Packet Encoding", 20, 1);
        field("Implementor Code", 24, 8);
        entry(121, "ETMIDR", true);
    }
    if (version > 6) {
        field("Number Of Extended External Input Selectors", 0, 3);
        field("Size Of Extended External Input Bus", 3, 8);
        field("All Registers Are Readable", 11, 1);
        field("Data Address Comparison Not Supported", 12, 1);
        field("Number Of Instrumentation Resources", 13, 3);
        field("Number Of EmbeddedICE Watchpoint Units", 16, 4);
        field("Trace Start/Stop Block Uses EmbeddedICE Inputs", 20, 1);
        field("EmbeddedICE Behaviour Control Register Implemented", 21, 1);
        field("Timestamping Implemented", 22, 1);
        field("Virtualization Extensions Implemented", 26, 1);
        field("Reduced function counter", 27, 1);
        field("Timestamp encoding", 28, 1);
        field("Timestamp size", 29, 1);
        entry(122, "ETMCCER", true);
        field("First Extended External Input Selector", 0, 8);
        field("Second Extended External Input Selector", 8, 8);
        field("Third Extended External Input Selector", 16, 8);
        field("Fourth Extended External Input Selector", 24, 8);
        entry(123, "ETMEXTINSELR", true);
    }
    const int watchpoints = etm.watchpointUnitCount();
    if (version > 9) {
        // Start bits fill the lower half and stop bits the upper half, one for each watchpoint
        // unit.
        numberedBits("Start EmbeddedICE watchpoint", watchpoints, 0);
        numberedBits("Stop EmbeddedICE watchpoint", watchpoints, 16);
        entry(124, "ETMTESSEICR");
        // Checked inside the version test, so the behaviour control register needs both the
        // version and the feature.
        if (etm.hasEmbeddedICEBehaviourControl()) {
            numberedBits("EmbeddedICE watchpoint", watchpoints, 0);
            entry(125, "ETMEIBCR");
        }
    }
    if (version > 10) {
        eventFields();
        entry(126, "ETMTSEVR");
        entry(127, "ETMAUXCR");
    }
    if (version > 7) {
        field("Trace ID", 0, 8);
        entry(128, "ETMTRACEIDR");
    }
    // Depends on the reported feature, not on a version bound.
    if (etm.hasVirtualization())
        entry(144, "ETMVMIDCVR");
    if (version > 10)
        entry(130, "ETMIDR2", true);
    if (version > 7) {
        entry(192, "ETMOSLAR");
        entry(193, "ETMOSLSR", true);
        entry(194, "ETMOSSRR", true);
        field("Sticky Register State", 0, 1);
        field("ETM powered up", 1, 1);
        entry(197, "ETMPDSR", true);
        entry(196, "ETMPDCR", true);
    }
}

// Runs the builders and hands the list over. Call it once per object: a second call would add the
// resource names again, and the entries have been moved out.
DebuggerRegisterList ETMRegisterView::build()
{
    // Must run before the others, since eventFields copies the resource table as it stands at that
    // moment.
    buildResources();
    controlRegister();
    configurationRegisters();
    filterRegisters();
    comparatorRegisters();
    counterAndSequencerRegisters();
    identificationRegisters();
    // A member is not moved implicitly on return, and entries held by unique_ptr cannot be copied.
    return std::move(entries);
}
