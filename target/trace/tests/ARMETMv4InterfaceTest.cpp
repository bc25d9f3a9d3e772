/*
 * Checks that the ETMv4 register view offers the registers which the identification registers
 * report. A fake returns TRCIDR0, TRCIDR4 and TRCIDR5 from a map and counts the reads. The first
 * call of registerView() reads them and builds the list; later calls return that list without
 * touching the unit.
 */
#include "ARMETMv4Interface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

class FakeETMv4 : public ARMETMv4Interface
{
public:
    FakeETMv4(uint32_t id0, uint32_t id4, uint32_t id5)
    {
        registers[TRCIDR0] = id0;
        registers[TRCIDR4] = id4;
        registers[TRCIDR5] = id5;
    }
    uint32_t readETMv4Register(int index) override
    {
        // Counting shows whether a view was built again. Registers that were not set read as 0,
        // meaning the feature is absent.
        ++reads;
        return registers[index];
    }
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (const auto &r : registerView())
            out.push_back(r->name);
        return out;
    }
    bool has(const std::string &name)
    {
        const auto n = names();
        return std::find(n.begin(), n.end(), name) != n.end();
    }
    std::map<int, uint32_t> registers;
    int reads = 0;
};

TEST(ARMETMv4InterfaceTest, ViewFollowsTheIdentificationRegisters)
{
    // Four counters reported, but no cycle counting: no counter registers.
    FakeETMv4 plain(0, 0, 4u << 28);
    EXPECT_FALSE(plain.has("TRCCNTCTLR0"));
    EXPECT_FALSE(plain.has("TRCCCCTLR"));
    EXPECT_FALSE(plain.has("TRCBBCTLR"));
    EXPECT_FALSE(plain.has("TRCSEQSTR"));
    EXPECT_EQ(plain.names().front(), "TRCPRGCTLR");
    EXPECT_EQ(plain.names().back(), "TRCDEVTYPE");

    // Cycle counting and two counters; two comparator pairs, one data comparator, sequencer,
    // two resource selector pairs, one single-shot comparator, one context ID comparator.
    FakeETMv4 full(1u << 7 | 1u << 3, 0x01122012, 2u << 28 | 4u << 25);
    for (const char *name : {"TRCCCCTLR", "TRCCNTCTLR1", "TRCCNTVR1", "TRCBBCTLR", "TRCVDCTLR",
                             "TRCVIPCSSCTLR", "TRCSEQEVR2", "TRCRSCTLR2", "TRCRSCTLR3",
                             "TRCSSCCR0", "TRCACVR3", "TRCACATR3", "TRCDVCVR0", "TRCCIDCCTLR1",
                             "TRCCCIDCVR0"})
        EXPECT_TRUE(full.has(name)) << name;
    for (const char *name : {"TRCCNTCTLR2", "TRCRSCTLR4", "TRCACVR4", "TRCDVCVR1", "TRCVMIDCCTLR0"})
        EXPECT_FALSE(full.has(name)) << name;

    const auto &view = full.registerView();
    // The name must be in the view, since the result of the search is dereferenced unchecked.
    auto entry = [&view](const std::string &name) -> DebuggerRegister & {
        return **std::find_if(view.begin(), view.end(), [&](const auto &r) { return r->name == name; });
    };
    EXPECT_EQ(entry("TRCCNTRLDVR1").number, 0x910u << 16 | 81);
    EXPECT_EQ(entry("TRCOSLAR").access, DebuggerRegister::WriteOnly);
    EXPECT_EQ(entry("TRCIDR4").access, DebuggerRegister::ReadOnly);
    const auto &config = entry("TRCCONFIGR").fieldDescriptions();
    ASSERT_EQ(config.size(), 12u);
    EXPECT_EQ(std::string(config[7].name), "RS");
    EXPECT_EQ(config[7].start, 12u);
    // A register without described fields is still listed, with an empty field list.
    EXPECT_EQ(entry("TRCIDR2").fieldDescriptions().size(), 0u);

    const int reads = full.reads;
    // A rebuild would now lose TRCCCCTLR, as cycle counting is bit 7 of TRCIDR0.
    full.registers[ARMETMv4Interface::TRCIDR0] = 0;
    EXPECT_TRUE(full.has("TRCCCCTLR")); // built once
    EXPECT_EQ(full.reads, reads);
}

} // namespace
