// The implementation and system control blocks of CortexMSVDFile: the System Control Space
// registers of the ARMv6-M, ARMv7-M and ARMv8-M cores and the auxiliary registers of each processor.
#include "CoreGroupWriter.h"
#include "CortexMSVDFile.h"

namespace {
// Selects the lazy-preservation flags, MLSPERR in MMFSR and LSPERR in BFSR. Those registers
// themselves use the wider kCoresButV6, so a Cortex-M3 shows both registers but not these bits.
constexpr unsigned kGreaterThan3 = kCoreM4 | kCoreM7 | kCoresV8 | kCoreOtherHigh;
// Used for the cache and branch prediction enables in CCR and also for PRI_12 in SHPR3, so a core
// added here gains both.
constexpr unsigned kCachedCores = kCoreM7 | kCoreM33 | kCoreM55;
// Takes the whole kCoresV8 mask where kCachedCores names only Cortex-M33 and Cortex-M55. It covers
// the identification registers CLIDR, CTR, CCSIDR and CSSLER, which are thus chosen apart from the
// cache enables in CCR.
constexpr unsigned kCacheIdCores = kCoreM7 | kCoresV8;
// Takes the place of a width in the SHPR fields, because the real width is known only once addSCB
// receives prioBits. The number before it is then a byte of the register and not a bit: in SHPR1
// handler 7 has 3, the top byte, and handler 4 has 0, the lowest.
constexpr int P = CoreGroupWriter::kPriorityField;

// Lists the fields of ACTLR for all processors at once and lets the masks pick. The same bit can
// mean different things: bit 14 is DISBTACALLOC on the Cortex-M7 and EVENTBUSEN on the Cortex-M55,
// and DISDI is five bits wide on the first and two on the second. Entries that share a bit must
// therefore have masks that do not overlap, or one core would show two fields in the same place.
std::vector<CoreField> auxiliaryControlFields()
{
    const unsigned m3 = kCoresM3Layout, m4 = kCoreM4, m7 = kCoreM7, m23 = kCoreM23, m33 = kCoreM33, m55 = kCoreM55;
    return {
        {"EXTEXCLALL", 29, 1, "Allow external exclusive accesses", m23 | m33},
        {"DISCRITAXIRUW", 27, 1, "Disable critical AXI read-under-write", m55},
        {"DISDYNADD", 26, 1, "Disable dynamic read allocate mode", m7},
        {"DISISSCH1", 21, 5, "Disable the dual issue of instruction classes on channel 1", m7},
        {"DISDI", 16, 5, "Disable dual issue", m7},
        {"DISDI", 16, 2, "Disable dual issue", m55},
        {"DISCRITAXIRUR", 15, 1, "Disable critical AXI read-under-read", m7 | m55},
        {"DISBTACALLOC", 14, 1, "Disable branch target address cache allocation", m7},
        {"EVENTBUSEN", 14, 1, "Enable the event bus", m55},
        {"DISBTACREAD", 13, 1, "Disable branch target address cache read", m7},
        {"EVENTBUSEN_S", 13, 1, "Enable the event bus, Secure only", m55},
        {"DISITMATBFLUSH", 12, 1, "Disable ITM and DWT ATB flush", m7 | m33 | m55},
        {"DISRAMODE", 11, 1, "Disable dynamic read allocate mode for write-back write-allocate memory", m7},
        {"DISNWAMODE", 11, 1, "Disable no write-allocate mode", m55},
        {"FPEXCODIS", 10, 1, "Disable floating-point exception outputs", m7 | m33 | m55},
        {"DISOOFP", 9, 1, "Disable out-of-order floating-point instructions", m4 | m33},
        {"DISFPCA", 8, 1, "Disable automatic update of CONTROL.FPCA", m4},
        {"DISOLAP", 7, 1, "Disable loop buffer and prediction overlap", m55},
        {"DISOLAPS", 6, 1, "Disable loop buffer and prediction overlap, Secure only", m55},
        {"DISLOBR", 5, 1, "Disable low-overhead branch prediction", m55},
        {"DISLO", 4, 1, "Disable low-overhead loops", m55},
        {"DISLOLEP", 3, 1, "Disable loop end prediction", m55},
        {"DISFOLD", 2, 1, "Disable IT folding", m3 | m4 | m7 | m33 | m55},
        {"DISDEFWBUF", 1, 1, "Disable write buffer for default memory map accesses", m3 | m4},
        {"DISMCYCINT", 0, 1, "Disable interruption of multi-cycle instructions", m3 | m4 | m33},
    };
}

// Each coprocessor has a pair of bits in CPPWR: SUn at bit 2n and SUSn, the Secure-only one, at
// bit 2n + 1. Numbers 0 to 7 come from the loop, 10 and 11 are added by hand.
std::vector<CoreField> powerControlFields()
{
    // The index in this array is the bit number, so the order of the names is the register layout;
    // SUS3 at index 7 describes bit 7.
    static const char *const state[] = {"SU0", "SUS0", "SU1", "SUS1", "SU2", "SUS2", "SU3", "SUS3", "SU4", "SUS4",
                                        "SU5", "SUS5", "SU6", "SUS6", "SU7", "SUS7"};
    std::vector<CoreField> fields;
    // Even bits get the plain text and odd bits the Secure-only one, matching the alternation of
    // the names.
    for (int bit = 0; bit < 16; ++bit)
        fields.push_back({state[bit], bit, 1, bit % 2 ? "State unknown Secure only" : "State unknown"});
    // Follows the same rule, 2 * 10 = 20, after a gap: bits 16 to 19, which would belong to
    // numbers 8 and 9, get no field.
    fields.push_back({"SU10", 20, 1, "State unknown 10"});
    fields.push_back({"SUS10", 21, 1, "State unknown Secure only 10"});
    fields.push_back({"SU11", 22, 1, "State unknown 11"});
    fields.push_back({"SUS11", 23, 1, "State unknown Secure only 11"});
    return fields;
}

// Fills all 32 bits of CLIDR: seven cache types of 3 bits take 0 to 20, three levels of 3 bits
// take 21 to 29, and ICB takes the last two. Changing one width means moving every field above it.
std::vector<CoreField> cacheLevelFields()
{
    static const char *const types[] = {"Ctype1", "Ctype2", "Ctype3", "Ctype4", "Ctype5", "Ctype6", "Ctype7"};
    std::vector<CoreField> fields;
    // Ctype1 sits at bit 0 although its name counts from 1, so types[n] is cache level n + 1;
    // Ctype7 ends up at bits 18 to 20.
    for (int n = 0; n < 7; ++n)
        fields.push_back({types[n], 3 * n, 3, "Cache type"});
    fields.push_back({"LoUIS", 21, 3, "Level of unification inner shareable"});
    fields.push_back({"LoC", 24, 3, "Level of coherency"});
    fields.push_back({"LoUU", 27, 3, "Level of unification uniprocessor"});
    // The only field here with a mask of its own; the other cores that have CLIDR show nothing at
    // bits 30 and 31.
    fields.push_back({"ICB", 30, 2, "Inner cache boundary", kCoreM23 | kCoreM33});
    return fields;
}

// CPACR uses two bits per coprocessor at twice its number, so CP10 is at bit 20 and CP11 at bit
// 22. These two carry no mask and appear on each core that has the register.
std::vector<CoreField> coprocessorAccessFields()
{
    static const char *const names[] = {"CP0", "CP1", "CP2", "CP3", "CP4", "CP5", "CP6", "CP7"};
    std::vector<CoreField> fields = {{"CP11", 22, 2, "Access privileges for coprocessor 11"},
                                     {"CP10", 20, 2, "Access privileges for coprocessor 10"}};
    // Counts down so that the list goes on from the high bits to the low ones, CP7 at bit 14 to
    // CP0 at bit 0. The mask keeps these fields off the Cortex-M4 and Cortex-M55, where CPACR is
    // left with CP11 and CP10.
    for (int n = 7; n >= 0; --n)
        fields.push_back({names[n], 2 * n, 2, "Access privileges for a coprocessor", kCoreM7 | kCoreM33});
    return fields;
}

// NSACR spends one bit per coprocessor, so the bit is the number itself, unlike the doubled
// position in CPACR. Bits 8 and 9 stay without a field.
std::vector<CoreField> nonSecureAccessFields()
{
    static const char *const names[] = {"CP0", "CP1", "CP2", "CP3", "CP4", "CP5", "CP6", "CP7"};
    std::vector<CoreField> fields;
    for (int n = 0; n < 8; ++n)
        fields.push_back({names[n], n, 1, "Non-secure access to a coprocessor"});
    fields.push_back({"CP10", 10, 1, "Non-secure access to coprocessor 10"});
    fields.push_back({"CP11", 11, 1, "Non-secure access to coprocessor 11"});
    return fields;
}

// Produces the read-only identification registers, which have no field breakdown and exist on the
// cores of kCoresButV6. Addresses are counted and not listed, so the order of the table is what
// places each register.
std::vector<CoreRegister> featureRegisters()
{
    static const struct
    {
        const char *name;
        const char *description;
    } features[] = {
        {"ID_PFR0", "Processor Feature Register 0"},         {"ID_PFR1", "Processor Feature Register 1"},
        {"ID_DFR0", "Debug Feature Register 0"},             {"ID_AFR0", "Auxiliary Feature Register 0"},
        {"ID_MMFR0", "Memory Model Feature Register 0"},     {"ID_MMFR1", "Memory Model Feature Register 1"},
        {"ID_MMFR2", "Memory Model Feature Register 2"},     {"ID_MMFR3", "Memory Model Feature Register 3"},
        {"ID_ISAR0", "Instruction Set Attribute Register 0"}, {"ID_ISAR1", "Instruction Set Attribute Register 1"},
        {"ID_ISAR2", "Instruction Set Attribute Register 2"}, {"ID_ISAR3", "Instruction Set Attribute Register 3"},
        {"ID_ISAR4", "Instruction Set Attribute Register 4"}, {"ID_ISAR5", "Instruction Set Attribute Register 5"},
    };
    std::vector<CoreRegister> registers;
    // Address of the first table entry, right after AFSR at 0xE000ED3C.
    uint32_t address = 0xE000ED40;
    // One word per entry: the 14th, ID_ISAR5, gets 0xE000ED40 + 13 * 4 = 0xE000ED74, just below
    // CLIDR at 0xE000ED78. An entry inserted or removed in the middle would shift all that follow.
    for (const auto &feature : features) {
        registers.push_back({feature.name, address, feature.description, {}, kCoresButV6, "ReadOnly"});
        address += 4;
    }
    return registers;
}

// Describes the two instruction and two data error banks of the Cortex-M7. All four share one
// field list, so they differ only in name, address and description.
std::vector<CoreRegister> errorBankRegisters()
{
    // RAM location covers bits 2 to 15 and meets RAM bank at 16; bits 18 to 29 are left without a
    // field.
    const std::vector<CoreField> fields = {
        {"User-defined", 30, 2, "User-defined error flags"},
        {"Type of error", 17, 1, "Type of error: correctable or uncorrectable"},
        {"RAM bank", 16, 1, "RAM bank of the error"},
        {"RAM location", 2, 14, "RAM location of the error"},
        {"Locked", 1, 1, "Entry locked"},
        {"Valid", 0, 1, "Entry valid"},
    };
    std::vector<CoreRegister> registers;
    static const struct
    {
        const char *name;
        uint32_t address;
        const char *description;
    } banks[] = {{"IEBR0", 0xE000EFB0, "Instruction Error Bank Register 0"},
                 {"IEBR1", 0xE000EFB4, "Instruction Error Bank Register 1"},
                 {"DEBR0", 0xE000EFB8, "Data Error Bank Register 0"},
                 {"DEBR1", 0xE000EFBC, "Data Error Bank Register 1"}};
    for (const auto &bank : banks)
        registers.push_back({bank.name, bank.address, bank.description, fields, kCoreM7, nullptr, nullptr, kCoresAll});
    return registers;
}

// Assembles the SCB list for all cores in rising address order: a first table up to AFSR, the
// feature registers, a second table from CLIDR, then the error banks. Nothing is filtered here;
// each register and field carries the mask of the cores that have it, and the writer made in
// addSCB knows the core. A new register needs its mask and a place that keeps the order.
std::vector<CoreRegister> systemControlRegisters()
{
    // Short names for the masks that recur in the tables; not0 is kCoresButV6, a choice by
    // architecture and not by core number 0 alone.
    const unsigned all = kCoresAll, not0 = kCoresButV6, v8 = kCoresV8;
    // Shared by CM7_ITCMCR and CM7_DTCMCR, so a change shows in both.
    const std::vector<CoreField> tcmFields = {{"SZ", 3, 4, "TCM size"},
                                              {"RETEN", 2, 1, "Retry phase enable"},
                                              {"RMW", 1, 1, "Read-modify-write enable"},
                                              {"EN", 0, 1, "TCM enable"}};
    // The fault status word at 0xE000ED28 appears twice, once whole as CFSR and once as its parts.
    // MMFSR is the byte at 0xE000ED28, BFSR the byte at 0xE000ED29 and UFSR the half-word at
    // 0xE000ED2A; the strings "1", "1" and "2" are their sizes in bytes and add up to the word.
    // Field positions in the parts count from the part's own start: DIVBYZERO is bit 9 of UFSR and
    // so bit 25 of CFSR. Without the sizes the parts would be taken for full words that overlap.
    std::vector<CoreRegister> registers = {
        {"REVIDR", 0xE000ECFC, "Revision ID Register", {}, kCoreM55},
        {"CPUID", 0xE000ED00, "CPUID Base Register",
         {{"IMPLEMENTER", 24, 8, "Implementer code"},
          {"VARIANT", 20, 4, "Variant number"},
          {"PARTNO", 4, 12, "Part number of the processor"},
          {"REVISION", 0, 4, "Revision number"}},
         all, "ReadOnly"},
        {"ICSR", 0xE000ED04, "Interrupt Control and State Register",
         {{"NMIPENDSET", 31, 1, "NMI set-pending bit"},
          {"PENDSVSET", 28, 1, "PendSV set-pending bit"},
          {"PENDSVCLR", 27, 1, "PendSV clear-pending bit"},
          {"PENDSTSET", 26, 1, "SysTick exception set-pending bit"},
          {"PENDSTCLR", 25, 1, "SysTick exception clear-pending bit"},
          {"STTNS", 24, 1, "SysTick targets Non-secure", v8},
          {"ISRPREEMPT", 23, 1, "Interrupt preempt: a pending exception will be serviced on exit from debug halt"},
          {"ISRPENDING", 22, 1, "Interrupt pending flag, excluding NMI and faults"},
          {"VECTPENDING", 12, 9, "Exception number of the highest priority pending enabled exception"},
          {"RETTOBASE", 11, 1, "No preempted active exceptions to execute", not0},
          {"VECTACTIVE", 0, 9, "Active exception number"}}},
        {"VTOR", 0xE000ED08, "Vector Table Offset Register", {{"TBLOFF", 7, 25, "Vector table base offset"}},
         all & ~kCoreM0},
        {"AIRCR", 0xE000ED0C, "Application Interrupt and Reset Control Register",
         {{"VECTKEY", 16, 16, "Register key: write 0x05FA, reads as 0xFA05"},
          {"ENDIANESS", 15, 1, "Data endianness bit"},
          {"PRIS", 14, 1, "Prioritize Secure exceptions", v8},
          {"BFHFNMINS", 13, 1, "BusFault, HardFault and NMI target Non-secure", v8},
          {"PRIGROUP", 8, 3, "Interrupt priority grouping field", not0},
          {"SYSRESETREQS", 3, 1, "System reset request Secure only", v8},
          {"SYSRESETREQ", 2, 1, "System reset request"},
          {"VECTCLRACTIVE", 1, 1, "Clear all active state information for fixed and configurable exceptions"},
          {"VECTRESET", 0, 1, "Local system reset", kCoresM3Layout | kCoreM4 | kCoreM7 | kCoreM55}}},
        {"SCR", 0xE000ED10, "System Control Register",
         {{"SEVONPEND", 4, 1, "Send event on pending bit"},
          {"SLEEPDEEPS", 3, 1, "Sleep deep Secure only", v8},
          {"SLEEPDEEP", 2, 1, "Deep sleep as the low power mode"},
          {"SLEEPONEXIT", 1, 1, "Sleep on exit when returning from Handler mode to Thread mode"}}},
        {"CCR", 0xE000ED14, "Configuration and Control Register",
         {{"TRD", 20, 1, "Thread reentrancy disabled", kCoreM55},
          {"LOB", 19, 1, "Loop and branch info cache enable", kCoreM55},
          {"BP", 18, 1, "Branch prediction enable", kCachedCores},
          {"IC", 17, 1, "Instruction cache enable", kCachedCores},
          {"DC", 16, 1, "Data cache enable", kCachedCores},
          {"STKOFHFNMIGN", 10, 1, "Ignore stack limit violations in HardFault and NMI handlers", kCoreM33 | kCoreM55},
          {"STKALIGN", 9, 1, "Stack alignment on exception entry"},
          {"BFHFNMIGN", 8, 1, "Ignore data bus faults in HardFault and NMI handlers", not0},
          {"DIV_0_TRP", 4, 1, "Trap on divide by 0", not0},
          {"UNALIGN_TRP", 3, 1, "Trap on unaligned accesses"},
          {"USERSETMPEND", 1, 1, "Unprivileged software may write the STIR", not0},
          {"NONBASETHRDENA", 0, 1, "Thread mode may be entered from any level", not0}}},
        {"SHPR1", 0xE000ED18, "System Handler Priority Register 1",
         {{"PRI_7(SecureFault)", 3, P, "Priority of system handler 7, SecureFault", v8},
          {"PRI_6(UsageFault)", 2, P, "Priority of system handler 6, UsageFault"},
          {"PRI_5(BusFault)", 1, P, "Priority of system handler 5, BusFault"},
          {"PRI_4(MemManage)", 0, P, "Priority of system handler 4, MemManage"}},
         not0},
        {"SHPR2", 0xE000ED1C, "System Handler Priority Register 2",
         {{"PRI_11(SVCall)", 3, P, "Priority of system handler 11, SVCall"}}},
        {"SHPR3", 0xE000ED20, "System Handler Priority Register 3",
         {{"PRI_15(SysTick)", 3, P, "Priority of system handler 15, SysTick"},
          {"PRI_14(PendSV)", 2, P, "Priority of system handler 14, PendSV"},
          {"PRI_12(DebugMonitor)", 0, P, "Priority of system handler 12, DebugMonitor", kCachedCores}}},
        {"SHCSR", 0xE000ED24, "System Handler Control and State Register",
         {{"HARDFAULTPENDED", 21, 1, "HardFault exception pended state", v8},
          {"SECUREFAULTPENDED", 20, 1, "SecureFault exception pended state", v8},
          {"SECUREFAULTEN", 19, 1, "SecureFault exception enable", v8},
          {"USGFAULTENA", 18, 1, "UsageFault enable", not0},
          {"BUSFAULTENA", 17, 1, "BusFault enable", not0},
          {"MEMFAULTENA", 16, 1, "MemManage enable", not0},
          {"SVCALLPENDED", 15, 1, "SVCall pending"},
          {"BUSFAULTPENDED", 14, 1, "BusFault exception pending", not0},
          {"MEMFAULTPENDED", 13, 1, "MemManage exception pending", not0},
          {"USGFAULTPENDED", 12, 1, "UsageFault exception pending", not0},
          {"SYSTICKACT", 11, 1, "SysTick exception active", not0},
          {"PENDSVACT", 10, 1, "PendSV exception active", not0},
          {"MONITORACT", 8, 1, "Debug monitor active", not0},
          {"SVCALLACT", 7, 1, "SVCall active", not0},
          {"NMIACT", 5, 1, "NMI exception active", v8},
          {"SECUREFAULTACT", 4, 1, "SecureFault exception active", v8},
          {"USGFAULTACT", 3, 1, "UsageFault exception active", not0},
          {"HARDFAULTACT", 2, 1, "HardFault exception active", v8},
          {"BUSFAULTACT", 1, 1, "BusFault exception active", not0},
          {"MEMFAULTACT", 0, 1, "MemManage exception active", not0}},
         all, nullptr, nullptr, kCoresV6},
        {"CFSR", 0xE000ED28, "Configurable Fault Status Register",
         {{"UFSR", 16, 16, "UsageFault Status Register"},
          {"BFSR", 8, 8, "BusFault Status Register"},
          {"MMFSR", 0, 8, "MemManage Fault Status Register"}},
         not0},
        {"MMFSR", 0xE000ED28, "MemManage Fault Status Register",
         {{"MMARVALID", 7, 1, "MemManage Fault Address Register valid flag"},
          {"MLSPERR", 5, 1, "MemManage fault during floating-point lazy state preservation", kGreaterThan3},
          {"MSTKERR", 4, 1, "MemManage fault on stacking for exception entry"},
          {"MUNSTKERR", 3, 1, "MemManage fault on unstacking for a return from exception"},
          {"DACCVIOL", 1, 1, "Data access violation flag"},
          {"IACCVIOL", 0, 1, "Instruction access violation flag"}},
         not0, nullptr, "1"},
        {"BFSR", 0xE000ED29, "BusFault Status Register",
         {{"BFARVALID", 7, 1, "BusFault Address Register valid flag"},
          {"LSPERR", 5, 1, "BusFault during floating-point lazy state preservation", kGreaterThan3},
          {"STKERR", 4, 1, "BusFault on stacking for exception entry"},
          {"UNSTKERR", 3, 1, "BusFault on unstacking for a return from exception"},
          {"IMPRECISERR", 2, 1, "Imprecise data bus error"},
          {"PRECISERR", 1, 1, "Precise data bus error"},
          {"IBUSERR", 0, 1, "Instruction bus error"}},
         not0, nullptr, "1"},
        {"UFSR", 0xE000ED2A, "UsageFault Status Register",
         {{"DIVBYZERO", 9, 1, "Divide by zero UsageFault"},
          {"UNALIGNED", 8, 1, "Unaligned access UsageFault"},
          {"STKOF", 4, 1, "Stack overflow UsageFault", kCoreM33 | kCoreM55},
          {"NOCP", 3, 1, "No coprocessor UsageFault"},
          {"INVPC", 2, 1, "Invalid PC load UsageFault"},
          {"INVSTATE", 1, 1, "Invalid state UsageFault"},
          {"UNDEFINSTR", 0, 1, "Undefined instruction UsageFault"}},
         not0, nullptr, "2"},
        {"HFSR", 0xE000ED2C, "HardFault Status Register",
         {{"DEBUGEVT", 31, 1, "HardFault on a debug event"},
          {"FORCED", 30, 1, "Forced HardFault"},
          {"VECTTBL", 1, 1, "BusFault on a vector table read"}},
         not0},
        {"DFSR", 0xE000ED30, "Debug Fault Status Register",
         {{"EXTERNAL", 4, 1, "External debug request"},
          {"VCATCH", 3, 1, "Vector catch"},
          {"DWTTRAP", 2, 1, "Data watchpoint and trace trap"},
          {"BKPT", 1, 1, "Breakpoint instruction"},
          {"HALTED", 0, 1, "Halt request debug event"}},
         all, nullptr, nullptr, kCoresV6},
        {"MMFAR", 0xE000ED34, "MemManage Fault Address Register", {{"ADDRESS", 0, 32, "Address of the MemManage fault"}},
         not0},
        {"BFAR", 0xE000ED38, "BusFault Address Register", {{"ADDRESS", 0, 32, "Address of the BusFault"}},
         not0},
        {"AFSR", 0xE000ED3C, "Auxiliary Fault Status Register",
         {{"IMPDEF", 0, 32, "Implementation defined fault status"}}, not0},
    };
    // Added between the two tables because the addresses 0xE000ED40 to 0xE000ED74 lie between AFSR
    // and CLIDR.
    for (CoreRegister &feature : featureRegisters())
        registers.push_back(feature);
    // Holds the registers above the feature block, many of them tied to a few processors: CPACR to
    // four cores, NSACR to Cortex-M33 and Cortex-M55, and the names beginning with CM7_ to
    // Cortex-M7. The fields of CCSIDR leave no gap, 3 + 10 + 15 bits and then four single flags up
    // to bit 31, so a wrong width there would show as an overlap.
    const std::vector<CoreRegister> later = {
        {"CLIDR", 0xE000ED78, "Cache Level ID Register", cacheLevelFields(), kCacheIdCores, "ReadOnly"},
        {"CTR", 0xE000ED7C, "Cache Type Register",
         {{"IminLine", 0, 4, "Smallest instruction cache line size"},
          {"DminLine", 16, 4, "Smallest data cache line size"},
          {"ERG", 20, 4, "Exclusives reservation granule"},
          {"CWG", 24, 4, "Cache writeback granule", kCoreM23 | kCoreM33}},
         kCacheIdCores, "ReadOnly"},
        {"CCSIDR", 0xE000ED80, "Cache Size ID Register",
         {{"LineSize", 0, 3, "Number of words in each cache line"},
          {"Associativity", 3, 10, "Associativity of the cache"},
          {"NumSets", 13, 15, "Number of sets in the cache"},
          {"WA", 28, 1, "Write-allocation support"},
          {"RA", 29, 1, "Read-allocation support"},
          {"WB", 30, 1, "Write-back support"},
          {"WT", 31, 1, "Write-through support"}},
         kCacheIdCores, "ReadOnly"},
        {"CSSLER", 0xE000ED84, "Cache Size Selection Register",
         {{"InD", 0, 1, "Instruction or data cache"}, {"Level", 1, 3, "Cache level"}}, kCacheIdCores},
        {"CPACR", 0xE000ED88, "Coprocessor Access Control Register", coprocessorAccessFields(),
         kCoreM4 | kCoreM7 | kCoreM33 | kCoreM55},
        {"NSACR", 0xE000ED8C, "Non-secure Access Control Register", nonSecureAccessFields(), kCoreM33 | kCoreM55,
         nullptr, nullptr, 0, nullptr, true},
        {"STIR", 0xE000EF00, "Software Triggered Interrupt Register",
         {{"INTID", 0, 9, "Interrupt ID of the interrupt to trigger"}}, not0, nullptr, nullptr, 0, "0xe000ef00"},
        {"CM7_ITCMCR", 0xE000EF90, "Instruction Tightly-Coupled Memory Control Register", tcmFields, kCoreM7, nullptr,
         nullptr, kCoresAll},
        {"CM7_DTCMCR", 0xE000EF94, "Data Tightly-Coupled Memory Control Register", tcmFields, kCoreM7, nullptr,
         nullptr, kCoresAll},
        {"CM7_AHBPCR", 0xE000EF98, "AHBP Control Register",
         {{"SZ", 1, 3, "AHBP size"}, {"EN", 0, 1, "AHBP enable"}}, kCoreM7, nullptr, nullptr, kCoresAll},
        {"CM7_CACR", 0xE000EF9C, "L1 Cache Control Register",
         {{"FORCEWT", 2, 1, "Force write-through"},
          {"ECCDIS", 1, 1, "Disable ECC in the instruction and data caches"},
          {"SIWT", 0, 1, "Shared cacheable-is-write-through"}},
         kCoreM7, nullptr, nullptr, kCoresAll},
        {"CM7_AHBSCR", 0xE000EFA0, "AHB Slave Control Register",
         {{"INITCOUNT", 11, 5, "Fairness counter initialisation value"},
          {"TPRI", 2, 9, "Threshold execution priority for AHBS traffic demotion"},
          {"CTL", 0, 2, "AHBS prioritisation control"}},
         kCoreM7, nullptr, nullptr, kCoresAll},
        {"CM7_ABFSR", 0xE000EFA8, "Auxiliary Bus Fault Status Register",
         {{"AXIMTYPE", 8, 2, "Type of AXIM fault"},
          {"EPPB", 4, 1, "Asynchronous fault on EPPB"},
          {"AXIM", 3, 1, "Asynchronous fault on AXIM"},
          {"AHBP", 2, 1, "Asynchronous fault on AHBP"},
          {"DTCM", 1, 1, "Asynchronous fault on DTCM"},
          {"ITCM", 0, 1, "Asynchronous fault on ITCM"}},
         kCoreM7, nullptr, nullptr, kCoresAll},
    };
    registers.insert(registers.end(), later.begin(), later.end());
    // The banks start at 0xE000EFB0, after CM7_ABFSR at 0xE000EFA8, and so close the list.
    for (CoreRegister &bank : errorBankRegisters())
        registers.push_back(bank);
    return registers;
}
}

