// The low-level debug functions of the "TargetInterface" script object that hardware targets and
// their debug interfaces offer: one table, from which each debug layer defines the members it
// implements.
#include "target/core/TargetInterface.h"
#include "target/core/TargetScriptFunction.h"

#include <QByteArray>

namespace {

// Adjacent literals are joined with nothing in between, so each piece except the last ends in a
// space. A new piece needs the same, or two words run together in the displayed help.
const char beginDebugAccessHelp[] =
    "<b>TargetInterface.beginDebugAccess()</b> puts the target into debug state if it is not already in order to "
    "carry out a number of debug operations. The idea behind beginDebugAccess and endDebugAccess is to minimize the "
    "number of times the target enters and exits debug state when carrying out a number of debug operations. Target "
    "interface functions that require the target to be in debug state (such as peek and poke) also use "
    "beginDebugAccess and endDebugAccess to get the target into the correct state. A nesting count is maintained, "
    "incremented by beginDebugAccess and decremented by endDebugAccess. The initial processor state is recorded on "
    "the first nested call to beginDebugAccess and this state is restored when the final endDebugAccess is called "
    "causing the count to return to it initial state.";

// Builds one entry by joining literals, so both arguments must be string literals and not
// variables. The text may consist of several adjacent pieces, and commas inside the quotes do not
// split the arguments. With "max_ap_num" and N as the call, the entry reads
// setDebugInterfaceProperty("max_ap_num", N) followed by its description.
#define PROPERTY_HELP(call, text) "<b>TargetInterface.setDebugInterfaceProperty</b>(" call ") " text
// A single script function sets all these properties, so its help is one string with an entry for
// each property name. The line breaks stand between the entries and not inside the macro: a
// property added at the end needs a break after the entry that is last now.
const char setDebugInterfacePropertyHelp[] =
    PROPERTY_HELP("\"reset_debug_interface_enabled\", bool", "turn on/off the reset of the debug interface.") "<br/>"
    PROPERTY_HELP("\"has_etm\", bool", "set the ARM7/ARM9 property to enable use of the ETM.") "<br/>"
    PROPERTY_HELP("\"reset_delay\", N", "set the XScale reset delay property to N.") "<br/>"
    PROPERTY_HELP("\"post_reset_delay\", N", "set the XScale post reset delay property to N.") "<br/>"
    PROPERTY_HELP("\"post_reset_cycles\", N", "set the XScale post reset cycles property to N.") "<br/>"
    PROPERTY_HELP("\"post_ldic_cycles\", N", "set the XScale ldic cycles property to N.") "<br/>"
    PROPERTY_HELP("\"sync_exception_vectors\", bool", "turn on/off the XScale sync exception vectors property.") "<br/>"
    PROPERTY_HELP("\"peek_flash_workaround\", bool",
                  "turn on/off the ARMv6M/ARMv7M peek flash memory workaround debug property.") "<br/>"
    PROPERTY_HELP("\"adiv5_fast_delay_cycles\", N",
                  "set the ADIv5 fast delay cycles property to N (FTDI2232 target interfaces only).") "<br/>"
    PROPERTY_HELP("\"use_adiv5_AHB\", N, [start, size]",
                  "set the ARMv7A/ARMv7R debug property to turn on/off usage of the ADIv5 AHB MEM-AP for 1+2+4 data "
                  "sized accesses on the optional address range specified by start and size.") "<br/>"
    PROPERTY_HELP("\"use_adiv5_APB\", start, size",
                  "set the ARMv7M debug property to turn on usage of the ADIv5 APB MEM-AP for word sized data "
                  "accesses in the address range specified by start and size.") "<br/>"
    PROPERTY_HELP("\"set_adiv5_AHB_ap_num\", N, [clearCSWbits, setCSWbits]",
                  "specify the ADIv5 AHB AP number to use and optional CSW bits to clear and set.") "<br/>"
    PROPERTY_HELP("\"set_adiv5_APB_ap_num\", N", "specify the ADIv5 APB AP number to use.") "<br/>"
    PROPERTY_HELP("\"max_ap_num\", N", "set the ADIv5 debug property to limit the number of AP's to detect to N.")
    "<br/>"
    PROPERTY_HELP("\"TARGETSEL\", N",
                  "set the ADIv5 debug property TARGETSEL to select the target N in a multi-drop system.") "<br/>"
    PROPERTY_HELP("\"component_base\", N",
                  "set the ADIv5 debug property that specifies the base address N of the CoreSight debug component.");
#undef PROPERTY_HELP

// A row holds the id, the script name, the argument count and the help text. The ids run from 50
// to 72 without a gap, and registerARM7JTAGScriptFunctions relies on these two ends. Id 58 has two
// rows, so resetDebugInterface and trst are two names registered under the same id. The id is also
// handed to registerScriptFunction, so it is more than a position in the table: renumbering a row
// changes what is registered, and may change its qualified name as well.
const TargetScriptFunction family[] = {
    {50, "setICEBreakerBreakpoint", 7, "<b>TargetInterface.setICEBreakerBreakpoint(n, address, addressMask, data, dataMask, control, controlMask)</b> sets the ARM7/ARM9 watchpoint n registers."},
    {51, "setICEBreakerRegister", 2, "<b>TargetInterface.setICEBreakerRegister(r, value)</b> set the value of the ARM7/ARM9/ARM11/CortexA/CortexR debug register r."},
    {52, "getICEBreakerRegister", 1, "<b>TargetInterface.getICEBreakerRegister(r)</b> returns the value of the ARM7/ARM9/ARM11/CortexA/CortexR debug register r."},
    {53, "waitForDebugState", 1, "<b>TargetInterface.waitForDebugState(timeout)</b> waits for the target to stop or the timeout in milliseconds."},
    {54, "setNSRST", 1, "<b>TargetInterface.setNSRST(v)</b> sets/clears the NSRST signal."},
    {55, "setNTRST", 1, "<b>TargetInterface.setNTRST(v)</b> sets/clears the NTRST signal."},
    {56, "beginDebugAccess", 0, beginDebugAccessHelp},
    {57, "endDebugAccess", 1, "<b>TargetInterface.endDebugAccess(alwaysRun)</b> restores the target run state recorded at the first nested call to beginDebugAccess. See beginDebugAccess for more information. If alwaysRun is non-zero the processor will exit debug state on the last nested call to endDebugAccess."},
    {58, "resetDebugInterface", 1, "<b>TargetInterface.resetDebugInterface()</b> resets the target interface (not the target)."},
    {58, "trst", 1, "<b>TargetInterface.trst()</b> resets the target interface (not the target)."},
    {59, "idcode", 0, "<b>TargetInterface.idcode()</b> returns the JTAG idcode of the target."},
    {60, "setDBGRQ", 1, "<b>TargetInterface.setDBGRQ(v)</b> sets/clears the DBGRQ bit of the ARM7/ARM9 debug control register."},
    {61, "runTestIdle", 0, "<b>TargetInterface.runTestIdle()</b> moves the target JTAG state machine into Run-Test/Idle state"},
    {62, "stopAndReset", 1, "<b>TargetInterface.stopAndReset(delay)</b> sets a breakpoint on any instruction execution, resets the target by cycling nSRST and waits for the breakpoint to be hit. delay is the number of milliseconds to hold the device in reset."},
    {63, "resetAndStop", 1, "<b>TargetInterface.resetAndStop(delay)</b> resets the target by cycling nSRST and then stops the target. delay is the number of milliseconds to hold the target in reset."},
    {64, "resetAndStopAtZero", 1, "<b>TargetInterface.resetAndStopAtZero(delay)</b> sets a breakpoint on the instruction at address zero execution, resets the target by cycling nSRST and waits for the breakpoint to be hit. delay is the number of milliseconds to hold the target in reset."},
    {65, "setMaximumJTAGFrequency", 1, "<b>TargetInterface.setMaximumJTAGFrequency(hz)</b> allows the maximum TCK frequency of the currently connected JTAG interface to be set dynamically. The speed setting will only apply for the current connection session, if you reconnect the setting will revert to the speed specfied by the target interface properties. Calls to this function will be ignored if adaptive clocking is being used."},
    {66, "setDebugInterfaceProperty", 2, setDebugInterfacePropertyHelp},
    {67, "executeMCR", 2, "<b>TargetInterface.executeMCR(opcode, value)</b> interprets/executes the opcode assuming it to be an MCR instruction that writes value to the specified coprocessor register."},
    {68, "executeMRC", 1, "<b>TargetInterface.executeMRC(opcode)</b> interprets/executes the opcode assuming it to be an MRC instruction and returns the value of the specified coprocessor register."},
    {69, "getDebugRegister", 1, "<b>TargetInterface.getDebugRegister(address)</b> returns the value of the ADIv5 debug register denoted by address. Address has the nibble sized access point number starting at bit 24 and the register number in the bottom byte."},
    {70, "setDebugRegister", 2, "<b>TargetInterface.setDebugRegister(address, value)</b> set the value of the ADIv5 debug register denoted by address. Address has the nibble sized access point number starting at bit 24 and the register number in the bottom byte."},
    {71, "peekDebugWord", 1, "<b>TargetInterface.peekDebugWord(address)</b> returns the value of the APB debug register denoted by address."},
    {72, "pokeDebugWord", 2, "<b>TargetInterface.pokeDebugWord(address, value)</b> set the value of the APB debug register denoted by address."},
};

// The functions from 69 on belong to the plain script object, the older ones to the ARM7 one.
const char *qualifierOf(int id)
{
    // The boundary lies between executeMRC, 68, and getDebugRegister, 69. Id 68 gives
    // "ARM7JTAGTargetInterface.prototype.executeMRC" and id 70 gives
    // "TargetInterface.prototype.setDebugRegister". A row added with a higher id falls to the
    // plain object without a change here.
    return id >= 69 ? "TargetInterface.prototype." : "ARM7JTAGTargetInterface.prototype.";
}

} // namespace

