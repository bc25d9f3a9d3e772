// The built-in Cortex-M register groups: what the cpu element records, the interrupt-name table,
// the NVIC, SysTick, ICB and SCB, FPU, MPU, SAU, debug and trace groups per core, non-secure views,
// and the groups a description without a file or with its own groups gets.
#include "CortexMSVDFile.h"
#include "QXMLDocument.h"
#include "RegisterTreeText.h"
#include "SystemMacros.h"

#include <gtest/gtest.h>

namespace {
// Holds the one map under test in `file`. Both fresh() and withCpu() replace that map, so
// references and element pointers taken from an earlier one are dead after the next call.
class CortexMTest : public ::testing::Test
{
protected:
    // A fresh document with an empty "Processor" root.
    CortexMSVDFile &fresh()
    {
        // No load runs here, so the root is made by hand; the add functions can then be tested one
        // at a time, without any SVD text.
        file.reset(new CortexMSVDFile(&macros));
        file->root = file->createElement("Processor");
        return *file;
    }
    // Wraps the cpu text in a small device without peripherals and sends it through loadDocument,
    // so the values arrive by the normal reading path. A failed load is reported, but the map is
    // still returned and the test goes on.
    CortexMSVDFile &withCpu(const QByteArray &cpu)
    {
        QXMLDocument document(true);
        document.parse(("<device><name>D</name><peripherals/><cpu>" + cpu + "</cpu></device>").constData());
        file.reset(new CortexMSVDFile(&macros));
        EXPECT_TRUE(file->loadDocument(document, 0, nullptr)) << file->errorText;
        return *file;
    }
    std::string group(const char *name) const { return groupText(findNamed(*file, name)).toStdString(); }
    bool has(const char *name) const { return findNamed(*file, name) != nullptr; }
    // Finds the register first and searches for the field only below it, because a name such as
    // ADDRESS occurs in several registers.
    const MemoryMapElement *field(const char *reg, const char *name) const
    {
        return MemoryMap::findElement(findNamed(*file, reg), MemoryMapElement::BitField, "name", name, true);
    }
    // Gives a field as start bit and width, so "30/2" means bits 30 and 31. The texts are compared
    // as stored, not as numbers.
    std::string fieldText(const char *reg, const char *name) const
    {
        const MemoryMapElement *found = field(reg, name);
        return found ? std::string(found->startText()) + "/" + found->sizeText() : "absent";
    }

    // Declared before `file` so that it is destroyed after the map, which was given its address.
    SystemMacros macros;
    std::unique_ptr<CortexMSVDFile> file;
};
}

