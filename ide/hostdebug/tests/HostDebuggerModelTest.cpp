// The arguments a frame reports, through the frame and through the debugger.
#include "GCCHostCorvelWindowDebugger.h"
#include "GDBFrame.h"
#include "VariableListBuilder.h"

#include <gtest/gtest.h>

namespace {

// Writes each entry as "name|expression|value|type|extra".
class LinePrinter : public VariableListBuilder
{
public:
    // Returns null as there is no item to hand back; what was added is found in the two lists,
    // which grow together, one entry per call.
    void *addValue(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                  const QString &extra) override
    {
        // Empty fields keep their separators, so an argument without type and extra ends in two
        // bars, as in "argc|argc|1||".
        lines << QStringList{name, expression, value.text(), type, extra}.join(QLatin1Char('|'));
        kinds << value.kind();
        return nullptr;
    }
    QStringList lines;
    QList<int> kinds;
};

TEST(HostDebuggerModelTest, AFrameReportsItsArgumentsInListingOrderAsTexts)
{
    // The address needs more than 32 bits, so a narrowing anywhere in the frame would fail the
    // checks below.
    GDBFrame frame(QStringLiteral("/src/hello.c"), QStringLiteral("main"), 7, 0x7ffff7a0123ull, QStringLiteral("1"));
    EXPECT_EQ(frame.fileName(), QStringLiteral("/src/hello.c"));
    EXPECT_EQ(frame.functionName(), QStringLiteral("main"));
    EXPECT_EQ(frame.line(), 7);
    EXPECT_EQ(frame.address(), 0x7ffff7a0123ull);
    EXPECT_EQ(frame.level(), QStringLiteral("1"));
    LinePrinter printer;
    GCCHostCorvelWindowDebugger debugger;
    debugger.listArguments(&frame, &printer);
    EXPECT_TRUE(printer.lines.isEmpty()) << "no arguments listed yet";
    frame.addArgument(QStringLiteral("argc"), QStringLiteral("1"));
    frame.addArgument(QStringLiteral("argv"), QStringLiteral("0x7ffe0 \"./a.out\""));
    debugger.listArguments(&frame, &printer);
    EXPECT_EQ(printer.lines, QStringList({"argc|argc|1||", "argv|argv|0x7ffe0 \"./a.out\"||"}));
    // Even argc's 1 arrives as a string: the argument values are passed on as the texts they were
    // added with, not turned into numbers.
    EXPECT_EQ(printer.kinds, QList<int>({ExpressionValue::String, ExpressionValue::String}));
    EXPECT_EQ(frame.programCounter(), 0x7ffff7a0123ull);
    // Without this the two lines from before would still be there and hide whether a null frame
    // adds nothing.
    printer.lines.clear();
    debugger.listArguments(nullptr, &printer);
    EXPECT_TRUE(printer.lines.isEmpty());
}

} // namespace
