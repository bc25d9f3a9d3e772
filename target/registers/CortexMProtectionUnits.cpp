// The floating-point, memory protection and security attribution units of CortexMSVDFile.
#include "CoreGroupWriter.h"
#include "CortexMSVDFile.h"

// Describes the registers from 0xE000EF34 to 0xE000EF48 as one table handed to the writer. Whether
// the core has the unit is the caller's decision: addMissingCorePeripherals calls this only with
// fpuPresent set and no "FPU" group in the tree, once per view.
void CortexMSVDFile::addFPU(int core, bool nonSecure)
{
    // Limits entries to the Cortex-M33 and Cortex-M55 layouts, so a Cortex-M4 description leaves
    // out MVFR0 to MVFR2 and FPCCR bits such as TS and S. LTPSIZE carries the narrower kCoreM55
    // instead.
    const unsigned v8 = kCoreM33 | kCoreM55;
    // The priority width is 0 because no field here depends on it, and the Cortex-M0+ flag is
    // false because no mask in the table refers to that core.
    CoreGroupWriter writer(*this, coreLayout(core, false), 0, nonSecure);
    // The two numbers of a field are its lowest bit and its width: RMode {22, 2} covers bits 22
    // and 23, and ADDRESSS {3, 29} covers bits 3 to 31, since the address it holds is a multiple
    // of 8.
    writer.add(writer.group("FPU", 0xE000EF34, "Floating Point Unit"),
               {{"FPCCR", 0xE000EF34, "Floating-point Context Control Register",
                 {{"ASPEN", 31, 1, "Automatic state preservation enable"},
                  {"LSPEN", 30, 1, "Lazy state preservation enable"},
                  {"LSPENS", 29, 1, "Lazy state preservation enable Secure only", v8},
                  {"CLRONRET", 28, 1, "Clear on return", v8},
                  {"CLRONRETS", 27, 1, "Clear on return Secure only", v8},
                  {"TS", 26, 1, "Treat as Secure", v8},
                  {"UFRDY", 10, 1, "UsageFault ready", v8},
                  {"SPLIMVIOL", 9, 1, "Stack pointer limit violation", v8},
                  {"MONRDY", 8, 1, "DebugMonitor ready"},
                  {"SFRDY", 7, 1, "SecureFault ready", v8},
                  {"BFRDY", 6, 1, "BusFault ready"},
                  {"MMRDY", 5, 1, "MemManage ready"},
                  {"HFRDY", 4, 1, "HardFault ready"},
                  {"THREAD", 3, 1, "Thread Mode"},
                  {"S", 2, 1, "Security", v8},
                  {"USER", 1, 1, "User privilege"},
                  {"LSPACT", 0, 1, "Lazy state preservation active"}}},
                {"FPCAR", 0xE000EF38, "Floating-point Context Address Register",
                 {{"ADDRESSS", 3, 29,
                   "The location of the unpopulated floating-point register space allocated on an exception stack frame"}}},
                {"FPDSCR", 0xE000EF3C, "Floating-point Default Status Control Register",
                 {{"AHP", 26, 1, "Alternative half-precision control bit"},
                  {"DN", 25, 1, "Default NaN mode control bit"},
                  {"FZ", 24, 1, "Flush-to-zero mode control bit"},
                  {"RMode", 22, 2, "Rounding Mode control field"},
                  {"LTPSIZE", 16, 3, "Vector element size", kCoreM55}}},
                {"MVFR0", 0xE000EF40, "Media and VFP Feature Register 0",
                 {{"FPRound", 28, 4, "Floating-point rounding modes"},
                  {"FPSqrt", 20, 4, "Floating-point square root"},
                  {"FPDivide", 16, 4, "Floating-point divide"},
                  {"FPDP", 8, 4, "Floating-point double-precision"},
                  {"FPSP", 4, 4, "Floating-point single-precision"},
                  {"SIMDReg", 0, 4, "SIMD registers"}},
                 v8},
                {"MVFR1", 0xE000EF44, "Media and VFP Feature Register 1",
                 {{"FMAC", 28, 4, "Fused multiply accumulate"},
                  {"FPHP", 24, 4, "Floating-point half-precision conversion"},
                  {"FP16", 20, 4, "Floating-point half-precision data processing"},
                  {"MVE", 8, 4, "M-profile vector extension"},
                  {"FPDNaN", 4, 4, "Floating-point default NaN"},
                  {"FPFtZ", 0, 4, "Floating-point flush-to-zero"}},
                 v8},
                {"MVFR2", 0xE000EF48, "Media and VFP Feature Register 2", {{"FPMisc", 4, 4, "Floating-point miscellaneous"}},
                 v8}});
}