TEST_F(CortexMTest, CpuElementSetsTheCore)
{
    // Core names match exactly: "cm4" and "CM85" both leave core 0, and the CM85 row's FPU flag
    // stays false, as does that of the CM3. Priority bits may be hexadecimal, so "0x4" gives 4,
    // while "three" leaves 0 without failing the load.
    const struct
    {
        QByteArray cpu;
        int core;
        bool m0Plus, fpu, mpu;
        int prioBits;
    } cases[] = {
        {"<name>CM0+</name><nvicPrioBits>2</nvicPrioBits>", 0, true, false, false, 2},
        {"<name>CM0PLUS</name><nvicPrioBits>2</nvicPrioBits>", 0, true, false, false, 2},
        {"<name>CM0</name><nvicPrioBits>2</nvicPrioBits>", 0, false, false, false, 2},
        {"<name>CM4</name><fpuPresent>true</fpuPresent><mpuPresent>1</mpuPresent><nvicPrioBits>3</nvicPrioBits>", 4, false, true, true, 3},
        {"<name>CM3</name><fpuPresent>1</fpuPresent><nvicPrioBits>3</nvicPrioBits>", 3, false, false, false, 3},
        {"<name>CM33</name>", 33, false, false, false, 0},
        {"<name>cm4</name><nvicPrioBits>4</nvicPrioBits>", 0, false, false, false, 4},
        {"<name>CM85</name><fpuPresent>1</fpuPresent>", 0, false, false, false, 0},
        {"<name>CM4</name><nvicPrioBits>three</nvicPrioBits>", 4, false, false, false, 0},
        {"<name>CM4</name><nvicPrioBits>0x4</nvicPrioBits>", 4, false, false, false, 4},
    };
    for (const auto &c : cases) {
        CortexMSVDFile &map = withCpu(c.cpu);
        EXPECT_EQ(map.coreNumber, c.core) << c.cpu.toStdString();
        EXPECT_EQ(map.isCortexM0Plus, c.m0Plus) << c.cpu.toStdString();
        EXPECT_EQ(map.fpuPresent, c.fpu) << c.cpu.toStdString();
        EXPECT_EQ(map.mpuPresent, c.mpu) << c.cpu.toStdString();
        EXPECT_EQ(map.nvicPrioBits, c.prioBits) << c.cpu.toStdString();
    }

    // Cortex-M0+ with 2 bits: priorities at the top of each byte, VTOR, and no ICB.
    withCpu("<name>CM0+</name><nvicPrioBits>2</nvicPrioBits>").addMissingCorePeripherals(false);
    // Each priority owns one byte and uses its upper bits: PRI_11 and PRI_15 fill the top byte, so
    // 2 bits start at 32 - 2 = 30, and PRI_14, one byte lower, starts at 24 - 2 = 22.
    EXPECT_EQ(fieldText("SHPR2", "PRI_11(SVCall)"), "30/2");
    EXPECT_EQ(fieldText("SHPR3", "PRI_15(SysTick)"), "30/2");
    EXPECT_EQ(fieldText("SHPR3", "PRI_14(PendSV)"), "22/2");
    EXPECT_TRUE(has("VTOR"));
    EXPECT_FALSE(has("ICB"));
    EXPECT_EQ(groupNames(*file).toStdString(), "NVIC SysTick SCB");
    // Both cores have number 0, so only isCortexM0Plus can tell them apart for VTOR. This text
    // gives no nvicPrioBits either: the count stays 0 and the same arithmetic yields start 32 and
    // width 0.
    withCpu("<name>CM0</name>").addMissingCorePeripherals(false);
    EXPECT_FALSE(has("VTOR"));
    EXPECT_EQ(fieldText("SHPR2", "PRI_11(SVCall)"), "32/0");

    withCpu("<name>CM4</name><fpuPresent>true</fpuPresent><mpuPresent>1</mpuPresent>").addMissingCorePeripherals(false);
    EXPECT_EQ(groupNames(*file).toStdString(), "NVIC SysTick ICB SCB FPU MPU");
    const MemoryMapElement *cpacr = findNamed(*file, "CPACR");
    ASSERT_TRUE(cpacr);
    // CPACR spends two bits on each coprocessor, so CP11 starts at 2 * 11 = 22.
    EXPECT_EQ(fieldText("CPACR", "CP11"), "22/2");
    EXPECT_EQ(fieldText("CPACR", "CP7"), "absent");
    // These bits are numbered within their own byte-wide register: LSPERR is bit 5 of BFSR, though
    // it is bit 13 of the CFSR word that contains it.
    EXPECT_EQ(fieldText("MMFSR", "MLSPERR"), "5/1");
    EXPECT_EQ(fieldText("BFSR", "LSPERR"), "5/1");
}

TEST_F(CortexMTest, InterruptNameTable)
{
    CortexMSVDFile &map = fresh();
    map.setInterruptName(0, "A");
    // The first name given to a slot stays; the second one for interrupt 0 must not replace it.
    map.setInterruptName(0, "A2");
    map.setInterruptName(7, "H");
    // 512 lies past the table and -1 before it. Both must be dropped without a write, which the
    // highest interrupt staying at 7 confirms.
    map.setInterruptName(512, "FAR");
    map.setInterruptName(-1, "NEG");
    map.setInterruptName(3, "");
    EXPECT_STREQ(map.interruptNames[0], "A");
    EXPECT_EQ(map.highestInterrupt, 7);
    // Replaces the whole table instead of merging: slot 0 changes from A to X, the empty entry
    // leaves slot 1 null and the old name in slot 7 is gone.
    map.setInterruptNames({"X", "", "Z"});
    EXPECT_STREQ(map.interruptNames[0], "X");
    EXPECT_EQ(map.interruptNames[1], nullptr);
    EXPECT_EQ(map.interruptNames[7], nullptr);
    EXPECT_EQ(map.highestInterrupt, 7) << "the highest slot is not lowered";
    map.clearInterruptName(2);
    // A number past the table must be ignored here as well.
    map.clearInterruptName(600);
    EXPECT_EQ(map.interruptNames[2], nullptr);

    // The non-secure alias lies 0x20000 above the normal address, so 0xE000E010 becomes
    // 0xE002E010.
    EXPECT_EQ(CortexMSVDFile::hexAddress(0xE000E010, true).toStdString(), "0xE002E010");
    EXPECT_EQ(CortexMSVDFile::hexAddress(0xE000ED00, false).toStdString(), "0xE000ED00");
    EXPECT_EQ(CortexMSVDFile::nsName("SYST_CSR", true).toStdString(), "SYST_CSR_NS");
}

