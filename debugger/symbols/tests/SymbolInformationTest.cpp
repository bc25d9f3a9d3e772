/*
 * Checks the display texts, ordering and equality of symbols and the defaults of a register
 * description.
 */
#include "DebuggerRegister.h"
#include "ProductInformation.h"
#include "SymbolInformation.h"

#include <gtest/gtest.h>

namespace {

TEST(SymbolInformation, TextsOfRangesAndSizes)
{
    // The number of address digits is set outside the symbols and shared by them, so the test sets
    // the width it expects and puts 8 back at the end.
    setAddressDigits(8);
    SymbolInformation function(SymbolInformation::Function, "main", 0x100, 16, "int(void)", ".text", "main.c", 12,
                               false, -1);
    EXPECT_EQ(function.endAddress(), 0x10Fu);
    EXPECT_EQ(function.rangeText(), "0x00000100-0x0000010f");
    EXPECT_EQ(function.sizeText(), "16");
    EXPECT_EQ(function.stackUsageText(), "");
    // Size 0 leaves just the start as the range.
    SymbolInformation empty(SymbolInformation::DataObject, "x", 0x20000000, 0, "", ".bss", "", 0, true, 8);
    EXPECT_EQ(empty.sizeText(), "");
    EXPECT_EQ(empty.endText(), "");
    EXPECT_EQ(empty.rangeText(), "0x20000000");
    EXPECT_EQ(empty.stackUsageText(), "8");
    SymbolInformation section(SymbolInformation::Section, ".bss", 0x20000000, 0, "", ".bss", "", 0, false, -1);
    EXPECT_EQ(section.rangeText(), "");
    SymbolInformation indirect(SymbolInformation::Indirect, "i", 0x20, 4, "", "", "", 0, false, -1);
    EXPECT_EQ(indirect.rangeText(), "");
    EXPECT_TRUE(function.lessThan(empty));
    EXPECT_FALSE(empty.lessThan(function));
    // Equal because both start at 0x20000000, though kind and name differ.
    EXPECT_TRUE(empty.equals(section));
    setAddressDigits(16);
    EXPECT_EQ(function.addressText(), "0x0000000000000100");
    setAddressDigits(8);
}

TEST(DebuggerRegister, Defaults)
{
    DebuggerRegister r;
    // Starts at -1 so that the 0 checked below must have been written by bitFields.
    int32_t count = -1;
    EXPECT_EQ(r.bitFields(count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(r.access, DebuggerRegister::NoAccess);
    EXPECT_TRUE(r.flag1 && r.flag3 && r.flag4);
    EXPECT_FALSE(r.flag2);
}

} // namespace