// Builds the group in one of two register layouts. They overlap in the address space: 0xE000ED9C
// is MPU_RBAR in both but with different fields, and 0xE000EDA0 is MPU_RLAR in one and MPU_RASR in
// the other, so only one set may reach the tree.
void CortexMSVDFile::addMPU(int core, bool nonSecure)
{
    // Every ARMv8-M core, the Cortex-M85 too, has the protection unit with limit registers and
    // attribute indirection; showing the ARMv7-M attribute register at 0xE000EDA0 would misname it.
    const bool armv8Unit = core == 23 || core == 33 || core == 55 || core == 85;
    // The masks are complements, which turns each layout-specific register on or off as a whole.
    // Core 33 gives v8 = kCoresAll and v7 = 0 and keeps MPU_RLAR and the MAIR pair; core 4 gives
    // v8 = 0 and v7 = kCoresAll and keeps MPU_RASR. A core number absent from the test above gets
    // the v7 set.
    const unsigned v8 = armv8Unit ? kCoresAll : 0u, v7 = kCoresAll & ~v8;
    // Used by both MPU_MAIR0 and MPU_MAIR1, so an edit here changes both registers.
    const std::vector<CoreField> attributes = {{"Attr3", 24, 8, "Attribute 3"},
                                               {"Attr2", 16, 8, "Attribute 2"},
                                               {"Attr1", 8, 8, "Attribute 1"},
                                               {"Attr0", 0, 8, "Attribute 0"}};
    CoreGroupWriter writer(*this, coreLayout(core, false), 0, nonSecure);
    // MPU_TYPE, MPU_CTRL and MPU_RNR are common to both layouts. Both MPU_RBAR variants keep a
    // 27-bit base from bit 5 and differ in the low five bits: SH, AP and XN in one, VALID and
    // REGION in the other.
    writer.add(
        writer.group("MPU", 0xE000ED90, "Memory Protection Unit"),
        {{"MPU_TYPE", 0xE000ED90, "MPU Type Register",
          {{"IREGION", 16, 8, "Number of supported MPU instruction regions"},
           {"DREGION", 8, 8, "Number of supported MPU data regions"},
           {"SEPARATE", 0, 1, "Support for unified or separate instruction and date memory maps"}},
          kCoresAll, "ReadOnly"},
         {"MPU_CTRL", 0xE000ED94, "MPU Control Register",
          {{"PRIVDEFENA", 2, 1, "Enables privileged software access to the default memory map"},
           {"HFNMIENA", 1, 1, "Enable the operation of MPU during hard fault, NMI, and FAULTMASK handlers"},
           {"ENABLE", 0, 1, "Enable MPU"}}},
         {"MPU_RNR", 0xE000ED98, "MPU Region Number Register",
          {{"REGION", 0, 8, "Indicates the MPU region referenced by the MPU_RBAR and MPU_RASR registers"}}},
         {"MPU_RBAR", 0xE000ED9C, "MPU Region Base Address Register",
          {{"BASE", 5, 27, "Base address"},
           {"SH", 3, 2, "Shareability"},
           {"AP", 1, 2, "Access permissions"},
           {"XN", 0, 1, "Execute never"}},
          v8},
         {"MPU_RLAR", 0xE000EDA0, "MPU Region Limit Address Register",
          {{"LIMIT", 5, 27, "Limit Address"}, {"AttrIndx", 1, 3, "Attribute index"}, {"EN", 0, 1, "Region enable bit"}},
          v8},
         {"MPU_MAIR0", 0xE000EDC0, "MPU Memory Attribution Indirect Register 0", attributes, v8},
         {"MPU_MAIR1", 0xE000EDC4, "MPU Memory Attribution Indirect Register 1", attributes, v8},
         {"MPU_RBAR", 0xE000ED9C, "MPU Region Base Address Register",
          {{"ADDR", 5, 27, "Region base address field"},
           {"VALID", 4, 1, "MPU Region Number valid bit"},
           {"REGION", 0, 4, "MPU region field"}},
          v7},
         {"MPU_RASR", 0xE000EDA0, "MPU Region Attribute and Size Register",
          {{"XN", 28, 1, "Instruction access disable bit"},
           {"AP", 24, 3, "Access permission field"},
           {"TEX", 19, 3, "Memory access attribute"},
           {"S", 18, 1, "Shareable bit"},
           {"C", 17, 1, "Memory access attribute"},
           {"B", 16, 1, "Memory access attribute"},
           {"SRD", 8, 8, "Subregion disable bits"},
           {"SIZE", 1, 5, "MPU protection region size"},
           {"ENABLE", 0, 1, "Region enable bit"}},
          v7}});
}