TEST_F(CortexMTest, NvicBanksFollowTheNamedInterrupts)
{
    CortexMSVDFile &map = fresh();
    map.addNVIC(4, 3, 0, true, false);
    // With no interrupt named, the group itself still exists but holds no registers.
    EXPECT_EQ(group("NVIC"), "");
    EXPECT_STREQ(findNamed(map, "NVIC")->description(), "Nested Vectored Interrupt Controller");

    fresh();
    // The gap between 1 and 40 makes the bank arithmetic visible, since the last name falls into a
    // second enable register and a far later priority register.
    for (int n : {0, 1, 40})
        file->setInterruptName(n, "IRQ" + QByteArray::number(n));
    file->addNVIC(4, 3, 0, true, false);
    const std::string nvic = group("NVIC");
    // One bit per interrupt and 32 per register: 40 is 1 * 32 + 8, hence bit 8 of ISER1, 4 bytes
    // after ISER0.
    EXPECT_NE(nvic.find("NVIC_ISER0 0xE000E100 IRQ0@0/1 IRQ1@1/1\nNVIC_ISER1 0xE000E104 IRQ40@8/1\n"), std::string::npos) << nvic;
    EXPECT_NE(nvic.find("NVIC_IABR1 0xE000E304 ReadOnly IRQ40@8/1\n"), std::string::npos) << nvic;
    // Four interrupts share a priority register, each using the top bits of its byte. With 3 bits
    // IRQ0 starts at 8 - 3 = 5 and IRQ1 at 8 + 5 = 13. IPR1 has no named interrupt, yet it is
    // listed without fields.
    EXPECT_NE(nvic.find("NVIC_IPR0 0xE000E400 IRQ0@5/3 IRQ1@13/3\nNVIC_IPR1 0xE000E404\n"), std::string::npos) << nvic;
    // 40 / 4 = 10, so the register is IPR10 at 0xE000E400 + 10 * 4 = 0xE000E428, and the remainder
    // 0 selects its lowest byte.
    EXPECT_NE(nvic.find("NVIC_IPR10 0xE000E428 IRQ40@5/3\n"), std::string::npos) << nvic;
    EXPECT_EQ(nvic.find("ITNS"), std::string::npos);
    EXPECT_STREQ(findNamed(*file, "NVIC_ICER1")->description(), "Interrupt Clear-Enable Register 1");

    const struct
    {
        // A firstSlot of 2 skips the first two names and moves the rest down, so C lands on bit 0,
        // D on bit 1 and E on bit 2.
        int core, bits, firstSlot;
        bool descriptions, nonSecure;
        // Matched as a substring. Where it spans two registers it also proves that nothing stands
        // between them, such as an ITNS bank between IABR0 and IPR0 on core 85.
        const char *expected;
    } cases[] = {
        {33, 8, 0, true, false, "NVIC_ITNS0 0xE000E380 A@0/1 B@1/1 C@2/1 D@3/1 E@4/1\nNVIC_IPR0 0xE000E400 A@0/8 B@8/8 C@16/8 D@24/8\n"},
        {33, 3, 0, false, true, "NVIC_IABR0_NS 0xE002E300 ReadOnly A@0/1 B@1/1 C@2/1 D@3/1 E@4/1\nNVIC_IPR0_NS 0xE002E400 A@5/3"},
        {85, 3, 0, true, false, "NVIC_IABR0 0xE000E300 ReadOnly A@0/1 B@1/1 C@2/1 D@3/1 E@4/1\nNVIC_IPR0 0xE000E400"},
        {0, 2, 2, true, false, "NVIC_ISER0 0xE000E100 C@0/1 D@1/1 E@2/1\n"},
        // More priority bits than a byte holds would start a field below its interrupt's byte.
        {4, 9, 0, true, false, "NVIC_IPR0 0xE000E400 A@0/8 B@8/8 C@16/8 D@24/8\n"},
    };
    for (const auto &c : cases) {
        fresh();
        file->setInterruptNames({"A", "B", "C", "D", "E"});
        file->addNVIC(c.core, c.bits, c.firstSlot, c.descriptions, c.nonSecure);
        const std::string text = group(c.nonSecure ? "NVIC_NS" : "NVIC");
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.core << "\n" << text;
        // Of these cases, only the secure view of core 33 lists the ITNS registers, which assign
        // interrupts to a security state.
        EXPECT_EQ(text.find("ITNS") != std::string::npos, c.core == 33 && !c.nonSecure) << text;
        // With descriptions turned off the attribute must be missing altogether, not empty.
        EXPECT_EQ(findNamed(*file, c.nonSecure ? "NVIC_ISER0_NS" : "NVIC_ISER0")->description() != nullptr, c.descriptions);
    }
}

