// Functions found and described by address over a hand-made unit: a nameless function with a
// nested one inside it, a gap, and a function after the gap.
#include "DwarfTestSupport.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

QByteArray describedAbbreviations()
{
    Bytes b;
    b.uleb(1).uleb(0x11).u8(1).uleb(0x03).uleb(0x08).uleb(0x11).uleb(0x01).uleb(0x12).uleb(0x06).uleb(0).uleb(0);
    // This subprogram has neither a name nor a type, which is what the "unknown" and "void"
    // answers are checked against.
    b.uleb(2).uleb(0x2e).u8(1).uleb(0x11).uleb(0x01).uleb(0x12).uleb(0x06).uleb(0).uleb(0);
    b.uleb(3).uleb(0x2e).u8(0).uleb(0x03).uleb(0x08).uleb(0x11).uleb(0x01).uleb(0x12).uleb(0x06).uleb(0x49).uleb(0x13)
        .uleb(0).uleb(0);
    b.uleb(4).uleb(0x24).u8(0).uleb(0x03).uleb(0x08).uleb(0x3e).uleb(0x0b).uleb(0x0b).uleb(0x0b).uleb(0).uleb(0);
    b.uleb(0);
    return b.data;
}

QByteArray describedUnit()
{
    const uint32_t header = 11;
    Bytes c;
    c.uleb(1).str("a.c").u32(0x1000).u32(0x100);
    // The offset of int within the unit, 11 + 13 = 24. The type references are relative to the
    // unit, so it has to be taken before int is written.
    const uint32_t intAt = header + uint32_t(c.size());
    c.uleb(4).str("int").u8(0x05).u8(4);
    // Lengths follow the start addresses: the nameless function covers 0x1000 to 0x1040 and inner,
    // its child, 0x1010 to 0x1018. After begins at 0x1080, which leaves the gap.
    c.uleb(2).u32(0x1000).u32(0x40);
    c.uleb(3).str("inner").u32(0x1010).u32(0x8).u32(intAt);
    // Closes the nameless function, so that "after" becomes its sibling and not another nested
    // function.
    c.u8(0);
    c.uleb(3).str("after").u32(0x1080).u32(0x10).u32(intAt);
    c.u8(0);
    return unitBytes(4, c.data);
}

QByteArray describedRanges()
{
    Bytes body;
    // The set's header is 12 bytes including the length, so 4 bytes of padding bring the first
    // pair to a multiple of 8, twice the address size. The pair covers 0x1000 to 0x1100, the whole
    // unit, and a pair of zeros ends the list.
    body.u16(2).u32(0).u8(4).u8(0).u32(0).u32(0x1000).u32(0x100).u32(0).u32(0);
    Bytes set;
    set.u32(uint32_t(body.size())).raw(body.data);
    return set.data;
}

TEST(FunctionDescriptionTest, InnermostFunctionsGapsAndNamelessFunctions)
{
    LoadedDwarf l = loadSections({{".debug_abbrev", describedAbbreviations()},
                                  {".debug_info", describedUnit()},
                                  {".debug_aranges", describedRanges()}});
    ASSERT_TRUE(l.dwarf);
    // 0x1014 is inside both functions and must give the inner one; 0x1020 is past inner and gives
    // the nameless one; 0x1050 is within the unit but in no function.
    const struct { uint64_t address; const char *name; const char *returns; } cases[] = {
        {0x1014, "inner", "int"},
        {0x1020, "unknown", "void"},
        {0x1050, "", ""},
        {0x1084, "after", "int"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        DwarfDebuggingInformationEntry *function = l.dwarf->entryAtAddress(c.address);
        // An empty expected name stands for the gap, where the lookup must give null.
        EXPECT_EQ(function != nullptr, *c.name != 0);
        // Filled beforehand so that the gap case shows the outputs being cleared and not merely
        // left alone.
        QString name = QStringLiteral("stale"), returns = QStringLiteral("stale");
        Path source;
        int32_t line = -1;
        uint64_t from = 0, to = 0;
        // Without line rows nothing is found, but the function is still named.
        EXPECT_FALSE(l.dwarf->describeFunctionAt(c.address, name, returns, source, line, from, to));
        EXPECT_EQ(name, QLatin1String(c.name));
        EXPECT_EQ(returns, QLatin1String(c.returns));
    }
    EXPECT_TRUE(l.dwarf->messages.isEmpty()) << qPrintable(l.dwarf->messages.join(QString()));
}

} // namespace