// Writes up to two groups for one view: ICB, where the core has it, and SCB. The tables are the
// same for every core and for both views; core, Cortex-M0+ flag, priority width and view reach
// them only through the writer. A caller that wants both views calls this twice, as
// addMissingCorePeripherals does.
void CortexMSVDFile::addSCB(int core, int prioBits, bool nonSecure)
{
    // The Cortex-M0+ flag matters here, unlike for the FPU and MPU groups: VTOR is masked with all
    // cores but kCoreM0, and both processors have core number 0. The priority width is needed as
    // well, because SHPR1 to SHPR3 hold the only fields marked with P; the writers of the other
    // table-driven groups pass 0.
    CoreGroupWriter writer(*this, coreLayout(core, isCortexM0Plus), prioBits, nonSecure);
    // Core number 0 stands for Cortex-M0 and Cortex-M0+ alike, so neither gets an ICB group. CPPWR
    // is limited further, to Cortex-M33 and Cortex-M55, while the contents of ACTLR are sorted out
    // field by field.
    if (core != 0)
        writer.add(writer.group("ICB", 0xE000E000, "Implementation Control Block"),
                   {{"ICTR", 0xE000E004, "Interrupt Controller Type Register",
                     {{"INTLINESNUM", 0, 4, "Number of interrupt lines supported, in groups of 32"}}},
                    {"ACTLR", 0xE000E008, "Auxiliary Control Register", auxiliaryControlFields()},
                    {"CPPWR", 0xE000E00C, "Coprocessor Power Control Register", powerControlFields(),
                     kCoreM33 | kCoreM55}});
    // Runs for every core, outside the condition above. The register list is built anew on each
    // call, so nothing is kept between the secure and the non-secure view.
    writer.add(writer.group("SCB", 0xE000ED00, "System Control Block"), systemControlRegisters());
}
