// The exact commands the session sends for memory, registers, disassembly and user expressions,
// against a scripted GDB that writes down what it reads and answers with fixed records.
#include "GCCHostCorvelWindowDebugger.h"

#include <QtPrinters.h>

#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <toolchain/gcc/hostdebug/VariableListBuilder.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Reads the log path from its last argument; disassembles two 4-byte instructions from -s on.
const char scriptedGdb[] = R"(#!/bin/sh
for last; do :; done
while IFS= read -r line; do
  printf '%s\n' "$line" >> "$last"
  case "$line" in
    "-data-read-memory-bytes 0x1400 1024") echo '^error,msg="Cannot access memory at address 0x1400"' ;;
    -symbol-list-lines*jump*) echo '^done,lines=[{pc="0x1000",line="3"}]' ;;
    -data-read-memory-bytes*) echo '^done,memory=[{begin="0x0",offset="0x0",end="0x0",contents="ab01"}]' ;;
    -data-disassemble*)
      set -- $line
      next=$(printf '0x%x' $(($3 + 4)))
      echo "^done,asm_insns=[{address=\"$3\",inst=\"mov\\\\tx\"},{address=\"$next\",inst=\"nop\"}]" ;;
    -data-list-register-names*) echo '^done,register-names=["rax","","rcx"]' ;;
    -data-list-register-values*) echo '^done,register-values=[{number="2",value="0x2a"}]' ;;
    -var-create*) echo '^done,name="var1",numchild="0",value="5",type="int"' ;;
    '-break-insert "moved"')
      echo '^done,bkpt={number="7",addr="0x1000"}'
      echo '=breakpoint-modified,bkpt={number="7",addr="0x2000",times="3"}' ;;
    -gdb-exit) echo '^exit'; exit 0 ;;
    *) echo '^done' ;;
  esac
done
)";

// A list builder that notes the names of the values it is given and hands back no row.
class Rows : public VariableListBuilder
{
public:
    void *addValue(const QString &name, const QString &, const ExpressionValue &, const QString &, const QString &) override
    {
        names << name;
        return nullptr;
    }
    QStringList names;
};

// Runs a real session against the scripted GDB. The script logs a line before it answers it, so a
// command whose reply has arrived can be found in the log.
class GDBCommandTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        QFile script(directory.filePath(QStringLiteral("gdb")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(scriptedGdb);
        // Closing writes the script out before the session starts it.
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        GDBSessionOptions options;
        options.gdbExecutable = script.fileName();
        // The script takes its last argument as the log path, so nothing may follow this option on
        // GDB's command line.
        options.gdbAdditionalOptions = QStringList{log()};
        options.programPath = QStringLiteral("/bin/true");
        options.runInTerminal = false;
        debugger.startSession(options, false);
        // Drops the commands of the session start, so that a test sees just its own.
        commands();
    }
    // Also runs after a SetUp that stopped at a failed assertion, when no session was started.
    void TearDown() override { debugger.endDebugSession(); }
    QString log() const { return directory.filePath(QStringLiteral("commands")); }
    // The commands sent since the last call.
    QStringList commands()
    {
        QFile file(log());
        file.open(QIODevice::ReadOnly);
        const QStringList all = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QStringList fresh = all.mid(seen);
        seen = all.size();
        return fresh;
    }

    // Declared before the debugger and so destroyed after it: the script and the log outlive the
    // session.
    QTemporaryDir directory;
    GCCHostCorvelWindowDebugger debugger;
    int seen = 0;
};