TEST_F(CortexMTest, SystemControlSpacePerCore)
{
    // One call adds two groups, the ICB before the SCB, and the non-secure flag puts the suffix on
    // both.
    fresh().addSCB(33, 3, true);
    EXPECT_EQ(groupNames(*file).toStdString(), "ICB_NS SCB_NS");
    EXPECT_EQ(groupText(findNamed(*file, "ICB_NS")).section(' ', 0, 0).toStdString(), "ICTR_NS");
    EXPECT_TRUE(has("ACTLR_NS") && has("CPPWR_NS"));
    EXPECT_STREQ(findNamed(*file, "SCB_NS")->startText(), "0xE002ED00");
    // STIR keeps its plain name and address even in the non-secure view, so the loop below has to
    // let it through. The lower-case digits matter because the stored text is compared.
    EXPECT_STREQ(findNamed(*file, "STIR")->startText(), "0xe000ef00");
    EXPECT_FALSE(has("NSACR") || has("NSACR_NS"));
    for (XMLNode *node = findNamed(*file, "SCB_NS")->firstChild; node; node = node->nextSibling) {
        const QString name = static_cast<XMLElement *>(node)->attribute("name");
        EXPECT_TRUE(name.endsWith("_NS") || name == "STIR") << name.toStdString();
    }
    // CPPWR holds a pair of bits per coprocessor with SUS as the upper one, so SUS11 is bit 2 * 11
    // + 1 = 23.
    EXPECT_EQ(fieldText("CPPWR_NS", "SUS11"), "23/1");
    EXPECT_EQ(fieldText("CCR_NS", "STKOFHFNMIGN"), "10/1");

    // Other numbers take the Cortex-M3 layout, with the lazy-stacking bits above 3.
    fresh().addSCB(85, 3, false);
    EXPECT_EQ(fieldText("MMFSR", "MLSPERR"), "5/1");
    EXPECT_EQ(fieldText("ACTLR", "DISDEFWBUF"), "1/1");
    EXPECT_EQ(fieldText("AIRCR", "VECTRESET"), "0/1");
    fresh().addSCB(3, 3, false);
    // Core 3 is the boundary case: it shares the layout just tested with 85 but has neither the
    // lazy-stacking bit nor CPACR.
    EXPECT_EQ(fieldText("MMFSR", "MLSPERR"), "absent");
    EXPECT_FALSE(has("CPACR") || has("CLIDR"));

    fresh().addSCB(33, 8, false);
    // With all 8 priority bits a field fills its byte, so it starts at the byte's own first bit: 0
    // for PRI_4 and 24 for PRI_7.
    EXPECT_EQ(fieldText("SHPR1", "PRI_4(MemManage)"), "0/8");
    EXPECT_EQ(fieldText("SHPR1", "PRI_7(SecureFault)"), "24/8");
    // NSACR appears in the secure view only; the non-secure view of the same core was checked
    // above to lack it.
    EXPECT_TRUE(has("NSACR"));
    EXPECT_EQ(fieldText("CPACR", "CP0"), "0/2");

    // The Cortex-M7's auxiliary registers keep their names and addresses in the non-secure view.
    fresh().addSCB(7, 3, true);
    EXPECT_STREQ(findNamed(*file, "CM7_ITCMCR")->startText(), "0xE000EF90");
    EXPECT_STREQ(findNamed(*file, "DEBR1")->startText(), "0xE000EFBC");
    EXPECT_EQ(fieldText("CM7_AHBSCR", "CTL"), "0/2");
    EXPECT_EQ(fieldText("ACTLR_NS", "DISISSCH1"), "21/5");

    CortexMSVDFile &m0 = fresh();
    // The flag has to be set before addSCB, which picks the ARMv6-M layout by it; core number 0 by
    // itself also stands for the plain Cortex-M0.
    m0.isCortexM0Plus = true;
    m0.addSCB(0, 2, true);
    EXPECT_EQ(groupNames(m0).toStdString(), "SCB_NS");
    // In this layout SHCSR keeps its plain name and address in the non-secure view, whereas VTOR
    // below carries the suffix.
    EXPECT_STREQ(findNamed(m0, "SHCSR")->startText(), "0xE000ED24");
    EXPECT_EQ(fieldText("SHCSR", "SVCALLPENDED"), "15/1");
    EXPECT_EQ(fieldText("SHCSR", "MEMFAULTENA"), "absent");
    EXPECT_TRUE(has("DFSR") && has("VTOR_NS"));
    EXPECT_STREQ(findNamed(m0, "SCB_NS")->description(), "System Control Block");

    fresh().addSysTick(true);
    // Comparing the whole group pins the order, addresses and access of its registers as well as
    // their fields.
    EXPECT_EQ(group("SysTick_NS"),
              "SYST_CSR_NS 0xE002E010 COUNTFLAG@16/1 CLKSOURCE@2/1 TICKINT@1/1 ENABLE@0/1\n"
              "SYST_RVR_NS 0xE002E014 RELOAD@0/24\nSYST_CVR_NS 0xE002E018 CURRENT@0/24\n"
              "SYST_CALIB_NS 0xE002E01C ReadOnly NOREF@31/1 SKEW@30/1 TENMS@0/24\n");
}

