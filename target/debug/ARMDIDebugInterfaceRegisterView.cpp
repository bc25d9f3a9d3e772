// The "Debug" register view of the ARM7/ARM9 layer: the EmbeddedICE control, status and vector
// catch registers and the six registers of each watchpoint unit.
#include "ARMDIDebugInterface.h"

#include "RegisterViewFields.h"

using namespace RegisterViewFields;

// The list is cleared first, so building the view again replaces the entries rather than doubling
// them.
void ARMDIDebugInterface::buildRegisterView()
{
    DebuggerRegisterList &view = debugRegisters;
    view.clear();
    // Every entry is 4 bytes wide; a register without fields or an access argument is a plain
    // read-write word.
    auto add = [&](uint32_t number, const QString &name, const Fields &f = {}, int access = DebuggerRegister::ReadWrite) {
        addDebuggerRegister(view, number, name, access, 4, f, false, 0);
    };
    add(DebugControl, "Debug Control",
        fields({bit("DBGACK", 0), bit("DBGRQ", 1), bit("INTDIS", 2), bit("Monitor Mode Enable", 4),
                bit("EmbeddedICE Disable", 5)}));
    add(DebugStatus, "Debug Status",
        fields({bit("DBGACK", 0), bit("DBGRQ", 1), bit("IFEN", 2), bit("TRANS[1]", 3), bit("TBIT", 4)}),
        DebuggerRegister::ReadOnly);
    add(VectorCatchControl, "Vector Catch Control");
    // Both Control Value registers share this layout. A value of 0x109 shows Write set, Size as
    // Byte, Prot[0] as Data Access and ENABLE set.
    const Fields control = fields({bit("Write", 0), {"Size", 1, 2, values({{0, "Byte"}, {1, "Halfword"}, {2, "Word"}})},
                                   {"Prot[0]", 3, 3, values({{0, "Instruction Fetch"}, {1, "Data Access"}})},
                                   {"Prot[1]", 4, 4, values({{0, "User Mode"}, {1, "Non-User Mode"}})},
                                   bit("DBGEXT", 5), bit("CHAIN", 6), bit("RANGE", 7), bit("ENABLE", 8)});
    // The order has to follow the unit value indices, because the same index picks the name here
    // and the register's offset within its unit below.
    static const char *const names[UnitValueCount] = {" Address Value", " Address Mask", " Data Value",
                                                      " Data Mask",     " Control Value", " Control Mask"};
    // The position in the unit is added to the unit's first register number, so a unit's six
    // registers must be numbered consecutively. Just the Control Value entry gets fields.
    for (uint32_t unit = 0; unit < 2; ++unit) {
        const QString group = QString("Watchpoint %1").arg(unit);
        for (int which = 0; which < UnitValueCount; ++which)
            add((unit ? Watchpoint1 : Watchpoint0) + uint32_t(which), group + names[which],
                which == ControlValue ? control : Fields{});
    }
}
