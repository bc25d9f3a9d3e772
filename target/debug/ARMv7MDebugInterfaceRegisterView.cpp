// The "Debug" register view of the M-profile layer: the DWT, FPB and debug control registers,
// with their bit fields, as the registers window shows them.
#include "ARMv7MDebugInterface.h"

#include "RegisterViewFields.h"

namespace {

using namespace RegisterViewFields;

// Field layout for coreKind 1, where only FUNCTION values 4 to 7 have names. Each entry gives a
// first and last bit. The table is a local static, built on the first call, so the reference stays
// valid and later calls share it.
const Fields &v6MFunction()
{
    static const Fields f = fields({{"FUNCTION", 0, 2,
                                     values({{4, "Watchpoint on PC match"}, {5, "Watchpoint on read"},
                                             {6, "Watchpoint on write"}, {7, "Watchpoint on read or write"}})},
                                    bit("MATCHED", 24)});
    return f;
}

// Field layout for coreKind 11 to 14, where MATCH and ACTION take the place of the single FUNCTION
// code. The names for ID list what a comparator is able to match, while MATCH shows what it is set
// to match now.
const Fields &v8MFunction()
{
    static const Fields f = fields({
        {"MATCH", 0, 3,
         values({{0, "Disabled"}, {1, "Cycle Counter"}, {2, "Instruction Address"}, {3, "Instruction Address Limit"},
                 {4, "Data Address"}, {5, "Data Address Write"}, {6, "Data Address Read"}, {7, "Data Address Limit"},
                 {8, "Data Value"}, {9, "Data Value Write"}, {10, "Data Value Read"}, {11, "Linked Data Value"},
                 {12, "Data Address With Value"}})},
        {"ACTION", 4, 5, values({{0, "Trigger Only"}, {1, "Debug Event"}, {2, "Data Trace"}, {3, "Data Trace Data Value"}})},
        {"DATAVSIZE", 10, 11},
        bit("MATCHED", 24),
        {"ID", 27, 31,
         values({{8, "Data Address, and Data Address With Value"},
                 {9, "Cycle Counter, Data Address, and Data Address With Value"},
                 {10, "Instruction Address, Data Address, and Data Address With Value"},
                 {11, "Cycle Counter, Instruction Address, Data Address, and Data Address With Value"},
                 {24, "Data Address, Data Address Limit, and Data Address With Value"},
                 {26, "Instruction Address, Instruction Address Limit, Data Address, Data Address Limit, and Data "
                      "Address With Value"},
                 {28, "Data Address, Data Address Limit, Data Value, Linked Data Value, and Data Address With Value"},
                 {30, "Instruction Address, Instruction Address Limit, Data Address, Data Address Limit, Data Value, "
                      "Linked Data Value, and Data Address With Value"}})},
    });
    return f;
}

// Field layout for the remaining cores. EMITRANGE changes the meaning of FUNCTION, so the two bit
// ranges are joined into one field with one name table.
const Fields &v7MFunction()
{
    static const Fields f = [] {
        // FUNCTION (bits 3:0) and EMITRANGE (bit 5) read as one value, EMITRANGE above FUNCTION.
        DebuggerRegisterField combined;
        // The second range sits directly above the four bits of the first. A register value of
        // 0x22 has FUNCTION 2 and EMITRANGE 1, which reads as 2 + 16 = 18 and picks the entry for
        // data and address offset.
        combined.name = "FUNCTION+EMITRANGE";
        combined.start = 0;
        combined.size = 4;
        combined.start2 = 5;
        combined.size2 = 1;
        // Keys n and n + 16 are the same FUNCTION without and with EMITRANGE. The watchpoint and
        // ETM trigger codes 4 to 11 are named only with EMITRANGE clear.
        combined.enums = values({
            {0, "Disabled"}, {1, "EMITRANGE=0, sample and emit PC through ITM"},
            {17, "EMITRANGE=1, emit address offset through ITM"},
            {2, "EMITRANGE=0, emit data value through ITM on read and write"},
            {18, "EMITRANGE=1, emit data and address offset through ITM on read or write"},
            {3, "EMITRANGE=0, sample PC and data value through ITM on read or write"},
            {19, "EMITRANGE=1, emit address offset and data value through ITM on read or write"},
            {4, "Watchpoint on PC match"}, {5, "Watchpoint on read"}, {6, "Watchpoint on write"},
            {7, "Watchpoint on read or write"}, {8, "ETM trigger on PC match"}, {9, "ETM trigger on read"},
            {10, "ETM trigger on write"}, {11, "ETM trigger on read or write"},
            {12, "EMITRANGE=0, sample data for read transfers"}, {28, "EMITRANGE=1, sample Daddr[15:0] for read transfers"},
            {13, "EMITRANGE=0, sample data for write transfers"}, {29, "EMITRANGE=1, sample Daddr[15:0] for write transfers"},
            {14, "EMITRANGE=0, sample PC + data for read transfers"},
            {30, "EMITRANGE=1, sample Daddr[15:0] + data for read transfers"},
            {15, "EMITRANGE=0, sample PC + data for write transfers"},
            {31, "EMITRANGE=1, sample Daddr[15:0] + data for write transfers"},
        });
        // The combined field is filled in member by member because the brace form used for the
        // others gives just one bit range; those are appended after it.
        Fields out{combined};
        for (const DebuggerRegisterField &f :
             fields({bit("CYCMATCH", 7), bit("DATAVMATCH", 8), bit("LNK1ENA", 9), {"DATAVSIZE", 10, 11},
                     {"DATAVADDR0", 12, 15}, {"DATAVADDR1", 16, 19}}))
            out.push_back(f);
        return out;
    }();
    return f;
}

} // namespace