TEST_F(GDBCommandTextTest, MemoryMovesInPiecesOf1024BytesAndStopsAtARefusedOne)
{
    unsigned char buffer[2500] = {};
    // The first piece covers 0x1000 to 0x13ff. The script refuses the second at 0x1400, so the
    // whole read fails and no third piece is asked for.
    EXPECT_FALSE(debugger.readMemoryBytes(0x1000, 2500, buffer));
    EXPECT_EQ(commands(), QStringList({"-data-read-memory-bytes 0x1000 1024", "-data-read-memory-bytes 0x1400 1024"}));
    EXPECT_EQ(buffer[0], 0xab) << "the piece before the refused one is read";
    EXPECT_EQ(buffer[1], 0x01);
    // 2500 bytes are 1024 + 1024 + 452, hence the shorter last piece at 0x2800. The script answers
    // with two bytes a piece, and the read still counts as done.
    EXPECT_TRUE(debugger.readMemoryBytes(0x2000, 2500, buffer));
    EXPECT_EQ(commands(), QStringList({"-data-read-memory-bytes 0x2000 1024", "-data-read-memory-bytes 0x2400 1024",
                                       "-data-read-memory-bytes 0x2800 452"}));
    const unsigned char bytes[3] = {0x0f, 0xa0, 0x5c};
    EXPECT_TRUE(debugger.writeMemoryBytes(0x3000, 3, bytes));
    // The value is written lowest byte first: 0x0102 in 2 bytes becomes 0201. The byte array above
    // keeps its order.
    debugger.writeMemoryValue(nullptr, 0x3010, 0x0102, 2);
    EXPECT_EQ(commands(), QStringList({"-data-write-memory-bytes 0x3000 0FA05C", "-data-write-memory-bytes 0x3010 0201"}));
}

TEST_F(GDBCommandTextTest, RegistersKeepGdbsNumbersAndAreAskedOncePerStop)
{
    uint64_t value = 0;
    EXPECT_FALSE(debugger.readRegister(nullptr, 2, 8, false, value)) << "no register list yet";
    EXPECT_TRUE(commands().isEmpty());
    // Fetches the names "rax", "" and "rcx". A register's number is its place in GDB's list, so
    // rcx keeps 2 although it is the second register here.
    const QList<GDBRegister *> &registers = debugger.registers(QString());
    ASSERT_EQ(registers.size(), 2);
    EXPECT_EQ(registers[1]->number, 2u) << "the empty name holds number 1";
    ASSERT_TRUE(debugger.readRegister(nullptr, 2, 8, false, value));
    // Answered from the value the first read kept: the log below shows one value request for two
    // reads.
    ASSERT_TRUE(debugger.readRegister(nullptr, 2, 8, false, value));
    EXPECT_EQ(value, 0x2au);
    EXPECT_EQ(commands(), QStringList({"-data-list-register-names",
                                       "-data-list-register-values --skip-unavailable x 2"}));
    // Number 1 belongs to the empty name, so there is no register to read and no command is sent,
    // as the next log check shows.
    EXPECT_FALSE(debugger.readRegister(nullptr, 1, 8, false, value));
    // A write goes through a GDB variable object on the register's name, found from its number,
    // and the object is deleted afterwards.
    ASSERT_TRUE(debugger.writeRegister(nullptr, 2, 8, 7, false));
    EXPECT_EQ(commands(), QStringList({"-var-create - * $rcx", "-var-assign var1 7", "-var-delete var1"}));
    ASSERT_TRUE(debugger.readRegister(nullptr, 2, 8, false, value));
    EXPECT_EQ(commands(), QStringList({"-data-list-register-values --skip-unavailable x 2"})) << "asked again after a write";
}

TEST_F(GDBCommandTextTest, DisassemblyIsNumberedAcrossPiecesWithRealTabs)
{
    debugger.rangeStart = 0x1000;
    // A piece spans 0x40 bytes. One from 0x1020 would end at 0x1060, short of the range; one from
    // 0x1024 ends at 0x1064 and is the last.
    debugger.rangeEnd = 0x1063;
    SymbolicDebuggerInterface::DisassemblyBlock *record = debugger.disassembleRange();
    // Kept in a variable because both the texts and the number of commands are checked.
    const QStringList sent = commands();
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.first(), QStringLiteral("-data-disassemble -s 0x1000 -e 0x1040 -- 0"));
    EXPECT_EQ(sent.value(1), QStringLiteral("-data-disassemble -s 0x1004 -e 0x1044 -- 0"))
        << "the next piece starts at the instruction the last one may have cut";
    // Each scripted piece holds two instructions; every piece but the last gives its second one to
    // the next: pieces from 0x1000 to 0x1024 by 4, the last one reaching the end of the range.
    ASSERT_EQ(record->lines.size(), 11);
    EXPECT_EQ(sent.size(), 10);
    // The tab arrives as a real character, behind an indent of two spaces.
    EXPECT_EQ(record->lines.first(), QStringLiteral("  mov\tx"));
    for (int line = 1; line <= record->lines.size(); ++line) {
        uint64_t address = 0;
        int bytes = 0;
        ASSERT_TRUE(record->lineMap.lookupLine(line, &address, &bytes)) << line;
        EXPECT_EQ(address, 0x1000u + 4u * unsigned(line - 1)) << line;
    }
}

