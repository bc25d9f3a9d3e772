#include "ObjectFileInformation.h"
#include "ProductInformation.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

SymbolInformation symbol(int kind, uint64_t start, uint32_t size)
{
    return SymbolInformation(kind, "s", start, size, "int(void)", ".text", "main.c", 12, 0, -1);
}

// A segment takes the sections of its own group that start in [start, start + extent), as copies in
// their order; one at the far end or of another group stays out, whatever its address.
TEST(SegmentInformation, SectionsWithinAreTheGroupsSectionsStartingInTheExtent)
{
    const SegmentInformation flash("FLASH", "ROM", 0x08000000, 0x1000, 0x200);
    SectionInformation atStart(".vectors", "ROM", 0x08000000, 0x100, 7);
    SectionInformation inside(".text", "ROM", 0x08000100, 0x80, 0);
    SectionInformation atEnd(".rodata", "ROM", 0x08001000, 0x10, 0);
    SectionInformation otherGroup(".data", "RAM", 0x08000200, 0x10, 0);
    SectionInformation below(".boot", "ROM", 0x07fff000, 0x10, 0);
    const std::vector<SectionInformation *> sections = {&inside, &atEnd, &otherGroup, &atStart, &below};
    std::vector<SectionInformation *> within;
    flash.sectionsWithin(sections, 0x1000, within);
    QStringList names;
    for (SectionInformation *section : within) {
        names << section->name();
        EXPECT_NE(section, &inside) << "a copy the caller owns";
    }
    EXPECT_EQ(names, QStringList({".text", ".vectors"}));
    ASSERT_EQ(within.size(), 2u);
    EXPECT_EQ(within[1]->start(), 0x08000000u);
    EXPECT_EQ(within[1]->size(), 0x100);
    EXPECT_EQ(within[1]->used(), 7);
    for (SectionInformation *section : within)
        delete section;
}

TEST(SymbolInformation, TextsOfRangesAndSizes)
{
    setAddressDigits(8);
    const SymbolInformation function = symbol(SymbolInformation::Function, 0x100, 16);
    EXPECT_EQ(function.rangeText(), "0x00000100-0x0000010f");
    EXPECT_EQ(function.sizeText(), "16");
    EXPECT_EQ(function.addressText(), function.startText());
    const SymbolInformation empty = symbol(SymbolInformation::DataObject, 0x20000000, 0);
    EXPECT_EQ(empty.sizeText(), "");
    EXPECT_EQ(symbol(SymbolInformation::DataObject, 0x20000000, 1234567).sizeText(), "1,234,567");
    EXPECT_EQ(empty.endText(), "");
    EXPECT_EQ(empty.rangeText(), "0x20000000");
    EXPECT_EQ(symbol(SymbolInformation::Section, 0x20000000, 0).rangeText(), "");
    EXPECT_EQ(symbol(SymbolInformation::Indirect, 0x20, 4).rangeText(), "");
    SymbolInformation unknownStack = symbol(SymbolInformation::Function, 0, 2);
    EXPECT_EQ(unknownStack.stackUsageText(), "");
    // The arguments in their order: type text, section, file, line, local flag, stack usage.
    SymbolInformation full(SymbolInformation::Function, "f", 0x10, 4, "int(void)", ".text", "main.c", 12, 1, 24);
    EXPECT_EQ(full.typeText(), "int(void)");
    EXPECT_EQ(full.sectionName(), ".text");
    EXPECT_EQ(full.fileName(), "main.c");
    EXPECT_EQ(full.line(), 12);
    EXPECT_TRUE(full.isLocal());
    EXPECT_EQ(full.stackUsageText(), "24");
    EXPECT_TRUE(function.lessThan(empty));
    EXPECT_FALSE(empty.lessThan(function));
    EXPECT_TRUE(empty.equals(symbol(SymbolInformation::Section, 0x20000000, 8)));
    EXPECT_EQ(function.formatAddress(0x123456789), "0x23456789");
    setAddressDigits(16);
    EXPECT_EQ(function.formatAddress(0x123456789), "0x0000000123456789");
    setAddressDigits(8);
}

} // namespace