// Defines on the object whatever the selector stands for, so that a debug layer can offer single
// functions instead of the whole range. For most selectors that is one function, for 58 it is two,
// and a selector without a row defines nothing and reports nothing. As an example of the crossing,
// selector 51 becomes id 52 and defines getICEBreakerRegister with one argument, while selector 52
// defines setICEBreakerRegister with two.
void TargetInterface::registerARM7JTAGScriptFunction(ESContext *context, ESObjectRecord *object, int selector)
{
    // Selectors 51 and 52 are crossed: each defines the other's function.
    const int id = selector == 51 ? 52 : selector == 52 ? 51 : selector;
    // The search goes on after a match because an id can have more than one row. Stopping at the
    // first would define resetDebugInterface for 58 and lose trst.
    for (const TargetScriptFunction &function : family) {
        if (function.id != id)
            continue;
        // The prefix is made a QByteArray first, since two plain character pointers cannot be
        // added. The joined name lives only until the end of this pass through the loop, unlike
        // the name and help text, which are literals and last as long as the program.
        const QByteArray qualified = QByteArray(qualifierOf(id)) + function.name;
        // The id passed on is the one from the row, not the selector: for selector 51 it is 52.
        // The function thus keeps its own number however it was selected.
        registerScriptFunction(context, object, function.name, qualified.constData(), function.argumentCount, 0,
                               function.id, function.help);
    }
}

// For a layer that implements the whole family: 23 selectors define 24 functions, because 58
// brings two.
void TargetInterface::registerARM7JTAGScriptFunctions(ESContext *context, ESObjectRecord *object)
{
    // The bounds are the first and last id in the table, so a row with id 73 would stay undefined
    // until the upper one is raised. The crossing of 51 and 52 does no harm here, as both are
    // visited: each function is still defined once, only the getter comes before the setter.
    for (int selector = 50; selector <= 72; ++selector)
        registerARM7JTAGScriptFunction(context, object, selector);
}
