#include "QtPrinters.h"
#include "arm/ARMArchitecture.h"
#include "arm/ARMAttributes.h"
#include "arm/ARMv5AddressTranslator.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>

TEST(ARMArchitecture, NamesAndConversions)
{
    EXPECT_EQ(armArchitectureFromName(QStringLiteral("v7em")), v7EM);
    EXPECT_EQ(armArchitectureFromName(QStringLiteral("v7EM")), v7EM);
    EXPECT_EQ(armArchitectureFromName(QStringLiteral("V7EM")), unknownArchitecture);
    EXPECT_EQ(armArchitectureFromName(QStringLiteral("v8.1m_mainline")), v8_1M_Mainline);
    for (unsigned a = 0; a <= lastARMArchitecture + 1; ++a) {
        const ARMArchitecture architecture = ARMArchitecture(a);
        if (a >= 1 && a <= lastARMArchitecture) {
            EXPECT_EQ(armArchitectureFromName(armArchitectureName(architecture)), architecture);
        }
        EXPECT_EQ(armCoreArchitecture(armArchitectureDefaultCore(architecture)),
                  a == v6T2 ? v6 : a > lastARMArchitecture ? unknownArchitecture : architecture);
    }
    EXPECT_EQ(armArchitectureName(ARMArchitecture(15)), QStringLiteral("error"));
    EXPECT_EQ(armArchitectureMarchName(v7R, true), QStringLiteral("armv7-r+idiv"));
    EXPECT_EQ(armArchitectureMarchName(v7R, false), QStringLiteral("armv7-r"));
    EXPECT_EQ(armArchitectureMarchName(v7A, true), QStringLiteral("armv7ve"));
    EXPECT_EQ(armArchitectureMarchName(v8M_Baseline, true), QStringLiteral("armv8-m.base"));
    EXPECT_FALSE(armArchitectureHasARMState(v8M_Baseline));
    EXPECT_TRUE(armArchitectureHasARMState(ARMArchitecture(40)));
    EXPECT_TRUE(armArchitectureIsMainlineM(v8_1M_Mainline));
    EXPECT_FALSE(armArchitectureIsMainlineM(v6M));

    for (unsigned c = 1; c <= lastARMCoreType; ++c)
        EXPECT_EQ(armCoreFromName(armCoreName(ARMCoreType(c))), ARMCoreType(c));
    EXPECT_EQ(armCoreFromName(QStringLiteral("ARM968E-S")), ARM968E_S);
    EXPECT_EQ(armCoreFromName(QStringLiteral("cortex-m4")), unknownCoreType);
    EXPECT_EQ(armCoreName(ARMCoreType(44)), QStringLiteral("error"));
    EXPECT_EQ(armCoreMcpuName(Cortex_M0plus), QStringLiteral("cortex-m0plus"));
    EXPECT_EQ(armCoreMcpuName(ARM926EJ_S), QStringLiteral("arm926ej-s"));
    EXPECT_EQ(armCoreFpuName(Cortex_M4), QStringLiteral("FPv4-SP-D16"));
    EXPECT_TRUE(armCoreFpuName(Cortex_A55).isNull());
}

TEST(ARMArchitecture, CorePredicates)
{
    const std::map<ARMCoreType, std::vector<bool>> expected = {
        // not M or XScale, v8-M, v8.1-M, v8-A/R, MMU
        {ARM7TDMI, {true, false, false, false, false}},   {ARM920T, {true, false, false, false, true}},
        {ARM1176JZF_S, {true, false, false, false, true}}, {Cortex_M0, {false, false, false, false, false}},
        {Cortex_M23, {false, true, false, false, false}}, {Cortex_M85, {false, true, true, false, false}},
        {Cortex_R52, {true, false, false, true, false}},  {Cortex_A57, {true, false, false, true, true}},
        {Cortex_A72, {true, false, false, false, true}},  {XScale, {false, false, false, false, true}},
        {ARMCoreType(60), {true, false, false, false, false}},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(armCoreName(e.first).toStdString());
        EXPECT_EQ(armCoreIsNotMProfileOrXScale(e.first), e.second[0]);
        EXPECT_EQ(armCoreIsV8M(e.first), e.second[1]);
        EXPECT_EQ(armCoreIsV8_1M(e.first), e.second[2]);
        EXPECT_EQ(armCoreIsV8AR(e.first), e.second[3]);
        EXPECT_EQ(armCoreHasMMU(e.first), e.second[4]);
    }
}