// Fills debugRegisters for this core. coreKind must already be set, as it picks the layouts, and
// the target is read during the build because DWT_CTRL and FP_CTRL tell how many comparators to
// list.
void ARMv7MDebugInterface::buildRegisterView()
{
    DebuggerRegisterList &view = debugRegisters;
    // Every register added here is four bytes wide. Without further arguments it has no bit fields
    // and can be written from the view.
    auto add = [&](uint32_t address, const QString &name, const Fields &f = {}, int access = DebuggerRegister::ReadWrite) {
        addDebuggerRegister(view, address, name, access, 4, f, true, 0);
    };
    // Decides the DWT_FUNCTION layout, the DWT_VMASK registers, and which of the two DHCSR and
    // DEMCR variants below is used.
    const bool v8M = coreKind >= 11 && coreKind <= 14;
    add(DWT_CTRL, "DWT_CTRL",
        fields({bit("CYCCNTENA", 0), {"POSTPRESET", 1, 4}, {"POSTINIT", 5, 8}, bit("CYCTAP", 9), {"SYNCTAP", 10, 11},
                bit("PCSAMPLENA", 12), bit("EXCTRCENA", 16), bit("CPIEVTENA", 17), bit("EXCEVTENA", 18),
                bit("SLEEPEVTENA", 19), bit("LSUEVTENA", 20), bit("FOLDEVTENA", 21), bit("CYCEVTENA", 22),
                bit("NOPRFCNT", 24), bit("NOCYCCNT", 25), bit("NOEXTTRIG", 26), bit("NOTRCPKT", 27),
                {"NUMCOMP", 28, 31}}));
    const std::pair<uint32_t, const char *> counters[] = {
        {0xE0001004, "DWT_CYCNT"},    {0xE0001008, "DWT_CPICNT"}, {0xE000100C, "DWT_EXCCNT"}, {0xE0001010, "DWT_SLEEPCNT"},
        {0xE0001014, "DWT_LSUCNT"},   {0xE0001018, "DWT_FOLDCNT"}, {0xE000101C, "DWT_PCSR"},
    };
    for (const auto &[address, name] : counters)
        add(address, name);
    // NUMCOMP is the top four bits, so the shift needs no mask: 0x40000001 gives 4 comparators.
    // With 0 the loop adds nothing.
    const uint32_t comparators = peekWord(DWT_CTRL) >> 28;
    const Fields &function = coreKind == 1 ? v6MFunction() : v8M ? v8MFunction() : v7MFunction();
    for (uint32_t n = 0; n < comparators; ++n) {
        // Comparators lie 16 bytes apart. Number 2 has its base at 0xE0001040 and its function
        // register at 0xE0001048.
        const uint32_t base = 0xE0001020 + 16 * n;
        add(base, QString("DWT_COMP%1").arg(n));
        // Only kinds 1 to 3 get a mask register at offset 4; for the v8-M kinds offset 12 is
        // listed instead.
        if (coreKind >= 1 && coreKind <= 3)
            add(base + 4, QString("DWT_MASK%1").arg(n));
        add(base + 8, QString("DWT_FUNCTION%1").arg(n), function);
        if (v8M)
            add(base + 12, QString("DWT_VMASK%1").arg(n));
    }
    // NUM_CODE is split in the register, with REV, NUM_LIT and other bits around it, so its two
    // parts are shown as separate fields.
    add(FP_CTRL, "FP_CTRL",
        fields({bit("ENABLE", 0), bit("KEY", 1), {"NUM_CODE[3:0]", 4, 7}, {"NUM_LIT", 8, 11}, {"NUM_CODE[6:4]", 12, 14},
                {"REV", 28, 31}}));
    add(0xE0002004, "FP_REMAP", fields({{"REMAP", 5, 26}, bit("RMPSPT", 29)}));
    const uint32_t fpCtrl = peekWord(FP_CTRL);
    // Only FPB revision 0 keeps a replace code in the top two bits; later revisions use them for
    // the address, so the value is left whole. In revision 0, 0x48000101 shows COMP+ENABLE
    // 0x08000101 and REPLACE 1, the lower halfword.
    const Fields comparatorFields = fpCtrl >> 28 ? Fields{} : fields({{"COMP+ENABLE", 0, 28}, {"REPLACE", 30, 31}});
    // The shift binds before the mask: 0x260 gives 6 code comparators, FP_COMP0 to FP_COMP5. The
    // literal count in bits 8 to 11 does not add to the loop.
    for (uint32_t n = 0; n < (fpCtrl >> 4 & 0xF); ++n)
        add(0xE0002008 + 4 * n, QString("FP_COMP%1").arg(n), comparatorFields);
    // Cores outside the v8-M kinds end here, so DAUTHCTRL and ID_DFR0 are never listed for them.
    // DHCSR is read-only because a write needs a key in the upper half, where a read returns
    // status, and would also change the halt and step controls.
    if (!v8M) {
        add(DHCSR, "DHCSR",
            fields({bit("C_DEBUGEN", 0), bit("C_HALT", 1), bit("C_STEP", 2), bit("C_MASKINTS", 3), bit("C_SNAPSTALL", 5),
                    bit("S_REGRDY", 16), bit("S_HALT", 17), bit("S_SLEEP", 18), bit("S_LOCKUP", 19),
                    bit("S_RETIRE_ST", 24), bit("S_RESET_ST", 25)}),
            DebuggerRegister::ReadOnly);
        add(DEMCR, "DEMCR",
            fields({bit("VC_CORERESET", 0), bit("VC_MMERR", 4), bit("VC_NOCPERR", 5), bit("VC_CHKERR", 6),
                    bit("VC_STATERR", 7), bit("VC_BUSERR", 8), bit("VC_INTERR", 9), bit("VC_HARDERR", 10),
                    bit("MON_EN", 16), bit("MON_PEND", 17), bit("MON_STEP", 18), bit("MON_REQ", 19), bit("TRCENA", 24)}));
        return;
    }
    // Same register as above with the v8-M additions: C_PMOV, the S_SDE to S_FPD status bits at 20
    // to 23, and S_RSTART_ST.
    add(DHCSR, "DHCSR",
        fields({bit("C_DEBUGEN", 0), bit("C_HALT", 1), bit("C_STEP", 2), bit("C_MASKINTS", 3), bit("C_SNAPSTALL", 5),
                bit("C_PMOV", 6), bit("S_REGRDY", 16), bit("S_HALT", 17), bit("S_SLEEP", 18), bit("S_LOCKUP", 19),
                bit("S_SDE", 20), bit("S_NSUIDE", 21), bit("S_SUIDE", 22), bit("S_FPD", 23), bit("S_RETIRE_ST", 24),
                bit("S_RESET_ST", 25), bit("S_RSTART_ST", 26)}),
        DebuggerRegister::ReadOnly);
    // Adds VC_SFERR, SDME, UMON_EN and MONPRKEY to the fields used for the other cores.
    add(DEMCR, "DEMCR",
        fields({bit("VC_CORERESET", 0), bit("VC_MMERR", 4), bit("VC_NOCPERR", 5), bit("VC_CHKERR", 6),
                bit("VC_STATERR", 7), bit("VC_BUSERR", 8), bit("VC_INTERR", 9), bit("VC_HARDERR", 10),
                bit("VC_SFERR", 11), bit("MON_EN", 16), bit("MON_PEND", 17), bit("MON_STEP", 18), bit("MON_REQ", 19),
                bit("SDME", 20), bit("UMON_EN", 21), bit("MONPRKEY", 23), bit("TRCENA", 24)}));
    add(0xE000EE04, "DAUTHCTRL",
        fields({bit("SPIDENSEL", 0), bit("INTSPIDEN", 1), bit("SPNIDENSEL", 2), bit("INTSPNIDEN", 3), bit("FSDMA", 8),
                bit("UIDAPEN", 9), bit("UIDEN", 10)}));
    add(0xE000ED48, "ID_DFR0", fields({{"MProfDbg", 20, 23}, {"UDE", 28, 31}}));
}
