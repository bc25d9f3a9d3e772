/*
 * Checks how a VarInfo prints, compares and changes its location, and how expressions use one as a
 * named variable. Most entities are built in memory space 3 of a fake target, with registers and
 * computed values for contrast. The last test places an entity in the target's name table and
 * evaluates text against it, so parser and entity are covered together.
 */
#include "Expression.h"
#include "FakeExpressionTarget.h"
#include "VarInfo.h"

#include <gtest/gtest.h>

namespace {

VarInfo memoryEntity(FakeExpressionTarget &target, uint64_t address, int size, int bitOffset = 0, int bitSize = 0)
{
    return VarInfo(&target, 3, address, nullptr, 0, size, bitOffset, bitSize, false, 4);
}

TEST(VarInfo, LocationText)
{
    FakeExpressionTarget target;
    EXPECT_EQ(memoryEntity(target, 4096, 4).toString(0), "0x00001000");
    EXPECT_EQ(memoryEntity(target, 4096, 4).toString(8), "0x00001008");
    // Bits 2 to 4 follow from 32 - 27 - 3 = 2 as the lowest bit. With dataBitOffset set, the
    // offset 2 is already that bit.
    EXPECT_EQ(memoryEntity(target, 4096, 4, 27, 3).toString(0), "0x00001000 <2-4>");
    VarInfo data = memoryEntity(target, 0x10, 4, 2, 3);
    data.dataBitOffset = true;
    EXPECT_EQ(data.toString(0), "0x00000010 <2-4>");
    VarInfo reg(&target, 13, 0, false, 4);
    EXPECT_EQ(reg.toString(100), "sp") << "registers ignore the offset";
    VarInfo computed(&target, 5, 7, nullptr, 0, 4, 0, 0, false, 4);
    EXPECT_EQ(computed.toString(0), "");
    VarInfo wide(&target, 3, 0x123456789, nullptr, 0, 4, 0, 0, false, 2);
    EXPECT_EQ(wide.toString(0), "0x123456789") << "padded, never cut";
}

// Neither entity is less than the other when only the sizes differ, so being unordered does not
// mean being equal.
TEST(VarInfo, EqualityAndOrder)
{
    FakeExpressionTarget target;
    VarInfo a = memoryEntity(target, 0x100, 4);
    VarInfo b = memoryEntity(target, 0x100, 8);
    EXPECT_FALSE(a.equals(&b)) << "sizes differ";
    EXPECT_FALSE(a.lessThan(&b));
    EXPECT_FALSE(b.lessThan(&a));
    VarInfo copy(a);
    EXPECT_TRUE(a.equals(&copy));
    VarInfo reg(&target, 0, 0, false, 4);
    EXPECT_TRUE(a.lessThan(&reg)) << "memory space 3 before registers";
    EXPECT_FALSE(reg.lessThan(&a));
    VarInfo high1 = memoryEntity(target, 0x100, 4, 4, 2), high2 = memoryEntity(target, 0x100, 4, 8, 2);
    // With this flag the larger bit offset sorts first; without it the smaller one does.
    high1.highBitsFirst = high2.highBitsFirst = true;
    EXPECT_TRUE(high2.lessThan(&high1));
    EXPECT_FALSE(high1.lessThan(&high2));
    VarInfo low1 = memoryEntity(target, 0x100, 4, 4, 2), low2 = memoryEntity(target, 0x100, 4, 8, 2);
    EXPECT_TRUE(low1.lessThan(&low2));
    EXPECT_FALSE(a.equals(nullptr));
    EXPECT_FALSE(a.lessThan(nullptr));
}

TEST(VarInfo, LocationFromTextAndValue)
{
    FakeExpressionTarget target;
    VarInfo a = memoryEntity(target, 0x100, 1);
    a.setLocation("12");
    EXPECT_EQ(a.address, 12u);
    // The location is expected in decimal; text with a hex prefix gives address 0, not 16.
    a.setLocation("0x10");
    EXPECT_EQ(a.address, 0u);
    VarInfo reg(&target, 0, 0, false, 4);
    reg.setLocation("sp");
    EXPECT_EQ(reg.address, 13u);
    try {
        reg.setLocation("nope");
        ADD_FAILURE() << "an unknown register name is refused";
    } catch (const ParserException &e) {
        EXPECT_EQ(e.text(), QStringLiteral("unknown register"));
    }
    EXPECT_EQ(reg.address, 13u) << "the location stays";
    a.contextValue = 9;
    EXPECT_EQ(VarInfo(a).context(), 0u) << "a copy's context starts at 0";

    target.spaces[3][5] = 0x7F;
    target.entities["v"] = std::make_shared<VarInfo>(memoryEntity(target, 5, 1));
    // The one byte 0x7F is 127, and 128 does not fit a signed byte, so the sum wraps to -128.
    EXPECT_EQ(evaluateExpressionToSigned(&target, "v + 1"), -128) << "kept at the left operand's byte size";
    EXPECT_EQ(evaluateText(&target, "v + 1").toString(), "-128");
    // A plain variable prints as its location, while the sum above prints as a number.
    EXPECT_EQ(evaluateText(&target, "v").toString(), "0x00000005");
    // A value outlives the parser's own reference to the entity.
    const ExpressionValue kept = evaluateText(&target, "v");
    // Drops the target's reference; the value must hold its own for the marker to stay valid
    // below.
    target.entities.clear();
    EXPECT_EQ(kept.markerObject()->value().toSigned(), 127);
    EXPECT_TRUE(kept == ExpressionValue(kept.markerReference()));
    const ExpressionValue relocated = ExpressionValue::fromText(kept, "9");
    EXPECT_EQ(relocated.toString(), "0x00000009");
}

} // namespace