TEST_F(CortexMTest, FaultAndPriorityRowsOnEveryCoreButTheArmv6Layout)
{
    // The Cortex-M23 shows the same fault, priority and handler-state rows as the other cores
    // with its 2 priority bits; only the ARMv6-M layout goes without them.
    const struct
    {
        // The third column holds for the Cortex-M23 alone; the second loop expects every row to be
        // absent. STKOFHFNMIGN is absent on both, although core 33 has it at bit 10.
        const char *reg, *field, *onM23;
    } rows[] = {
        {"ICSR", "RETTOBASE", "11/1"},
        {"AIRCR", "PRIGROUP", "8/3"},
        {"CCR", "BFHFNMIGN", "8/1"},
        {"CCR", "DIV_0_TRP", "4/1"},
        {"CCR", "USERSETMPEND", "1/1"},
        {"CCR", "STKOFHFNMIGN", "absent"},
        {"SHPR1", "PRI_7(SecureFault)", "30/2"},
        {"SHPR1", "PRI_4(MemManage)", "6/2"},
        {"SHCSR", "USGFAULTENA", "18/1"},
        {"SHCSR", "BUSFAULTENA", "17/1"},
        {"SHCSR", "MEMFAULTENA", "16/1"},
        {"SHCSR", "BUSFAULTPENDED", "14/1"},
        {"SHCSR", "MEMFAULTPENDED", "13/1"},
        {"SHCSR", "USGFAULTPENDED", "12/1"},
        {"SHCSR", "MONITORACT", "8/1"},
        {"SHCSR", "USGFAULTACT", "3/1"},
        {"SHCSR", "BUSFAULTACT", "1/1"},
        {"SHCSR", "MEMFAULTACT", "0/1"},
        {"CFSR", "UFSR", "16/16"},
        {"MMFSR", "MLSPERR", "5/1"},
        {"BFSR", "LSPERR", "5/1"},
        {"UFSR", "DIVBYZERO", "9/1"},
        {"UFSR", "STKOF", "absent"},
        {"HFSR", "FORCED", "30/1"},
        {"MMFAR", "ADDRESS", "0/32"},
        {"BFAR", "ADDRESS", "0/32"},
        {"AFSR", "IMPDEF", "0/32"},
        {"STIR", "INTID", "0/9"},
    };
    fresh().addSCB(23, 2, false);
    for (const auto &row : rows)
        EXPECT_EQ(fieldText(row.reg, row.field), row.onM23) << "CM23 " << row.reg << "." << row.field;
    // A register's size is counted in bytes, a field's in bits: MMFSR is one byte of the 32-bit
    // CFSR.
    EXPECT_STREQ(findNamed(*file, "MMFSR")->sizeText(), "1");
    EXPECT_STREQ(findNamed(*file, "STIR")->startText(), "0xe000ef00");

    CortexMSVDFile &m0 = fresh();
    m0.isCortexM0Plus = true;
    m0.addSCB(0, 2, false);
    for (const auto &row : rows)
        EXPECT_EQ(fieldText(row.reg, row.field), "absent") << "CM0+ " << row.reg << "." << row.field;
}