namespace {

// An "aeabi" subsection holding the attribute bytes after a Tag_File header.
QByteArray attributes(const QByteArray &body, Endian::EndianType order = Endian::LittleEndian)
{
    QByteArray file = QByteArray(1, '\x01') + QByteArray(4, 0) + body;
    Endian::packUINT32(reinterpret_cast<uint8_t *>(file.data()), 1, uint32_t(file.size()), order);
    QByteArray section = QByteArray("A") + QByteArray(4, 0) + QByteArray("aeabi", 6) + file;
    Endian::packUINT32(reinterpret_cast<uint8_t *>(section.data()), 1, uint32_t(section.size() - 1), order);
    return section;
}

ARMArchitecture architectureOf(const QByteArray &section, Endian::EndianType order = Endian::LittleEndian)
{
    return armAttributesArchitecture(reinterpret_cast<const uint8_t *>(section.constData()), uint64_t(section.size()),
                                     order);
}

QStringList textOf(const QByteArray &section)
{
    QStringList lines;
    armAttributesText(reinterpret_cast<const uint8_t *>(section.constData()), uint64_t(section.size()),
                      Endian::LittleEndian, lines);
    return lines;
}

} // namespace

TEST(ARMAttributes, Architecture)
{
    EXPECT_EQ(architectureOf(attributes("\x06\x0a\x07M")), v7M);
    EXPECT_EQ(architectureOf(attributes("\x06\x0a\x07" "A")), v7A);
    EXPECT_EQ(architectureOf(attributes("\x06\x0a\x07R")), v7R);
    EXPECT_EQ(architectureOf(attributes("\x06\x0e\x07M")), v8A);
    EXPECT_EQ(architectureOf(attributes(QByteArray("\x05" "cortex-m33\0\x06\x11", 14))), v8M_Mainline);
    EXPECT_EQ(architectureOf(attributes("\x06\x0d", Endian::BigEndian), Endian::BigEndian), v7EM);
    EXPECT_EQ(architectureOf(attributes("\x08\x01")), unknownArchitecture);
    // A length field that claims more than the section holds reads only what is there.
    QByteArray lying = attributes("\x06\x15");
    lying[1] = char(0xF0);
    EXPECT_EQ(architectureOf(lying), v8_1M_Mainline);
    EXPECT_EQ(architectureOf(QByteArray("B\x05\0\0\0aeabi\0", 11)), unknownArchitecture);
}

// The unit, its precision and the argument passing, as gcc records them for -mfpu=fpv4-sp-d16
// -mfloat-abi=hard (VFPv4-D16, single precision only, VFP registers); text attributes between
// them are passed over, and a section without them gives zeros.
TEST(ARMAttributes, FloatingPoint)
{
    const QByteArray section = attributes(QByteArray("\x05" "cortex-m4\0\x06\x0d\x0a\x06\x1b\x01\x1c\x01", 19));
    const ARMFloatingPointAttributes fp = armAttributesFloatingPoint(
        reinterpret_cast<const uint8_t *>(section.constData()), uint64_t(section.size()), Endian::LittleEndian);
    EXPECT_EQ(fp.fpArch, 6u);
    EXPECT_EQ(fp.hardFpUse, 1u);
    EXPECT_EQ(fp.vfpArgs, 1u);
    const QByteArray none = attributes("\x06\x0a");
    const ARMFloatingPointAttributes soft = armAttributesFloatingPoint(
        reinterpret_cast<const uint8_t *>(none.constData()), uint64_t(none.size()), Endian::LittleEndian);
    EXPECT_EQ(soft.fpArch + soft.hardFpUse + soft.vfpArgs, 0u);
}

TEST(ARMAttributes, Listing)
{
    const QStringList lines = textOf(attributes(QByteArray("\x05" "7E-M\0\x06\x0d\x07M\x0a\x04\x30\x01\x50\x01\x0c\x09", 18)));
    EXPECT_EQ(lines, QStringList({"Tag_File 23", "Tag_CPU_name 7E-M", "Tag_CPU_arch ARM v7E-M", "Tag_CPU_arch_profile M",
                                  "Tag_FP_arch VFPv3-D16", "Tag_MVE_arch MVE Integer only1", "unknown tag 801",
                                  "Tag_Advanced_SIMD_arch unknown simd arch 9"}));
    EXPECT_TRUE(textOf(QByteArray("A\x0a\0\0\0aeabi\0", 11)).isEmpty());
}

