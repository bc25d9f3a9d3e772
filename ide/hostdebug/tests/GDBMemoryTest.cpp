// Registers, memory and disassembly of the GDB session against the real GDB: at the same stop our
// register values, memory bytes and instruction lines are those `gdb --interpreter=mi2` gives.
#include "HostProgramFixture.h"

#include <QtPrinters.h>

#include <base/core/ProductInformation.h>
#include <debugger/frontend/MemoryAccessException.h>
#include <target/memory/MemoryValueReceiver.h>

namespace {

const QByteArray program = R"(unsigned char pattern[2500];
int counter = 5;

int main(void)
{
    for (int i = 0; i < 2500; ++i)
        pattern[i] = (unsigned char)(i * 7);
    counter += pattern[3]; // @stop
    return counter;
}
)";

class UnitRecorder : public MemoryValueReceiver
{
public:
    void begin(uint64_t start, int digits, int unitSize, uint32_t &count) override
    {
        began = QStringLiteral("%1 %2 %3 %4").arg(start).arg(digits).arg(unitSize).arg(count);
    }
    void value(uint64_t address, uint64_t unitValue) override { units << qMakePair(address, unitValue); }
    QString began;
    QList<QPair<uint64_t, uint64_t>> units;
};

// The debugger with the "Disassembly Show Source" setting of its own.
class ListingDebugger : public RecordingDebugger
{
public:
    bool disassemblyShowSource(uint64_t, int) const override { return showSource; }
    bool showSource = false;
};

class GDBMemoryTest : public HostProgramFixture
{
protected:
    void SetUp() override
    {
        HostProgramFixture::SetUp();
        if (IsSkipped())
            return;
        digits = addressDigits();
        setAddressDigits(16);
        executable = build(QStringLiteral("memory.c"), program, {QStringLiteral("-O0")});
        ASSERT_FALSE(executable.isEmpty());
        debugger.startSession(options(executable), false);
        stopLine = QStringLiteral("-break-insert --source \"%1\" --line %2")
                       .arg(path(QStringLiteral("memory.c")))
                       .arg(lineOf(QStringLiteral("memory.c"), "@stop"));
        ASSERT_NE(debugger.setSourceBreakpoint(QString(), Path(path(QStringLiteral("memory.c"))),
                                               lineOf(QStringLiteral("memory.c"), "@stop"), 0, false, false, QString()),
                  nullptr);
        debugger.startDebugging(QString(), false);
        ASSERT_TRUE(debugger.waitStopped());
    }
    void TearDown() override
    {
        debugger.endDebugSession();
        setAddressDigits(digits);
    }
    uint64_t evaluate(const QString &expression)
    {
        GDBMIResult reply;
        EXPECT_EQ(debugger.sendCommand(QStringLiteral("-data-evaluate-expression ") + encodeCString(expression), &reply),
                  QStringLiteral("done"));
        // An address comes with its type in front and its symbol after it.
        for (const QString &word : reply.string(QStringLiteral("value")).split(QLatin1Char(' ')))
            if (word.startsWith(QLatin1String("0x")))
                return word.toULongLong(nullptr, 16);
        return reply.string(QStringLiteral("value")).toULongLong(nullptr, 0);
    }
    // GDB's own raw listing of the 100 bytes from `start`, at the stop.
    std::unique_ptr<GDBMIResult> peerListing(uint64_t start)
    {
        const QString range = QStringLiteral("-data-disassemble -s 0x%1 -e 0x%2 -- 0")
                                  .arg(QString::number(start, 16), QString::number(start + 100, 16));
        const QStringList peer = peerRecords(executable, {stopLine, QStringLiteral("-exec-run"), range});
        return record(peer, QStringLiteral("^done"), 0, QStringLiteral("asm_insns"));
    }
    // Our listing of the same 100 bytes.
    SymbolicDebuggerInterface::DisassemblyBlock *disassembleFrom(uint64_t start)
    {
        debugger.rangeStart = start;
        debugger.rangeEnd = start + 99;
        return debugger.disassembleRange();
    }
    // An instruction of GDB's listing as our listing shows it.
    static QString instructionLine(GDBMIResult *instruction)
    {
        return QStringLiteral("  ") +
               instruction->string(QStringLiteral("inst")).replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    }

    ListingDebugger debugger;
    QString executable, stopLine;
    int digits = 8;
};

