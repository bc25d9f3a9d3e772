// The "Debug" register view of the ARM11 layer: the CP14 debug registers by number, with the
// fields of identification and of the breakpoint and watchpoint pairs.
#include "ARMv6DebugInterface.h"

#include "RegisterViewFields.h"

using namespace RegisterViewFields;

// Rebuilds the list from nothing, so that a repeated call leaves no duplicates, and gives each
// register its CP14 number as its key. DBGDIDR is read from the core here to find how many pairs
// to list, so the view does not depend on identify having run.
void ARMv6DebugInterface::buildRegisterView()
{
    DebuggerRegisterList &view = debugRegisters;
    view.clear();
    auto add = [&](uint32_t number, const QString &name, const Fields &f = {}, int access = DebuggerRegister::ReadWrite) {
        addDebuggerRegister(view, number, name, access, 4, f, false, 0);
    };
    add(DBGDIDR, "DBGDIDR",
        fields({{"Revision", 0, 3}, {"Variant", 4, 7}, {"Version", 16, 19}, {"CTX_CMPs", 20, 23}, {"BRPs", 24, 27},
                {"WRPs", 28, 31}}),
        DebuggerRegister::ReadOnly);
    add(DBGWFAR, "DBGWFAR");
    add(DBGVCR, "DBGVCR");
    const uint32_t id = rawRegister(DBGDIDR);
    const auto modes = values({{1, "Privileged"}, {2, "User"}, {3, "Any"}});
    const Fields breakpointControl = fields({bit("E", 0), {"PMC", 1, 2, modes}, {"BAS", 5, 8}, {"LBN", 16, 19},
                                             bit("BT", 20), {"Meaning", 21, 22}});
    // The bound is inclusive because the field holds the count less one: a BRPs value of 5 lists
    // pairs 0 to 5, numbers 64 to 69 and 80 to 85. A DBGDIDR that reads 0 still lists one pair of
    // each kind.
    for (uint32_t n = 0; n <= (id >> 24 & 0xF); ++n) {
        add(DBGBVR + n, QString("DBGBVR%1").arg(n));
        add(DBGBCR + n, QString("DBGBCR%1").arg(n), breakpointControl);
    }
    const Fields watchpointControl =
        fields({bit("E", 0), {"PAC", 1, 2, modes}, {"LSC", 3, 4, values({{1, "Load"}, {2, "Store"}, {3, "Load/Store"}})},
                {"BAS", 5, 8}, {"LBN", 16, 19}, bit("WT", 20)});
    for (uint32_t n = 0; n <= (id >> 28); ++n) {
        add(DBGWVR + n, QString("DBGWVR%1").arg(n));
        add(DBGWCR + n, QString("DBGWCR%1").arg(n), watchpointControl);
    }
}
