// Cell arithmetic, equality, ordering and the printed form across the kinds of cell.
#include <forth/core/ForthCell.h>
#include <forth/core/ForthException.h>
#include <forth/core/PCFA.h>
#include <forth/memory/PMemory.h>

#include <QtPrinters.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// The printed result, or "throw <code>: <text>" for a failure.
QString outcome(const std::function<ForthCell()> &operation)
{
    try {
        return operation().toText();
    } catch (const ForthException &e) {
        return QStringLiteral("throw %1: %2").arg(e.code).arg(e.text());
    }
}

QString truth(const std::function<bool()> &test)
{
    return outcome([&] { return ForthCell(qint64(test())); });
}

struct Regions {
    PIMemory buf{QStringLiteral("BUF")};
    PIMemory other{QStringLiteral("OTHER")};
    ForthCell at(qint64 offset) { return ForthCell::dataAddress(&buf, offset); }
};

} // namespace

TEST(ForthCell, ArithmeticFollowsTheKindRules)
{
    Regions r;
    const ForthCell f(1.5), s(QStringLiteral("x"));
    const qint64 most = std::numeric_limits<qint64>::max(), least = std::numeric_limits<qint64>::min();
    const char *combination = "throw -24: invalid argument: invalid operand combination";
    const char *literal = "throw -24: invalid argument: unrelocated literal required";
    const struct {
        const char *name;
        std::function<ForthCell()> operation;
        const char *result;
    } cases[] = {
        {"5 - 3", [] { return ForthCell(5).subtract(ForthCell(3)); }, "2"},
        {"wrapping sum", [&] { return ForthCell(most).add(ForthCell(1)); }, "-9223372036854775808"},
        {"address + integer", [&] { return r.at(4).add(ForthCell(2)); }, "#<DATA-ADDRESS BUF+6>"},
        {"integer + address", [&] { return ForthCell(2).add(r.at(1)); }, "#<DATA-ADDRESS BUF+3>"},
        {"address - integer", [&] { return r.at(4).subtract(ForthCell(1)); }, "#<DATA-ADDRESS BUF+3>"},
        {"address below its region", [&] { return r.at(0).subtract(ForthCell(2)); }, "#<DATA-ADDRESS BUF-2>"},
        {"address - address", [&] { return r.at(7).subtract(r.at(2)); }, "5"},
        {"addresses of two regions", [&] { return r.at(7).subtract(ForthCell::dataAddress(&r.other, 2)); }, combination},
        {"integer - address", [&] { return ForthCell(1).subtract(r.at(2)); }, combination},
        {"float + integer", [&] { return f.add(ForthCell(1)); }, combination},
        {"float + float", [&] { return f.add(f); }, combination},
        {"string + integer", [&] { return s.add(ForthCell(1)); }, combination},
        {"address + address", [&] { return r.at(1).add(r.at(1)); }, combination},
        {"and", [] { return ForthCell(12).bitAnd(ForthCell(10)); }, "8"},
        {"or of an address", [&] { return r.at(4).bitOr(ForthCell(1)); }, "#<DATA-ADDRESS BUF+5>"},
        {"xor with an address", [&] { return ForthCell(1).bitXor(r.at(3)); }, "#<DATA-ADDRESS BUF+2>"},
        {"and of a float", [&] { return f.bitAnd(ForthCell(1)); }, combination},
        {"product wraps", [&] { return ForthCell(most).multiply(ForthCell(2)); }, "-2"},
        {"quotient toward zero", [] { return ForthCell(-7).divide(ForthCell(2)); }, "-3"},
        {"remainder takes the dividend's sign", [] { return ForthCell(-7).remainder(ForthCell(2)); }, "-1"},
        {"divide by zero", [] { return ForthCell(5).divide(ForthCell(0)); }, "throw -10: divide by zero"},
        {"remainder by zero", [] { return ForthCell(5).remainder(ForthCell(0)); }, "throw -10: divide by zero"},
        {"least / -1", [&] { return ForthCell(least).divide(ForthCell(-1)); }, "-9223372036854775808"},
        {"least mod -1", [&] { return ForthCell(least).remainder(ForthCell(-1)); }, "0"},
        {"product of an address", [&] { return r.at(1).multiply(ForthCell(2)); }, literal},
        {"divisor is tested after the dividend", [&] { return s.divide(ForthCell(0)); }, literal},
    };
    for (const auto &c : cases)
        EXPECT_EQ(outcome(c.operation), QLatin1String(c.result)) << c.name;
}