TEST_F(CortexMTest, FloatingPointProtectionAndAttributionUnits)
{
    const struct
    {
        int core;
        // Core 85 is expected to get the same FPCCR field count as core 4, while 33 and 55 have
        // the longer ARMv8-M list.
        size_t fpccrFields;
        bool mediaRegisters, ltpsize;
    } fpus[] = {{4, 9, false, false}, {33, 17, true, false}, {55, 17, true, true}, {85, 9, false, false}};
    for (const auto &c : fpus) {
        fresh().addFPU(c.core, false);
        const std::string fpu = group("FPU");
        // FPCCR is the group's first register, so the text up to the first line break is its row;
        // each field in it contributes exactly one "@" to the count.
        const std::string fpccr = fpu.substr(0, fpu.find('\n'));
        EXPECT_EQ(size_t(std::count(fpccr.begin(), fpccr.end(), '@')), c.fpccrFields) << c.core;
        EXPECT_EQ(has("MVFR2"), c.mediaRegisters) << c.core;
        EXPECT_EQ(field("FPDSCR", "LTPSIZE") != nullptr, c.ltpsize) << c.core;
    }
    fresh().addFPU(4, true);
    EXPECT_EQ(group("FPU_NS"),
              "FPCCR_NS 0xE002EF34 ASPEN@31/1 LSPEN@30/1 MONRDY@8/1 BFRDY@6/1 MMRDY@5/1 HFRDY@4/1 THREAD@3/1 USER@1/1 LSPACT@0/1\n"
              "FPCAR_NS 0xE002EF38 ADDRESSS@3/29\n"
              "FPDSCR_NS 0xE002EF3C AHP@26/1 DN@25/1 FZ@24/1 RMode@22/2\n");

    // Each core has its own architecture's protection unit: the ARMv8-M one on the Cortex-M55 and M85
    // too, whose word at 0xE000EDA0 is a limit address with an attribute index, not a size and
    // access bits; shown as the ARMv7-M MPU_RASR its fields would misread and miswrite every region.
    const std::string armv8Unit =
        "MPU_TYPE 0xE000ED90 ReadOnly IREGION@16/8 DREGION@8/8 SEPARATE@0/1\n"
        "MPU_CTRL 0xE000ED94 PRIVDEFENA@2/1 HFNMIENA@1/1 ENABLE@0/1\nMPU_RNR 0xE000ED98 REGION@0/8\n"
        "MPU_RBAR 0xE000ED9C BASE@5/27 SH@3/2 AP@1/2 XN@0/1\nMPU_RLAR 0xE000EDA0 LIMIT@5/27 AttrIndx@1/3 EN@0/1\n"
        "MPU_MAIR0 0xE000EDC0 Attr3@24/8 Attr2@16/8 Attr1@8/8 Attr0@0/8\n"
        "MPU_MAIR1 0xE000EDC4 Attr3@24/8 Attr2@16/8 Attr1@8/8 Attr0@0/8\n";
    // A single expected text serves all four cores, so a difference between any two of them shows
    // up as a failure.
    for (int core : {33, 23, 55, 85}) {
        fresh().addMPU(core, false);
        EXPECT_EQ(group("MPU"), armv8Unit) << core;
    }
    for (int core : {7, 0, 4}) {
        fresh().addMPU(core, false);
        EXPECT_TRUE(has("MPU_RASR") && !has("MPU_RLAR")) << core;
    }
    // A project's Cortex-M85 with an MPU, described without a file.
    CortexMSVDFile m85(&macros, Cortex_M85, 0, {}, true, false, false);
    EXPECT_NE(findNamed(m85, "MPU_RLAR"), nullptr);
    EXPECT_EQ(findNamed(m85, "MPU_RASR"), nullptr);
    fresh().addMPU(4, true);
    // The 28 characters end inside "ReadOnly", enough to check the first register's suffix,
    // shifted address and access.
    EXPECT_EQ(group("MPU_NS").substr(0, 28), "MPU_TYPE_NS 0xE002ED90 ReadO");

    fresh().addSAU();
    // addSAU does not look for an existing group, so a second call adds a second one. Skipping
    // groups that are already there is left to addMissingCorePeripherals.
    file->addSAU();
    EXPECT_EQ(groupNames(*file).toStdString(), "SAU SAU");
    EXPECT_STREQ(findNamed(*file, "SAU_RLAR")->startText(), "0xE000EDE0");
    EXPECT_EQ(fieldText("SFSR", "INVEP"), "0/1");
}

