// The debug and trace units of CortexMSVDFile: halting debug, DWT, FPB or the ARMv6-M breakpoint
// unit, ITM and TPIU, as the core number selects them.
#include "CortexMSVDFile.h"

#include <utility>
#include <vector>

namespace {
using Values = std::vector<std::pair<const char *, const char *>>;

// One bit field of a debug register, lsb counted from bit 0. When values is empty the field is
// written without enumerated meanings.
struct DebugField
{
    const char *name;
    int lsb;
    int width;
    Values values = {};
};

// Names for the 4-bit FUNCTION field of cores 0, 3, 4 and 7. Several meanings depend on EMITRANGE,
// which is bit 5 of the same register, so one text spells out both cases. The table is built on
// the first call and shared afterwards.
const Values &armv7Functions()
{
    static const Values values = {
        {"0x00", "Disabled"},
        {"0x01", "EMITRANGE=0 Data trace PC value packet, EMITRANGE=1 Data trace address packet"},
        {"0x02", "EMITRANGE=0 Data trace data value packet, EMITRANGE=1  Data trace address and data value packet"},
        {"0x03", "EMITRANGE=0 Data trace PC value and data value packet, EMITRANGE=1 Data trace address and data value packet"},
        {"0x04", "Watchpoint on PC match"},
        {"0x05", "Watchpoint on read"},
        {"0x06", "Watchpoint on write"},
        {"0x07", "Watchpoint on read or write"},
        {"0x08", "ETM trigger on PC match"},
        {"0x09", "ETM trigger on read"},
        {"0x0A", "ETM trigger on write"},
        {"0x0B", "ETM trigger on read or write"},
        {"0x0C", "EMITRANGE=0 Data trace data value packet on read, EMITRANGE=1 Data trace address packet on read"},
        {"0x0D", "EMITRANGE=0 Data trace data value packet on write, EMITRANGE=1 Data trace address packet on write"},
        {"0x0E", "EMITRANGE=0 Data trace PC value and data value packet on read, EMITRANGE=1 Data trace address and data value on read"},
        {"0x0F", "EMITRANGE=0 Data trace PC value and data value packet on write, EMITRANGE=1 Data trace address and data value on write"},
    };
    return values;
}

// Names for the same 4-bit field on cores 23 and 33, where the codes mean something else: 0x5 is a
// data address write here but a read watchpoint in the other table. 0xF has no entry and so gets
// no name.
const Values &armv8Functions()
{
    static const Values values = {
        {"0x0", "Disabled"},           {"0x1", "Cycle Counter"},
        {"0x2", "Instruction Address"}, {"0x3", "Instruction Address Limit"},
        {"0x4", "Data Address"},        {"0x5", "Data Address, writes"},
        {"0x6", "Data Address, reads"}, {"0x7", "Data Address Limit"},
        {"0x8", "Data Value"},          {"0x9", "Data Value, writes"},
        {"0xA", "Data Value, reads"},   {"0xB", "Linked Data Value"},
        {"0xC", "Data Address With Value"}, {"0xD", "Data Address With Value, writes"},
        {"0xE", "Data Address With Value, reads"},
    };
    return values;
}

// Names for the 5-bit ID field, which tells what a comparator can match. Codes outside the table
// stay unnamed.
const Values &comparatorIds()
{
    static const Values values = {
        {"0x8", "Data Address and Data Address With Value"},
        {"0x9", "Cycle Counter Data Address, and Data Address With Value"},
        {"0xA", "Instruction Address, Data Address and Data Address With Value"},
        {"0xB", "Cycle Counter, Instruction Address, Data Address and Data Address With Value"},
        {"0x18", "Data Address, Data Address Limit and Data Address With Value"},
        {"0x1A", "Instruction Address, Instruction Address Limit, Data Address, Data Address Limit and Data Address With Value"},
        {"0x1C", "Data Address, Data Address Limit, Data Value, Linked Data Value and Data Address With Value"},
        {"0x1E", "Instruction Address, Instruction Address Limit, Data Address, Data Address Limit, Data Value, Linked Data Value and Data Address With Value"},
    };
    return values;
}

// Writes the registers of one group; computed addresses are lower-case, fixed ones as the manuals print them.
class DebugGroupWriter
{
public:
    // Constructing a writer adds its group under the root at once, so a group exists even before a
    // register is added, and a writer that is never constructed leaves no group behind.
    DebugGroupWriter(MemoryMap &map, const char *name, const char *start, const char *description)
        : map(map), group(map.addRegisterGroup(map.root, start, QString(), name, description))
    {
    }