TEST_F(GDBMemoryTest, RegistersAreGdbsAndAskedOncePerStop)
{
    const QStringList peer = peerRecords(executable, {stopLine, QStringLiteral("-exec-run"),
                                                      QStringLiteral("-data-list-register-names"),
                                                      QStringLiteral("-data-list-register-values x")});
    const auto names = record(peer, QStringLiteral("^done"), 0, QStringLiteral("register-names"));
    const auto values = record(peer, QStringLiteral("^done"), 0, QStringLiteral("register-values"));
    ASSERT_TRUE(names && values);
    // Numbers are positions in GDB's list, empty names counted.
    const QStringList peerNames = names->stringList(QStringLiteral("register-names.*"));
    const QList<GDBRegister *> &registers = debugger.registers(QString());
    ASSERT_EQ(registers.size(), peerNames.size() - peerNames.count(QString()));
    for (GDBRegister *entry : registers)
        EXPECT_EQ(QString::fromLatin1(entry->name), peerNames.value(int(entry->number)));

    // Registers whose values do not depend on the environment the program started with.
    int compared = 0;
    for (GDBMIResult *peerValue : values->findAll(QStringLiteral("register-values.*"))) {
        const int number = peerValue->string(QStringLiteral("number")).toInt();
        const QString name = peerNames.value(number);
        if (!QStringList({"rip", "rax", "eflags"}).contains(name))
            continue;
        uint64_t value = 0;
        ASSERT_TRUE(debugger.readRegister(nullptr, number, 8, false, value)) << name.toStdString();
        EXPECT_EQ(value, peerValue->string(QStringLiteral("value")).toULongLong(nullptr, 16)) << name.toStdString();
        ++compared;
    }
    EXPECT_EQ(compared, 3);

    // A cached value is answered without GDB; a write goes to GDB and is read from it again.
    const int rax = int(peerNames.indexOf(QStringLiteral("rax")));
    GDBRegister *entry = debugger.findRegister(unsigned(rax));
    ASSERT_TRUE(entry && entry->valueValid);
    entry->cachedValue = 0x1234;
    uint64_t value = 0;
    ASSERT_TRUE(debugger.readRegister(nullptr, rax, 8, false, value));
    EXPECT_EQ(value, 0x1234u);
    ASSERT_TRUE(debugger.writeRegister(nullptr, rax, 8, 0xfeedu, false));
    EXPECT_FALSE(entry->valueValid);
    EXPECT_EQ(evaluate(QStringLiteral("$rax")), 0xfeedu);
    ASSERT_TRUE(debugger.readRegister(nullptr, rax, 8, false, value));
    EXPECT_EQ(value, 0xfeedu);
    EXPECT_FALSE(debugger.readRegister(nullptr, 100000, 8, false, value));
    EXPECT_FALSE(debugger.writeRegister(nullptr, -1, 8, 0, false));
}

TEST_F(GDBMemoryTest, MemoryMovesInPiecesAsGdbHoldsIt)
{
    const uint64_t pattern = evaluate(QStringLiteral("&pattern"));
    ASSERT_NE(pattern, 0u);
    const QStringList peer = peerRecords(executable, {stopLine, QStringLiteral("-exec-run"),
                                                      QStringLiteral("-data-read-memory-bytes &pattern 2500")});
    const auto memory = record(peer, QStringLiteral("^done"), 0, QStringLiteral("memory"));
    ASSERT_TRUE(memory);
    QByteArray bytes(2500, '\0');
    ASSERT_TRUE(debugger.readMemoryBytes(pattern, 2500, reinterpret_cast<unsigned char *>(bytes.data())));
    EXPECT_EQ(bytes.toHex(), memory->string(QStringLiteral("memory.[0].contents")).toLatin1());

    // Units: 6 bytes of 4-byte units are 2 units, little-endian.
    UnitRecorder units;
    debugger.readMemory(nullptr, pattern, 6, 4, false, &units);
    EXPECT_EQ(units.began, QStringLiteral("%1 16 4 2").arg(pattern));
    ASSERT_EQ(units.units.size(), 2);
    EXPECT_EQ(units.units[0], qMakePair(pattern, uint64_t(0x150e0700)));
    EXPECT_EQ(units.units[1], qMakePair(pattern + 4, uint64_t(0x312a231c)));

    // A write reads back in GDB.
    debugger.writeMemoryValue(nullptr, evaluate(QStringLiteral("&counter")), 0x01020304, 4);
    EXPECT_EQ(evaluate(QStringLiteral("counter")), 0x01020304u);
    const unsigned char ones[3] = {1, 1, 1};
    ASSERT_TRUE(debugger.writeMemoryBytes(pattern + 1, 3, ones));
    EXPECT_EQ(evaluate(QStringLiteral("*(unsigned int *)pattern")), 0x01010100u);

    // The memory windows take every address but the null pointer.
    EXPECT_TRUE(debugger.isValidAddress(pattern));
    EXPECT_FALSE(debugger.isValidAddress(0));

    // Memory GDB cannot read: the read fails, delivers nothing and reports the memory unreadable.
    UnitRecorder nothing;
    EXPECT_FALSE(debugger.readMemoryBytes(0, 16, reinterpret_cast<unsigned char *>(bytes.data())));
    EXPECT_THROW(debugger.readMemory(nullptr, 0, 16, 4, false, &nothing), MemoryAccessException);
    EXPECT_TRUE(nothing.units.isEmpty());
    EXPECT_TRUE(debugger.readMemoryBytes(0, 0, nullptr)) << "nothing to read";
}

// GDB's raw listing, one numbered line per instruction, also with "Disassembly Show Source" on.
TEST_F(GDBMemoryTest, DisassemblyInPiecesIsGdbsListing)
{
    const uint64_t main = evaluate(QStringLiteral("&main"));
    ASSERT_NE(main, 0u);
    const auto listing = peerListing(main);
    ASSERT_TRUE(listing);

    debugger.showSource = true;
    SymbolicDebuggerInterface::DisassemblyBlock *record = disassembleFrom(main);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(debugger.disassemblyCache.front().get(), record);
    const QList<GDBMIResult *> instructions = listing->findAll(QStringLiteral("asm_insns.*"));
    ASSERT_EQ(record->lines.size(), instructions.size()) << "no instruction cut where one piece ends";
    for (int i = 0; i < instructions.size(); ++i) {
        EXPECT_EQ(record->lines[i], instructionLine(instructions[i]));
        uint64_t address = 0;
        int bytes = 0;
        ASSERT_TRUE(record->lineMap.lookupLine(i + 1, &address, &bytes));
        EXPECT_EQ(address, instructions[i]->string(QStringLiteral("address")).toULongLong(nullptr, 16));
    }
    // The same range again replaces its record instead of adding one.
    debugger.disassembleRange();
    EXPECT_EQ(debugger.disassemblyCache.size(), 1u);
}

} // namespace