TEST_F(CortexMTest, DebugAndTraceUnitsPerCore)
{
    // Lists a group's register names in order, or an empty text when the group is missing. It
    // captures by reference and so reads whichever map the latest fresh() created.
    auto names = [&](const char *group) {
        QStringList list;
        for (XMLNode *node = findNamed(*file, group) ? findNamed(*file, group)->firstChild : nullptr; node; node = node->nextSibling)
            list.append(static_cast<XMLElement *>(node)->attribute("name"));
        return list.join(' ').toStdString();
    };
    fresh().addDebugRegisters(0);
    EXPECT_EQ(names("Debug"), "DEMCR DFSR DHCSR DWT_CTRL DWT_PCSR DWT_COMP0 DWT_MASK0 DWT_FUNCTION0 DWT_COMP1 DWT_MASK1 "
                              "DWT_FUNCTION1 BP_CTRL BP_COMP0 BP_COMP1 BP_COMP2 BP_COMP3");
    EXPECT_EQ(groupNames(*file).toStdString(), "Debug");
    // The 62 characters include the line break, which proves that DEMCR has no field after DWTENA
    // on this core.
    EXPECT_EQ(group("Debug").substr(0, 62), "DEMCR 0xE000EDFC VC_CORERESET@0/1 VC_HARDERR@10/1 DWTENA@24/1\n");
    EXPECT_EQ(fieldText("DWT_FUNCTION1", "MATCHED"), "24/1");
    EXPECT_EQ(fieldText("DWT_FUNCTION1", "EMITRANGE"), "absent");
    EXPECT_EQ(fieldText("DWT_CTRL", "CYCCNTENA"), "absent");
    EXPECT_EQ(fieldText("DHCSR", "C_SNAPSTALL"), "absent");

    fresh().addDebugRegisters(4);
    EXPECT_EQ(fieldText("DWT_FUNCTION0", "CYCMATCH"), "7/1");
    // The cycle counter can be matched by comparator 0 only, so the bit must not be repeated in
    // the other function registers.
    EXPECT_EQ(fieldText("DWT_FUNCTION1", "CYCMATCH"), "absent");
    EXPECT_TRUE(has("FP_COMP7") && !has("FP_COMP8") && has("ITM_STIM31") && has("DWT_MASK3"));
    const MemoryMapElement *function = field("DWT_FUNCTION2", "FUNCTION");
    // Stops the test here, because the next lines dereference the first and last enumerated
    // values. The pointer is good only until the next fresh().
    ASSERT_TRUE(function && function->firstChild);
    EXPECT_STREQ(static_cast<XMLElement *>(function->lastChild)->attribute("start"), "0x0F");
    EXPECT_STREQ(static_cast<XMLElement *>(function->firstChild)->attribute("name"), "Disabled");
    // Addresses are compared as stored text, and their digits differ in case from one register to
    // another; a change of case alone would fail here.
    EXPECT_STREQ(findNamed(*file, "ITM_TER0")->startText(), "0xe0000e00");
    EXPECT_STREQ(findNamed(*file, "TPIU_FSCR")->startText(), "0xE0040308");

    fresh().addDebugRegisters(33);
    EXPECT_TRUE(has("DWT_VMASK3") && has("DWT_FUNCTION3") && !has("DWT_MASK0"));
    EXPECT_EQ(fieldText("DWT_FUNCTION0", "ID"), "27/5");
    for (int core : {55, 85}) {
        fresh().addDebugRegisters(core);
        // For these cores the comparators are listed without their function registers, unlike core
        // 33 just above.
        EXPECT_TRUE(has("DWT_COMP3") && !has("DWT_FUNCTION0") && has("FP_COMP7") && has("ITM_TCR")) << core;
    }
    // Core numbers 1 and 2 get the units' common registers but no comparators.
    for (int core : {1, 2}) {
        fresh().addDebugRegisters(core);
        EXPECT_TRUE(has("DWT_CYCNT") && has("FP_REMAP") && !has("DWT_COMP0") && !has("FP_COMP0") && has("Trace")) << core;
        EXPECT_EQ(fieldText("DHCSR", "C_SNAPSTALL"), "5/1");
    }
    fresh().addDebugRegisters(3);
    // Comparator sets are 16 bytes apart, counted from 0xe0001020: set 1 has its COMP at
    // 0xe0001030, MASK 4 bytes on and FUNCTION 8 bytes on.
    EXPECT_STREQ(findNamed(*file, "DWT_COMP1")->startText(), "0xe0001030");
    EXPECT_STREQ(findNamed(*file, "DWT_MASK1")->startText(), "0xe0001034");
    EXPECT_STREQ(findNamed(*file, "DWT_FUNCTION1")->startText(), "0xe0001038");
}