// Adds the attribution unit together with the fault registers SFSR and SFAR that follow it at
// 0xE000EDE4. It takes neither core nor view: addMissingCorePeripherals calls it once, when the
// security extension is asked for and the MPU group is being added.
void CortexMSVDFile::addSAU()
{
    // No entry below is limited to certain cores, hence the full mask; the unit is written only
    // under its secure addresses, hence the false.
    CoreGroupWriter writer(*this, kCoresAll, 0, false);
    // Region bounds start at bit 5, a step of 32 bytes, which leaves the low bits of SAU_RLAR free
    // for NSC and ENABLE.
    writer.add(writer.group("SAU", 0xE000EDD0, "Security Attribution Unit"),
               {{"SAU_CTRL", 0xE000EDD0, "SAU Control Register",
                 {{"ALLNS", 1, 1, "All Non-secure"}, {"ENABLE", 0, 1, "SAU enable bit"}}},
                {"SAU_TYPE", 0xE000EDD4, "SAU Type Register", {{"SREGION", 0, 8, "SAU regions"}}},
                {"SAU_RNR", 0xE000EDD8, "SAU Region Number Register", {{"REGION", 0, 8, "Region number"}}},
                {"SAU_RBAR", 0xE000EDDC, "SAU Region Base Address Register", {{"BADDR", 5, 27, "Base address"}}},
                {"SAU_RLAR", 0xE000EDE0, "SAU Region Limit Address Register",
                 {{"LADDR", 5, 27, "Limit address"},
                  {"NSC", 1, 1, "Non-secure callable"},
                  {"ENABLE", 0, 1, "SAU enable bit"}}},
                {"SFSR", 0xE000EDE4, "Secure Fault Status Register",
                 {{"LSERR", 7, 1, "Lazy state error flag"},
                  {"SFARVALID", 6, 1, "Secure fault address valid"},
                  {"LSPERR", 5, 1, "Lazy state preservation error flag"},
                  {"INVTRAN", 4, 1, "Invalid transition flag"},
                  {"AUVIOL", 3, 1, "Attribution unit violation flag"},
                  {"INVER", 2, 1, "Invalid exception return flag"},
                  {"INVIS", 1, 1, "Invalid integrity signature flag"},
                  {"INVEP", 0, 1, "Invalid entry point"}}},
                {"SFAR", 0xE000EDE8, "Secure Fault Address Register", {}}});
}
