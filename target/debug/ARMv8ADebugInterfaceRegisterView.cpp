// The "Debug" register view of the ARMv8-A layer: the external debug registers by number, with the
// fields of the status, control and power registers and a pair per breakpoint and watchpoint.
#include "ARMv8ADebugInterface.h"

#include "RegisterViewFields.h"

using namespace RegisterViewFields;

// Rebuilds the list from scratch on each call: `add` appends one entry per register, in the order
// shown, with its number, name, fields and access. The one value read from the core here is
// EDDFRlo, which sizes the breakpoint and watchpoint groups, so the debug component must be
// reachable when this runs.
void ARMv8ADebugInterface::buildRegisterView()
{
    DebuggerRegisterList &view = debugRegisters;
    view.clear();
    // Entries are 4 bytes wide, read-write and without fields unless the call says otherwise, so a
    // register that must not be written needs `readOnly` passed explicitly, with `{}` in the place
    // of the fields.
    auto add = [&](uint32_t number, const QString &name, const Fields &f = {}, int access = DebuggerRegister::ReadWrite) {
        addDebuggerRegister(view, number, name, access, 4, f, false, 0);
    };
    const int readOnly = DebuggerRegister::ReadOnly, writeOnly = DebuggerRegister::WriteOnly;
    add(EDESR, "EDESR", fields({bit("OSUC", 0), bit("RC", 1), bit("SS", 2)}));
    add(EDECR, "EDECR", fields({bit("OSUCE", 0), bit("RCE", 1), bit("SSE", 2)}));
    add(EDWARlo, "EDWAR[31:0]", {}, readOnly);
    add(EDWARhi, "EDWAR[63:32]", {}, readOnly);
    // The bounds are first and last bit, both inclusive: STATUS from 0 to 5 becomes a field of
    // size 6. The STATUS codes have to agree with `HaltStatus`, and the HDE and TXfull positions
    // with the constants of the class.
    add(EDSCR, "EDSCR",
        fields({{"STATUS", 0, 5,
                 values({{0x02, "PE is in Non-debug state"}, {0x01, "PE is restarting"}, {0x07, "Breakpoint"},
                         {0x13, "External debug request"}, {0x1B, "Halting step, normal"},
                         {0x1F, "Halting step, exclusive"}, {0x23, "OS unlock catch"}, {0x27, "Reset catch"},
                         {0x2B, "Watchpoint"}, {0x2F, "HTL instruction"}, {0x33, "Software access to debug register"},
                         {0x37, "Exception catch"}, {0x3B, "Halting step, no syndrome"}})},
                bit("ERR", 6), bit("A", 7), {"EL", 8, 9}, {"RW", 10, 13}, bit("HDE", 14), bit("SDD", 16), bit("NS", 18),
                bit("SC2", 19), bit("MA", 20), bit("TDA", 21), {"INTdis", 22, 23}, bit("ITE", 24), bit("PipeAdv", 25),
                bit("TXU", 26), bit("RXO", 27), bit("ITO", 28), bit("TXfull", 29), bit("RXfull", 30), bit("TFO", 31)}));
    add(EDACR, "EDACR");
    add(EDECCR, "EDECCR",
        fields({bit("SEL0", 0), bit("SEL1", 1), bit("SEL2", 2), bit("SEL3", 3), bit("NSEL0", 4), bit("NSEL1", 5),
                bit("NSEL2", 6), bit("NSEL3", 7)}));
    // Reading EDPCSRlo takes the sample that the other three registers then report, so their
    // values belong to the latest read of the low word. The first element spells out its pair type
    // so that the list's type can be deduced.
    for (const auto &[number, name] : {std::pair<uint32_t, const char *>{EDPCSRlo, "EDPCSRlo"}, {EDCIDSR, "EDCIDSR"},
                                       {EDVIDSR, "EDVIDSR"}, {EDPCSRhi, "EDPCSRhi"}})
        add(number, name, {}, readOnly);
    add(OSLAR, "OSLAR_EL1", {}, writeOnly);
    add(EDPRCR, "EDPRCR");
    add(EDPRSR, "EDPRSR",
        fields({bit("PU", 0), bit("SPD", 1), bit("R", 2), bit("SR", 3), bit("HALTED", 4), bit("OSLK", 5), bit("DLK", 6),
                bit("EDAD", 7), bit("SDAD", 8), bit("EPMAD", 9), bit("SPMAD", 10), bit("SDR", 11)}));
    // Both count fields hold the number of pairs minus one, hence the `<=` in the loops. With
    // 0x10305106, bits 15:12 give 5 and bits 23:20 give 3, so six breakpoint and four watchpoint
    // pairs are listed. A value of 0 still lists one of each.
    const uint32_t dfr = debugRegister(EDDFRlo);
    for (uint32_t n = 0; n <= (dfr >> 12 & 0xF); ++n) {
        // Pairs lie four words apart: low value word, high value word, control. Breakpoint 5
        // therefore has the numbers 276, 277 and 278.
        add(DBGBVR + 4 * n, QString("DBGBVR%1_EL1[31:0]").arg(n));
        add(DBGBVR + 4 * n + 1, QString("DBGBVR%1_EL1[63:32]").arg(n));
        add(DBGBCR + 4 * n, QString("DBGBCR%1_EL1").arg(n));
    }
    for (uint32_t n = 0; n <= (dfr >> 20 & 0xF); ++n) {
        add(DBGWVR + 4 * n, QString("DBGWVR%1_EL1[31:0]").arg(n));
        add(DBGWVR + 4 * n + 1, QString("DBGWVR%1_EL1[63:32]").arg(n));
        add(DBGWCR + 4 * n, QString("DBGWCR%1_EL1").arg(n));
    }
    for (const auto &[number, name] :
         {std::pair<uint32_t, const char *>{MIDR, "MIDR_EL1"}, {EDPFRlo, "EDPFR[31:0]"}, {EDPFRhi, "EDPFR[63:32]"},
          {EDDFRlo, "EDDFR[31:0]"}, {EDDFRhi, "EDDFR[63:32]"}, {EDAA32PFRlo, "EDAA32PFR[31:0]"},
          {EDAA32PFRhi, "EDAA32PFR[63:32]"}})
        add(number, name, {}, readOnly);
    add(DBGCLAIMSET, "DBGCLAIMSET_EL1");
    add(DBGCLAIMCLR, "DBGCLAIMCLR_EL1");
    add(EDDEVAFF0, "EDDEVAFF0", {}, readOnly);
    add(EDDEVAFF1, "EDDEVAFF1", {}, readOnly);
    add(EDLAR, "EDLAR", {}, writeOnly);
    for (const auto &[number, name] :
         {std::pair<uint32_t, const char *>{EDLSR, "EDLSR"}, {DBGAUTHSTATUS, "DBGAUTHSTATUS_EL1"},
          {EDDEVARCH, "EDDEVARCH"}, {EDDEVID2, "EDDEVID2"}, {EDDEVID1, "EDDEVID1"}, {EDDEVID, "EDDEVID"},
          {EDDEVTYPE, "EDDEVTYPE"}})
        add(number, name, {}, readOnly);
}