TEST_F(CortexMTest, MissingGroupsAndDescriptionsWithoutAFile)
{
    CortexMSVDFile plain(&macros, Cortex_M4, 0, {}, false, false, false);
    EXPECT_EQ(groupNames(plain).toStdString(), "NVIC SysTick ICB SCB");
    // No interrupt names were passed, so the highest stays at -1, and the 0 given for the priority
    // bits is replaced by 3 for this core.
    EXPECT_EQ(plain.highestInterrupt, -1);
    EXPECT_EQ(plain.nvicPrioBits, 3);
    EXPECT_EQ(groupText(findNamed(plain, "NVIC")).toStdString(), "");
    EXPECT_EQ(findNamed(plain, "SYST_CALIB")->start(), 0xE000E01Cu);

    QStringList many;
    // Names only the even numbers and runs well past the table's 512 slots, to test gaps and
    // overflow together.
    for (int i = 0; i < 600; ++i)
        many.append(i % 2 ? QString() : QString("I%1").arg(i));
    CortexMSVDFile m0(&macros, Cortex_M0plus, 0, many, true, true, true);
    EXPECT_EQ(m0.nvicPrioBits, 2);
    // 510 is the last even number below 512; the names from I512 on are dropped.
    EXPECT_EQ(m0.highestInterrupt, 510);
    EXPECT_EQ(m0.interruptNames[1], nullptr);
    EXPECT_TRUE(m0.isCortexM0Plus);
    // The FPU is listed even for this core, because the constructor's flag decides and not the
    // core. There is no ICB, as the ARMv6-M layout has none.
    EXPECT_EQ(groupNames(m0).toStdString(), "NVIC NVIC_NS SysTick SysTick_NS SCB SCB_NS FPU FPU_NS MPU MPU_NS SAU");

    // The last three arguments are the MPU, the FPU and the non-secure view. With the first one
    // off, neither MPU group nor SAU appears, and the 4 priority bits given are kept.
    CortexMSVDFile explicitBits(&macros, Cortex_M33, 4, {"A"}, false, true, true);
    EXPECT_EQ(explicitBits.nvicPrioBits, 4);
    EXPECT_EQ(groupNames(explicitBits).toStdString(), "NVIC NVIC_NS SysTick SysTick_NS ICB SCB ICB_NS SCB_NS FPU FPU_NS");

    CortexMSVDFile notM(&macros, Cortex_A9, 0, {"A"}, true, true, true);
    // A core outside the Cortex-M family gets no root and so no groups, but the interrupt names
    // are still stored.
    EXPECT_EQ(notM.root, nullptr);
    EXPECT_STREQ(notM.interruptNames[0], "A");

    // Groups a description already has, by name in any case, stay as they are.
    CortexMSVDFile &map = fresh();
    map.fpuPresent = true;
    for (const char *name : {"nvic", "SysTick", "SCB"})
        map.addRegisterGroup(map.root, "0", QString(), name, QString());
    map.addMissingCorePeripherals(true);
    // The existing groups also hold back their non-secure twins: no NVIC_NS, SysTick_NS or SCB_NS
    // is added, while the missing FPU arrives in both views.
    EXPECT_EQ(groupNames(map).toStdString(), "nvic SysTick SCB FPU FPU_NS");
}