// Tag_compatibility carries a flag before its vendor text; read as a bare text, the flag 0 would
// end it at once and the vendor name would be taken for attributes.
TEST(ARMAttributes, CompatibilityFlagAndVendor)
{
    const QByteArray section = attributes(QByteArray("\x20\x00" "gnu\0\x06\x0d", 8));
    EXPECT_EQ(architectureOf(section), v7EM);
    EXPECT_EQ(textOf(section), QStringList({"Tag_File 13", "Tag_compatibility 0 gnu", "Tag_CPU_arch ARM v7E-M"}));
}

namespace {

// Physical memory of 64 KiB with an ARM926EJ-S's control registers.
struct FakeCore : ARMv5PhysicalMemory
{
    uint32_t registers[16] = {};
    std::vector<uint8_t> memory = std::vector<uint8_t>(0x10000);

    ARMCoreType coreType() const override { return ARM926EJ_S; }
    uint32_t readCoprocessorRegister(int n) override { return registers[n]; }
    void writeCoprocessorRegister(int n, uint32_t v) override { registers[n] = v; }
    bool readPhysicalWord(uint32_t a, uint32_t &v) override { return readPhysical(a, 4, v); }
    bool readPhysical(uint32_t a, int size, uint32_t &v) override
    {
        if (a + uint32_t(size) > memory.size())
            return false;
        v = 0;
        for (int i = size - 1; i >= 0; --i)
            v = (v << 8) | memory[a + uint32_t(i)];
        return true;
    }
    bool writePhysical(uint32_t a, int size, uint32_t v) override
    {
        if (a + uint32_t(size) > memory.size())
            return false;
        for (int i = 0; i < size; ++i)
            memory[a + uint32_t(i)] = uint8_t(v >> (8 * i));
        return true;
    }
    bool readPhysicalBlock(uint32_t a, int size, uint32_t count, void *buffer) override
    {
        if (a + uint64_t(size) * count > memory.size())
            return false;
        std::memcpy(buffer, &memory[a], size_t(size) * count);
        return true;
    }
    bool writePhysicalBlock(uint32_t, int, uint32_t, const void *) override { return false; }
    void word(uint32_t a, uint32_t v) { writePhysical(a, 4, v); }
};

} // namespace

TEST(ARMv5AddressTranslator, SectionsPagesAndFaults)
{
    FakeCore core;
    ARMv5AddressTranslator mmu(core);
    uint32_t physical = 0, remaining = 0;
    ASSERT_TRUE(mmu.translate(0x12345678, 4, true, physical, remaining));
    EXPECT_EQ(physical, 0x12345678u);
    EXPECT_EQ(remaining, 0xFFFFFFFFu);

    core.registers[1] = 3; // MMU on, alignment checks
    core.registers[2] = 0x4000;
    core.word(0x4000 + (0x001 << 2), 0x00000002 | (3 << 5));         // section 0x00100000 -> 0x00000000
    core.word(0x4000 + (0x002 << 2), 0x00008001);                      // coarse table at 0x8000
    core.word(0x8000 + (0x05 << 2), 0x00001002);                       // 4 KB page 0x00205000 -> 0x1000
    core.word(0x8000 + (0x06 << 2), 0x00000000);                       // missing page
    ASSERT_TRUE(mmu.translate(0x00100010, 1, true, physical, remaining));
    EXPECT_EQ(physical, 0x10u);
    EXPECT_EQ(remaining, 0x100000u - 0x10);
    ASSERT_TRUE(mmu.translate(0x00205FF0, 4, true, physical, remaining));
    EXPECT_EQ(physical, 0x1FF0u);
    EXPECT_EQ(remaining, 0x10u);

    EXPECT_FALSE(mmu.translate(0x00206000, 4, true, physical, remaining));
    EXPECT_EQ(core.registers[5], 7u);
    EXPECT_EQ(core.registers[6], 0x00206000u);
    EXPECT_FALSE(mmu.translate(0x00100002, 4, true, physical, remaining));
    EXPECT_EQ(core.registers[5], 1u);
    EXPECT_FALSE(mmu.translate(0x00300000, 4, true, physical, remaining));
    EXPECT_EQ(core.registers[5], 5u);

    core.word(0x1FFC, 0xAABBCCDD);
    uint32_t value = 0;
    ASSERT_TRUE(mmu.read(0x00205FFC, 4, value));
    EXPECT_EQ(value, 0xAABBCCDDu);
    // A block that runs from the mapped page into the missing one fails there.
    uint8_t buffer[32];
    EXPECT_FALSE(mmu.readBlock(0x00205FF0, 4, 8, buffer));
    EXPECT_TRUE(mmu.readBlock(0x00205FF0, 4, 4, buffer));
    EXPECT_TRUE(mmu.readBlock(0x00205FF0, 4, 0, buffer));
}
