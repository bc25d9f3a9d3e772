#include <minidump/SourceLineResolver.h>

#include <gtest/gtest.h>

namespace {

// The PUBLIC rows are out of address order, and the last row is of no known kind; parsing must
// accept both.
const char Symbols[] = "MODULE Linux x86_64 0123 tool\n"
                       "FILE 0 /src/tool.c\n"
                       "FUNC 1000 40 0 compute(int)\n"
                       "1000 10 7 0\n"
                       "1010 30 9 0\n"
                       "FUNC m 2000 10 0 twice\n"
                       "PUBLIC 3000 0 exported\n"
                       "PUBLIC 1800 0 between\n"
                       "PUBLIC 2008 0 inner\n"
                       "STACK CFI INIT 1000 40 .cfa: $rsp 8 + .ra: .cfa -8 + ^\n"
                       "STACK CFI 1001 .cfa: $rsp 16 + $rbp: .cfa -16 + ^\n"
                       "STACK CFI 1004 .cfa: $rbp 16 +\n"
                       "not a record\n";

TEST(ModuleSymbols, FindsFunctionsLinesAndPublicSymbols)
{
    ModuleSymbols symbols;
    ASSERT_TRUE(symbols.parse(Symbols));
    struct Case
    {
        uint64_t rva;
        const char *function;
        uint64_t base;
        int line;
    };
    // The nearest symbol starting at or below the address wins: 0x200c lies within twice (0x2000
    // to 0x200f), yet inner at 0x2008 is closer. A FUNC ends with its size, so 0x1040 finds
    // nothing, while a PUBLIC has no size and reaches on, as 0x5000 shows.
    const Case cases[] = {{0x1000, "compute(int)", 0x1000, 7}, {0x1015, "compute(int)", 0x1000, 9},
                          {0x1040, "", 0, 0},  // past the function, before the next public symbol
                          {0x1900, "between", 0x1800, 0}, {0x2004, "twice", 0x2000, 0}, {0x200c, "inner", 0x2008, 0},
                          {0x2010, "inner", 0x2008, 0}, {0x5000, "exported", 0x3000, 0}, {0x10, "", 0, 0}};
    for (const Case &c : cases) {
        const SourceLocation at = symbols.lookup(c.rva);
        EXPECT_EQ(at.function, c.function) << std::hex << c.rva;
        EXPECT_EQ(at.functionBase, c.base) << std::hex << c.rva;
        EXPECT_EQ(at.line, c.line) << std::hex << c.rva;
        EXPECT_EQ(at.file, c.line ? "/src/tool.c" : "") << std::hex << c.rva;
    }
    EXPECT_FALSE(ModuleSymbols().parse("MODULE only\nnothing else\n"));
}

TEST(ModuleSymbols, CallFrameRulesAccumulateUpToTheAddress)
{
    ModuleSymbols symbols;
    ASSERT_TRUE(symbols.parse(Symbols));
    std::map<std::string, std::string> rules;
    // At 0x1002 the row at 0x1001 has replaced the initial .cfa and added $rbp, .ra remains from
    // INIT, and the row at 0x1004 does not apply yet.
    ASSERT_TRUE(symbols.cfiRules(0x1002, rules));
    EXPECT_EQ(rules, (std::map<std::string, std::string>{
                         {".cfa", "$rsp 16 +"}, {".ra", ".cfa -8 + ^"}, {"$rbp", ".cfa -16 + ^"}}));
    rules.clear();
    ASSERT_TRUE(symbols.cfiRules(0x1020, rules));
    EXPECT_EQ(rules[".cfa"], "$rbp 16 +");
    rules.clear();
    // The range's end is exclusive: 0x1000 + 0x40 is the first address without rules.
    EXPECT_FALSE(symbols.cfiRules(0x1040, rules));
}

TEST(PostfixEvaluator, EvaluatesRulesOverRegistersAndMemory)
{
    const std::map<std::string, uint64_t> values{{"$rsp", 0x1000}, {".cfa", 0x2000}};
    // Memory holds its own address plus one, so ".cfa -8 + ^" reads 0x1ff8 and gives 0x1ff9;
    // address 0 is unreadable.
    auto read = [](void *, uint64_t address, uint64_t &value) {
        value = address + 1;
        return address != 0;
    };
    const PostfixEvaluator evaluator(values, read, nullptr);
    struct Case
    {
        const char *expression;
        bool ok;
        uint64_t value;
    };
    // An expression must leave exactly one value: "1 2" leaves two and fails.
    const Case cases[] = {{"$rsp 8 +", true, 0x1008}, {".cfa -8 + ^", true, 0x1ff9}, {"$rsp 16 @", true, 0x1000},
                          {"7 2 %", true, 1},         {"$rsp 0 /", false, 0},       {"$rax", false, 0},
                          {"1 +", false, 0},          {"1 2", false, 0},            {"0 ^", false, 0},
                          {".undef", false, 0}};
    for (const Case &c : cases) {
        uint64_t value = 0;
        EXPECT_EQ(evaluator.evaluate(c.expression, value), c.ok) << c.expression;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.expression;
        }
    }
}

} // namespace