TEST_F(GDBCommandTextTest, UserExpressionsAreOneQuotedArgument)
{
    Rows rows;
    EvaluationContext scope;
    // The expression holds a quote, a backslash and a line break. Sent as it is, its second line
    // would be a command of its own, and the script would end on -gdb-exit.
    EXPECT_TRUE(debugger.listExpression(scope, QString(), QStringLiteral("a\" \\ b\n-gdb-exit"), &rows));
    EXPECT_EQ(commands(), QStringList({"-var-create - * \"a\\\" \\\\ b\\n-gdb-exit\"", "-var-delete var1"}));
    // The assigned value is quoted like the expression, so its minus sign stays inside the
    // argument.
    debugger.assignExpressionValue(scope, QStringLiteral("x[\"k\"]"), ExpressionValue::makeSigned(-3, 4));
    EXPECT_EQ(commands(), QStringList({"-var-create - * \"x[\\\"k\\\"]\"", "-var-assign var1 \"-3\"", "-var-delete var1"}));
    // Without the escape, the quote would end the argument and -t would be read as an option.
    debugger.setExpressionBreakpoint(scope, QStringLiteral("f\" -t"), QString(), 0, false, false, QString());
    EXPECT_EQ(commands(), QStringList({"-break-insert \"f\\\" -t\""}));
    // A file name is one argument too, in the line-table question; a file GDB has no lines of
    // takes no breakpoint.
    EXPECT_EQ(debugger.setSourceBreakpoint(QString(), Path(QStringLiteral("/src/a\"b.c")), 3, 0, false, false, QString()),
              nullptr);
    EXPECT_EQ(commands(), QStringList({"-symbol-list-lines \"/src/a\\\"b.c\""}));
    // And where the program is moved to a line.
    debugger.setNextStatement(QString(), Path(QStringLiteral("/src/jump\" -t.c")), 3);
    const QStringList sent = commands();
    ASSERT_GE(sent.size(), 3);
    EXPECT_EQ(sent[1], "-break-insert -t --source \"/src/jump\\\" -t.c\" --line 3");
    EXPECT_EQ(sent[2], "-exec-jump \"/src/jump\\\" -t.c:3\"");
}

// For "moved" the script replies with address 0x1000 and then sends a breakpoint-modified
// notification with 0x2000. The breakpoint must keep the address of the reply.
TEST_F(GDBCommandTextTest, NotificationsOfOtherClassesLeaveTheBreakpointAsGdbPlacedIt)
{
    DebuggerBreakpoint *breakpoint =
        debugger.setExpressionBreakpoint(EvaluationContext(), QStringLiteral("moved"), QString(), 0, false, false, QString());
    ASSERT_NE(breakpoint, nullptr);
    // The notification that follows the reply is read with the next command's reply.
    EXPECT_EQ(debugger.sendCommand(QStringLiteral("-break-list"), nullptr), QStringLiteral("done"));
    EXPECT_EQ(breakpoint->address(), 0x1000u);
    // The deletion names the breakpoint by the number 7 that GDB gave in its reply.
    debugger.deleteBreakpoint(breakpoint);
    EXPECT_EQ(commands().last(), QStringLiteral("-break-delete 7"));
}

TEST_F(GDBCommandTextTest, LocalsAreNamesOnlyAndFileScopeNamesUseTheNormalisedPath)
{
    Rows rows;
    debugger.listLocals(nullptr, &rows);
    // The 0 asks GDB for the names without their values.
    EXPECT_EQ(commands(), QStringList({"-stack-list-locals 0"}));
    EvaluationContext scope;
    // The "/./" has to be gone from the command: GDB gets the plain path in single quotes before
    // "::v". The scopes without a path in the other tests send the expression with no such prefix.
    scope.path = Path(directory.path() + QStringLiteral("/./gdb"));
    EXPECT_TRUE(debugger.listExpression(scope, QString(), QStringLiteral("v"), &rows));
    EXPECT_EQ(commands(), QStringList({QStringLiteral("-var-create - * \"'%1'::v\"").arg(directory.filePath(QStringLiteral("gdb"))),
                                       QStringLiteral("-var-delete var1")}));
}

} // namespace