    // Builds three levels: the register, its bit fields below it, and one Enum element per named
    // value below its field. Start is passed on as text, so its letter case reaches the tree
    // unchanged.
    void add(const QString &name, const QString &start, const QString &description,
             const std::vector<DebugField> &fields = {})
    {
        MemoryMapElement *reg = map.addRegister(group, start, QString(), QString(), name, description);
        for (const DebugField &field : fields) {
            MemoryMapElement *bitField =
                map.addBitField(reg, QString::number(field.lsb), QString::number(field.width), field.name, QString());
            // The pair's first part is the number as text and takes the start position; the second
            // part is its meaning.
            for (const auto &value : field.values)
                map.addElement(bitField, "Enum", value.first, QString(), QString(), value.second, QString());
        }
    }

    // QString::number yields lower-case digits without padding, so 0xE000101C becomes
    // "0xe000101c". The addresses passed here begin with 0xE and so come out with eight digits.
    static QString computed(uint32_t address) { return "0x" + QString::number(address, 16); }

private:
    MemoryMap &map;
    MemoryMapElement *group;
};
}

// Writes the Debug group first: halting control, DWT, then the breakpoint unit. Core 0 stops
// there, while other cores go on to a second group for ITM and TPIU. Register starts are full
// addresses rather than offsets, since DFSR, the DWT and the breakpoint units lie below the Debug
// group's own start.
void CortexMSVDFile::addDebugRegisters(int core)
{
    const bool v6 = core == 0;
    // Cores 0 and 23 get two comparators, the other listed cores four. An unlisted number gets
    // none, so the comparator loops below do not run for it, although the control registers are
    // still written.
    const int comparators = (core == 0 || core == 23) ? 2 : (core == 3 || core == 4 || core == 7 || core == 33 || core == 55 || core == 85) ? 4 : 0;
    // Derived from the comparator count, not from the core: 2 gives 4 breakpoints, 4 gives 8 and 0
    // gives 0. Core 23 therefore gets 4 and core 33 gets 8. Changing a core's comparator count
    // changes its breakpoint registers too.
    const int breakpoints = comparators == 2 ? 4 : comparators == 4 ? 8 : 0;
    // Gives an empty list when the condition fails, so a conditional part simply vanishes when
    // join strings the parts together.
    auto when = [](bool condition, std::vector<DebugField> fields) { return condition ? fields : std::vector<DebugField>(); };
    // Keeps the parts in the order given. The callers write them by rising bit number, so a new
    // conditional part belongs at its place by lsb.
    auto join = [](std::initializer_list<std::vector<DebugField>> parts) {
        std::vector<DebugField> all;
        for (const auto &part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };

    DebugGroupWriter debug(*this, "Debug", "0xE000EDF0", "Debug Registers");
    // Bit 24 carries one of two names: DWTENA on core 0 and TRCENA elsewhere. The conditions on
    // the two parts are opposites, so the bit is never written twice.
    debug.add("DEMCR", "0xE000EDFC", "Debug Exception and Monitor Control Register",
              join({{{"VC_CORERESET", 0, 1}},
                    when(!v6, {{"VC_MMERR", 4, 1}, {"VC_NOCPERR", 5, 1}, {"VC_CHKERR", 6, 1}, {"VC_STATERR", 7, 1},
                               {"VC_BUSERR", 8, 1}, {"VC_INTERR", 9, 1}}),
                    {{"VC_HARDERR", 10, 1}},
                    when(!v6, {{"MON_EN", 16, 1}, {"MON_PEND", 17, 1}, {"MON_STEP", 18, 1}, {"MON_REQ", 19, 1},
                               {"TRCENA", 24, 1}}),
                    when(v6, {{"DWTENA", 24, 1}})}));
    debug.add("DFSR", "0xE000ED30", "Debug Fault Status Register",
              {{"HALTED", 0, 1}, {"BKPT", 1, 1}, {"DWTTRAP", 2, 1}, {"VCATCH", 3, 1}, {"EXTERNAL", 4, 1}});
    debug.add("DHCSR", "0xE000EDF0", "Debug Halting Control and Status Register",
              join({{{"C_DEBUGEN", 0, 1}, {"C_HALT", 1, 1}, {"C_STEP", 2, 1}, {"C_MASKINTS", 3, 1}},
                    when(!v6, {{"C_SNAPSTALL", 5, 1}}),
                    {{"S_REGRDY", 16, 1}, {"S_HALT", 17, 1}, {"S_SLEEP", 18, 1}, {"S_LOCKUP", 19, 1},
                     {"S_RETIRE_ST", 24, 1}, {"S_RESET_ST", 25, 1}}}));
    // On core 0 the conditional part is empty and NUMCOMP in bits 28 to 31 is all that remains.
    debug.add("DWT_CTRL", "0xE0001000", "DWT Control Register",
              join({when(!v6, {{"CYCCNTENA", 0, 1}, {"POSTPRESET", 1, 4}, {"POSTINIT", 5, 4}, {"CYCTAP", 9, 1},
                               {"SYNCTAP", 10, 2}, {"PCSAMPLENA", 12, 1}, {"EXCTRCENA", 16, 1}, {"CPIEVTENA", 17, 1},
                               {"EXCEVTENA", 18, 1}, {"SLEEPEVTENA", 19, 1}, {"LSUEVTENA", 20, 1},
                               {"FOLDEVTENA", 21, 1}, {"CYCEVTENA", 22, 1}, {"NOPRFCNT", 24, 1}, {"NOCYCCNT", 25, 1},
                               {"NOEXTTRIG", 26, 1}, {"NOTRCPKT", 27, 1}}),
                    {{"NUMCOMP", 28, 4}}}));
    if (!v6) {
        static const char *const counters[][2] = {{"DWT_CYCNT", "Cycle Count Register"},
                                                  {"DWT_CPICNT", "CPI Count Register"},
                                                  {"DWT_EXCCNT", "Exception Overhead Count Register"},
                                                  {"DWT_SLEEPCNT", "Sleep Count Register"},
                                                  {"DWT_LSUCNT", "LSU Count Registers"},
                                                  {"DWT_FOLDCNT", "Folded-instruction Count Register"}};
        // The counters are consecutive words, so the table's order sets the addresses: DWT_CYCNT
        // at 0xE0001004 up to DWT_FOLDCNT at 0xE0001018. The bound must match the number of rows.
        for (uint32_t k = 0; k < 6; ++k)
            debug.add(counters[k][0], DebugGroupWriter::computed(0xE0001004 + 4 * k), counters[k][1]);
    }
    // Outside the condition above, so core 0 gets it too; its address is the word after the last
    // counter.
    debug.add("DWT_PCSR", DebugGroupWriter::computed(0xE000101C), "Program Counter Sample Register");
    // The two forms differ in which registers follow DWT_COMP and in the function codes. A core in
    // neither form gets the DWT_COMP registers alone.
    const bool armv7Form = core == 0 || core == 3 || core == 4 || core == 7;
    const bool armv8Form = core == 23 || core == 33;
    for (int n = 0; n < comparators; ++n) {
        // Comparators are 16 bytes apart: number 2 starts at 0xE0001040. Within that block
        // DWT_COMP is at 0, DWT_MASK at 4, DWT_FUNCTION at 8 and DWT_VMASK at 12.
        const uint32_t b = 0xE0001020 + 16 * uint32_t(n);
        const QString number = QString::number(n);
        debug.add("DWT_COMP" + number, DebugGroupWriter::computed(b), "DWT Comparator Register " + number);
        if (armv7Form) {
            debug.add("DWT_MASK" + number, DebugGroupWriter::computed(b + 4), "DWT Comparator Mask Register " + number);
            // Core 0 gets just FUNCTION and MATCHED. The other cores of this form add the trace
            // and data value fields, and CYCMATCH appears on comparator 0 alone.
            debug.add("DWT_FUNCTION" + number, DebugGroupWriter::computed(b + 8),
                      "DWT Comparator Function Register " + number,
                      join({{{"FUNCTION", 0, 4, armv7Functions()}},
                            when(!v6, {{"EMITRANGE", 5, 1}}),
                            when(!v6 && n == 0, {{"CYCMATCH", 7, 1}}),
                            when(!v6, {{"DATAVMATCH", 8, 1}, {"LNK1ENA", 9, 1}, {"DATAVSIZE", 10, 2},
                                       {"DATAVADDR0", 12, 4}, {"DATAVADDR1", 16, 4}}),
                            {{"MATCHED", 24, 1}}}));
        } else if (armv8Form) {
            // DATAVSIZE and MATCHED sit at the same bits as in the other form, but ACTION takes
            // bits 4 and 5, so the field lists cannot be shared. ID fills the top five bits, 27 to
            // 31.
            debug.add("DWT_FUNCTION" + number, DebugGroupWriter::computed(b + 8),
                      "DWT Comparator Function Register " + number,
                      {{"FUNCTION", 0, 4, armv8Functions()},
                       {"ACTION", 4, 2,
                        {{"0x0", "Trigger only"},
                         {"0x1", "Debug event"},
                         {"0x2", "Data Trace Match packet/Data Trace Data Value packet"},
                         {"0x3", "Data Trace Data Address packet/Data Trace PC Value packet/Data Trace PC Value and Data Trace Data Value packets"}}},
                       {"DATAVSIZE", 10, 2, {{"0x0", "1 byte"}, {"0x1", "2 bytes"}, {"0x2", "4 bytes"}}},
                       {"MATCHED", 24, 1},
                       {"ID", 27, 5, comparatorIds()}});
            // The mask follows the function register in this form, so comparator 1 has it at
            // 0xE000103C.
            debug.add("DWT_VMASK" + number, DebugGroupWriter::computed(b + 12),
                      "DWT Comparator Value Mask Register " + number);
        }
    }
    // Core 0 has the smaller breakpoint unit at the address where the others have the flash patch
    // unit. Returning from here also keeps the Trace group from being created.
    if (v6) {
        debug.add("BP_CTRL", "0xE0002000", "Breakpoint Control Register",
                  {{"ENABLE", 0, 1}, {"KEY", 1, 1}, {"NUM_CODE", 4, 4}});
        // The four comparators start 8 bytes past BP_CTRL and end at 0xE0002014.
        for (int i = 0; i < breakpoints; ++i)
            debug.add("BP_COMP" + QString::number(i), DebugGroupWriter::computed(0xE0002008 + 4 * uint32_t(i)),
                      "Breakpoint Comparator Register " + QString::number(i));
        return;
    }
    // The code comparator count is split over two fields. A count of 18 reads as 2 in bits 4 to 7
    // and 1 in bits 12 to 14, because 1 * 16 + 2 = 18.
    debug.add("FP_CTRL", "0xE0002000", "Flash Patch Control Register",
              {{"ENABLE", 0, 1}, {"KEY", 1, 1}, {"NUM_CODE[3:0]", 4, 4}, {"NUM_LIT", 8, 4}, {"NUM_CODE[4:6]", 12, 3},
               {"REV", 28, 4}});
    debug.add("FP_REMAP", "0xE0002004", "Flash Patch Remap Register");
    // Eight comparators run from 0xE0002008 to 0xE0002024; with four, the last is at 0xE0002014.
    for (int i = 0; i < breakpoints; ++i)
        debug.add("FP_COMP" + QString::number(i), DebugGroupWriter::computed(0xE0002008 + 4 * uint32_t(i)),
                  "Flash Patch Comparator Register " + QString::number(i));

    DebugGroupWriter trace(*this, "Trace", "0xE0000000", "Trace Registers");
    // One word per stimulus port, so port 31 is at 0xE000007C.
    for (uint32_t i = 0; i < 32; ++i)
        trace.add("ITM_STIM" + QString::number(i), DebugGroupWriter::computed(0xE0000000 + 4 * i),
                  "Stimulus Port Register " + QString::number(i));
    // The named values are decimal texts here, unlike the hex ones of the DWT fields. Each
    // TSPrescale step multiplies the divisor by 4, so 3 means 64.
    trace.add("ITM_TCR", DebugGroupWriter::computed(0xE0000E80), "Trace Control Register",
              {{"ITMENA", 0, 1},
               {"TSENA", 1, 1},
               {"SYNCENA", 2, 1},
               {"TXENA", 3, 1},
               {"SWOENA", 4, 1},
               {"TSPrescale", 8, 2, {{"0", "No prescaling"}, {"1", "Divide by 4"}, {"2", "Divide by 16"}, {"3", "Divide by 64"}}},
               {"GTSFREQ", 10, 2,
                {{"0", "Disable"}, {"1", "Every 128 cycles"}, {"2", "Every 8192 cycles"}, {"3", "When possible"}}},
               {"TraceBusID", 16, 7},
               {"BUSY", 23, 1}});
    trace.add("ITM_TER0", DebugGroupWriter::computed(0xE0000E00), "Trace Enable Register 0");
    trace.add("ITM_TPR", "0xE0000E40", "Trace Priviledge Register");
    // These starts are literal text and skip computed, which would turn 0xE00400F0 into lower
    // case.
    static const char *const tpiu[][3] = {
        {"TPIU_SSPPR", "0xE0040000", "Supported Parallel Port Sizes Register"},
        {"TPIU_CSPSR", "0xE0040004", "Current Parallel Port Size Register"},
        {"TPIU_ACPR", "0xE0040010", "Asynchronous Clock Prescaler Register"},
        {"TPIU_SPPR", "0xE00400F0", "Selected Pin Protocol Register"},
        {"TPIU_FFSR", "0xE0040300", "Formatter and Flush Status Register"},
        {"TPIU_FFCR", "0xE0040304", "Formatter and Flush Control Register"},
        {"TPIU_FSCR", "0xE0040308", "Formatter Synchronization Counter Register"},
    };
    for (const auto &reg : tpiu)
        trace.add(reg[0], reg[1], reg[2]);
}