TEST(ForthCell, EqualityNeverThrowsAndOrderingNeedsComparableKinds)
{
    Regions r;
    const ForthCell s(QStringLiteral("x")), f(1.5), empty, xt = ForthCell::codeAddress(&r.buf);
    const char *combination = "throw -24: invalid argument: invalid operand combination";
    const struct {
        const char *name;
        std::function<bool()> test;
        const char *result;
    } cases[] = {
        {"integers", [] { return ForthCell(3).equals(ForthCell(3)); }, "1"},
        {"same address", [&] { return r.at(2).equals(r.at(2)); }, "1"},
        {"other offset", [&] { return r.at(2).equals(r.at(3)); }, "0"},
        {"other region", [&] { return r.at(2).equals(ForthCell::dataAddress(&r.other, 2)); }, "0"},
        {"a string is not itself", [&] { return s.equals(s); }, "0"},
        {"a float is not itself", [&] { return f.equals(f); }, "0"},
        {"an empty cell is not 0", [&] { return empty.equals(ForthCell(0)); }, "0"},
        {"an execution token is not itself", [&] { return xt.equals(xt); }, "0"},
        {"differs", [&] { return s.differs(s); }, "1"},
        {"2 < 3", [] { return ForthCell(2).lessThan(ForthCell(3)); }, "1"},
        {"3 > 2", [] { return ForthCell(3).greaterThan(ForthCell(2)); }, "1"},
        {"-1 < 0 signed", [] { return ForthCell(-1).lessThan(ForthCell(0)); }, "1"},
        {"2 >= 2", [] { return ForthCell(2).notLessThan(ForthCell(2)); }, "1"},
        {"addresses of one region", [&] { return r.at(1).lessThan(r.at(2)); }, "1"},
        {"addresses of two regions", [&] { return r.at(1).lessThan(ForthCell::dataAddress(&r.other, 2)); }, combination},
        {"address and integer", [&] { return r.at(1).greaterThan(ForthCell(0)); }, combination},
        {"floats", [&] { return f.lessThan(f); }, combination},
        {"strings", [&] { return s.notLessThan(s); }, combination},
    };
    for (const auto &c : cases)
        EXPECT_EQ(truth(c.test), QLatin1String(c.result)) << c.name;
}

TEST(ForthCell, PrintedFormsAndKindChecks)
{
    Regions r;
    PColonChild dup(QStringLiteral("DUP"));
    EXPECT_EQ(ForthCell(3.14159265).toText(), QStringLiteral("3.14159"));
    EXPECT_EQ(ForthCell(100000.0).toText(), QStringLiteral("100000"));
    EXPECT_EQ(ForthCell(-42).toText(), QStringLiteral("-42"));
    EXPECT_EQ(ForthCell(qint64(1) << 40).toText(), QStringLiteral("1099511627776"));
    EXPECT_EQ(ForthCell().toText(), QStringLiteral("0"));
    EXPECT_EQ(ForthCell(QStringLiteral("a b")).toText(), QStringLiteral("a b"));
    EXPECT_EQ(r.at(0).toText(), QStringLiteral("#<DATA-ADDRESS BUF>"));
    EXPECT_EQ(r.at(-1).toText(), QStringLiteral("#<DATA-ADDRESS BUF-1>"));
    EXPECT_EQ(dup.cfa().toText(), QStringLiteral("#<CODE-ADDRESS DUP>"));

    EXPECT_EQ(r.at(3).asRegion(), &r.buf);
    EXPECT_EQ(dup.cfa().asWord(), &dup);
    EXPECT_EQ(outcome([] { return ForthCell::dataAddress(ForthCell(1).asRegion(), 0); }),
              QStringLiteral("throw -9: invalid address: not a data address"));
    EXPECT_EQ(outcome([&] { return ForthCell::codeAddress(r.at(0).asWord()); }),
              QStringLiteral("throw -9: invalid address: not a code address"));
    EXPECT_TRUE(r.at(0).isDataAddress() && dup.cfa().isCodeAddress() && ForthCell(1).isInteger());
    EXPECT_FALSE(ForthCell(1.0).isInteger() || ForthCell().isInteger());
}
