// The host debugger's model: threads and their columns, breakpoint addresses, registers, the type
// cache, the address window, the program's terminal and the settings it reads.
#include "GCCHostCorvelWindowDebugger.h"
#include "GDBBreakpoint.h"
#include "GDBHostTargetInterfaceFactory.h"
#include "GDBRegister.h"
#include "GDBThread.h"
#include "HostDebuggerTypeCache.h"

#include <base/core/ProductInformation.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/GCCHostCorvelEnvironmentSettings.h>

#include <QTemporaryDir>

#include <cstring>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Reaches the debugger's lists as the record handling fills them.
class ModelDebugger : public GCCHostCorvelWindowDebugger
{
public:
    using GCCHostCorvelWindowDebugger::GCCHostCorvelWindowDebugger;
    using GDBHostDebugger::inferiorPtyFd;
    using GDBHostDebugger::terminalPtyFd;
    using GDBHostDebugger::threads;
};

TEST(HostDebugMembersTest, ThreadsColumnsAndStates)
{
    GDBThread thread(QStringLiteral("1"));
    EXPECT_EQ(thread.id(), QStringLiteral("1"));
    thread.setName(QStringLiteral("LWP 7"));
    thread.setFunctionName(QStringLiteral("main"));
    thread.setAddressText(QStringLiteral("0x401000"));
    EXPECT_EQ(thread.columnText(0), QStringLiteral("LWP 7"));
    EXPECT_EQ(thread.columnText(1), QStringLiteral("main"));
    EXPECT_EQ(thread.columnText(2), QStringLiteral("0x401000"));
    EXPECT_EQ(thread.columnText(3), QString());
    // State names match exactly, including case. The same thread goes through the whole list, so
    // "Stopped" and "" also show that an unknown text resets the 2 left by "running" to 0.
    const std::pair<const char *, int> states[] = {{"stopped", 1}, {"running", 2}, {"Stopped", 0}, {"", 0}};
    for (const auto &[text, state] : states) {
        thread.setState(QLatin1String(text));
        EXPECT_EQ(thread.state(), state) << text;
    }
    // The loop ended on an empty state text, so it is set again before its column is read. Column
    // 3 shows the text itself, not the number, and a column past the last gives an empty string.
    thread.setState(QStringLiteral("running"));
    EXPECT_EQ(thread.columnText(3), QStringLiteral("running"));
    EXPECT_EQ(thread.columnText(4), QString());

    ModelDebugger debugger;
    EXPECT_EQ(debugger.threadColumnNames(), QStringList({"ID", "Location", "Address", "State"}));
    // Filling the list directly gives the debugger threads without a GDB session.
    debugger.threads.push_back(new GDBThread(QStringLiteral("1")));
    debugger.threads.push_back(new GDBThread(QStringLiteral("2")));
    EXPECT_EQ(debugger.threadCount(), 2);
    // With two threads the valid indexes are 0 and 1, so -1 and 2 probe just outside both ends.
    EXPECT_EQ(debugger.threadAt(-1), nullptr);
    EXPECT_EQ(debugger.threadAt(2), nullptr);
    EXPECT_EQ(debugger.findThread(QStringLiteral("2")), debugger.threadAt(1));
    debugger.removeThread(debugger.findThread(QStringLiteral("1")));
    // Removing null is accepted and changes nothing: of two threads, one is left after both calls.
    debugger.removeThread(nullptr);
    EXPECT_EQ(debugger.threadCount(), 1);
    debugger.clearThreads();
    EXPECT_EQ(debugger.threadCount(), 0);
}

// What the threads, registers and memory windows get from a host debugger that knows nothing of
// its own, and what GDB's answers instead; out values a neutral answer gives stay as they were.
TEST(HostDebugMembersTest, NeutralInterfaceAnswersAndGdbsOwn)
{
    HostDebugger neutral(nullptr);
    ModelDebugger gdb;
    EXPECT_EQ(gdb.defaultBreakpointAction(), QStringLiteral("Execute"));
    EXPECT_TRUE(neutral.guardThreadRefresh());
    EXPECT_FALSE(gdb.guardThreadRefresh()) << "the threads window lists GDB's threads itself";
    EXPECT_TRUE(neutral.threadColumnNames().isEmpty());
    EXPECT_EQ(neutral.threadCount(), 0);
    EXPECT_EQ(neutral.threadAt(0), nullptr);
    EXPECT_EQ(neutral.registerWriteMask(0), 0u);
    EXPECT_EQ(gdb.registerWriteMask(16), ~uint64_t(0));
    EXPECT_TRUE(neutral.registerGroupNames().isEmpty());
    EXPECT_EQ(gdb.registerGroupNames(), QStringList{"CPU"});
    // Both flags start true, so reading false afterwards proves that the neutral answer writes
    // them. GDB's answer then has to turn the same two flags back on.
    bool first = true, second = true;
    neutral.registerGroupDefaults(QStringLiteral("CPU"), first, second);
    EXPECT_FALSE(first || second);
    gdb.registerGroupDefaults(QStringLiteral("CPU"), first, second);
    EXPECT_TRUE(first && second);
    // The digit count is shared outside the debugger and decides its sizes: 16 hex digits are 64
    // bits, so 8 bytes. The earlier count is put back below for later tests, and the EXPECT checks
    // in between don't return early, so a failed one can't skip that.
    const int saved = addressDigits();
    setAddressDigits(16);
    EXPECT_EQ(gdb.pointerSize(), 8);
    EXPECT_EQ(gdb.addressSize(), 8u);
    EXPECT_EQ(gdb.stackWordSize(), 8u) << "stack words of a 64-bit host are 8 bytes wide";
    EXPECT_FALSE(gdb.isValidAddress(0x401000)) << "no session, no memory";
    SymbolicDebuggerInterface &interface = gdb;
    EXPECT_EQ(interface.pcRegisterName(), QStringLiteral("PC"));
    EXPECT_EQ(interface.spRegisterName(), QStringLiteral("SP"));
    setAddressDigits(saved);

    // Without a session the base reads 0 and nothing and changes nothing.
    uint64_t value = 7;
    // The 7 must become 0: a failed register read still writes its out value, unlike the symbol
    // and region queries below, which leave theirs alone.
    EXPECT_FALSE(neutral.readRegister(nullptr, 0, 8, false, value));
    EXPECT_EQ(value, 0u);
    EXPECT_FALSE(neutral.writeRegister(nullptr, 0, 8, 1, false));
    // These calls have no result to check; the test asks that they return with a null thread and,
    // for the read, a null buffer.
    neutral.readMemory(nullptr, 0x1000, 16, 1, false, nullptr);
    neutral.writeMemoryValue(nullptr, 0x1000, 1, 4);
    neutral.attach();

    // Recognisable start values, checked once after the loop, so a write by either debugger would
    // show.
    QString name = QStringLiteral("kept");
    uint64_t start = 1, end = 2;
    // The cast gives both list entries the type HostDebugger *; with two different pointer types
    // the braced list would not compile.
    for (HostDebugger *debugger : {&neutral, static_cast<HostDebugger *>(&gdb)}) {
        EXPECT_FALSE(debugger->setProgramCounter(0x401000));
        EXPECT_FALSE(debugger->symbolStartingAt(0x401000, name));
        EXPECT_EQ(debugger->memoryRegionInfo(0x401000, start, end), 0);
        EXPECT_TRUE(debugger->functionsInFile(Path(QStringLiteral("/tmp/main.c"))).isEmpty());
        EXPECT_TRUE(debugger->stopReasonText().isEmpty());
        EXPECT_TRUE(debugger->codeAddressText(0x401000).isEmpty());
        EXPECT_TRUE(debugger->dataAddressText(0x7FFE0000).isEmpty()) << "GDB's frames carry no stack pointer";
        EXPECT_EQ(debugger->registerNumber(QStringLiteral("rip")), 0u);
        EXPECT_TRUE(debugger->registerName(16).isEmpty());
        EXPECT_FALSE(debugger->isProgramCounterRegister(16));
        EXPECT_TRUE(debugger->extraRegisterNames().isEmpty());
        EXPECT_EQ(debugger->fillTargetMemory(0x1000, 16, 0xff), 0u);
        EXPECT_EQ(debugger->copyTargetMemory(0x1000, 0x2000, 16), 0u);
        EXPECT_TRUE(debugger->vectorCatchText(0).isEmpty());
        EXPECT_EQ(debugger->vectorCatchEnabled(0), 0);
        EXPECT_TRUE(debugger->coreRegisterNames().isEmpty());
    }
    EXPECT_EQ(name, QStringLiteral("kept"));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 2u);
}

TEST(HostDebugMembersTest, BreakpointAddressesAtFullWidth)
{
    // The prefix picks the base, as in C: "0x" is hexadecimal, a leading 0 octal, so "010" is 8,
    // and anything else decimal. Empty text, GDB's "<PENDING>" and a number too big for 64 bits
    // all give 0.
    const std::pair<const char *, uint64_t> cases[] = {{"0x08001234", 0x08001234u},
                                                       {"0x7ffff7fc1234", 0x7ffff7fc1234ull},
                                                       {"010", 8},
                                                       {"42", 42},
                                                       {"", 0},
                                                       {"<PENDING>", 0},
                                                       {"0x1ffffffffffffffff", 0}};
    for (const auto &[text, address] : cases) {
        GDBBreakpoint breakpoint(QStringLiteral("1"), QLatin1String(text));
        EXPECT_EQ(breakpoint.fullAddress(), address) << text;
        // The 32-bit address is 0 when the full one doesn't fit, not its low half: 0x7ffff7fc1234
        // gives 0 rather than 0xf7fc1234.
        EXPECT_EQ(breakpoint.address(), address <= UINT32_MAX ? uint32_t(address) : 0u) << text;
    }
    GDBBreakpoint breakpoint(QStringLiteral("3"), QStringLiteral("0x10"));
    EXPECT_EQ(breakpoint.number(), QStringLiteral("3"));
    EXPECT_TRUE(breakpoint.isSet);
    EXPECT_TRUE(breakpoint.isPrimaryFlagSet());
    EXPECT_EQ(breakpoint.remainingIgnoreCount(), 0);
    // The address passed to the constructor does not show up here; the address text is a separate
    // value and starts empty.
    EXPECT_EQ(breakpoint.addressText(), QString());
}

TEST(HostDebugMembersTest, RegistersAndFormattedAddresses)
{
    GDBRegister named(QStringLiteral("rip"), 16);
    EXPECT_STREQ(named.name, "rip");
    EXPECT_EQ(named.number, 16u);
    EXPECT_EQ(named.size, 8);
    EXPECT_EQ(named.access, 0);
    EXPECT_FALSE(named.flag3);
    EXPECT_FALSE(named.valueValid);
    // Starting at -1 shows that the count is set to 0 along with the null result, so a caller may
    // loop over it without checking the pointer.
    int count = -1;
    EXPECT_EQ(named.bitFields(count), nullptr);
    EXPECT_EQ(count, 0);
    GDBRegister unnamed(QString(), 3);
    // An empty name is kept as a null pointer, not as "", so code that reads the name as a C
    // string has to check it first.
    EXPECT_EQ(unnamed.name, nullptr);

    const int saved = addressDigits();
    setAddressDigits(16);
    // The number is padded to the current digit count in upper case: the six digits of 401A2B get
    // ten zeros in front.
    EXPECT_EQ(GDBHostDebugger::formatAddress(0x401a2bu), QStringLiteral("0x0000000000401A2B"));
    setAddressDigits(saved);
}

TEST(HostDebugMembersTest, TypeCacheKeepsOrderAndPurges)
{
    HostDebuggerTypeCache cache;
    int kind = 0, size = 0, position = -1;
    for (const char *name : {"long", "char", "int"}) {
        // A failed find still has a result: the position where the name belongs. Inserting there
        // keeps the entries sorted: "long" goes to 0, "char" to 0 before it, and "int" to 1
        // between them. So each insert needs the find for the same name just before it.
        EXPECT_FALSE(cache.find(QLatin1String(name), kind, size, position));
        // Kind and size come from the name's length, 3 and 6 for "int", so a mixed-up entry would
        // show. The last argument marks "int" alone as kept.
        cache.insert(position, QLatin1String(name), int(strlen(name)), int(strlen(name)) * 2, QLatin1String(name) == "int");
    }
    EXPECT_EQ(cache.at(0).name, QStringLiteral("char"));
    EXPECT_EQ(cache.at(2).name, QStringLiteral("long"));
    ASSERT_TRUE(cache.find(QStringLiteral("int"), kind, size, position));
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(size, 6);
    EXPECT_EQ(position, 1);
    // A purge drops the entries not marked as kept, here "char" and "long", while clear further
    // down removes kept ones too.
    cache.purge();
    ASSERT_EQ(cache.count(), 1);
    EXPECT_EQ(cache.at(0).name, QStringLiteral("int"));
    cache.purge();
    EXPECT_EQ(cache.count(), 1) << "kept entries survive every purge";
    cache.clear();
    EXPECT_EQ(cache.count(), 0);
}

TEST(HostDebugMembersTest, SpacesAndAddressWindow)
{
    EXPECT_EQ(escapeSpaces(QStringLiteral("/a b/c d")), QStringLiteral("/a\\ b/c\\ d"));
    EXPECT_EQ(escapeSpaces(QStringLiteral("/ab")), QStringLiteral("/ab"));

    ModelDebugger debugger;
    // The window ends 0x100 past the address, so 0x80 gives 0x180.
    debugger.setDisassemblyRange(0x80);
    EXPECT_EQ(debugger.rangeStart, 0u);
    EXPECT_EQ(debugger.rangeEnd, 0x180u);
    debugger.setDisassemblyRange(0xffffffff00000000ull);
    EXPECT_EQ(debugger.rangeEnd, 0xffffffff00000100ull);
    // Adding 0x100 here would wrap round to 0xF5 and put the end before the start, so the end
    // stops at the highest address.
    debugger.setDisassemblyRange(~0ull - 10);
    EXPECT_EQ(debugger.rangeEnd, ~0ull);
}

TEST(HostDebugMembersTest, ProgramInputAndRelay)
{
    int program[2], second[2];
    ASSERT_EQ(pipe(program), 0);
    ASSERT_EQ(pipe(second), 0);
    ModelDebugger debugger;
    // Pipes stand in for the terminals, which lets the test read back what the debugger wrote to
    // the program.
    debugger.inferiorPtyFd = program[1];
    debugger.terminalPtyFd = second[1];
    debugger.terminalInput(QStringLiteral("ignored"));
    // While a terminal descriptor is set, terminalInput leaves the program's input alone. With -1
    // the text goes through, so the pipe holds just the 4 bytes of "run\n" and nothing of
    // "ignored".
    debugger.terminalPtyFd = -1;
    debugger.terminalInput(QStringLiteral("run\n"));
    // The test goes on to use program[1] and closes it itself, so the debugger gives it up here.
    debugger.inferiorPtyFd = -1;
    char buffer[16] = {};
    EXPECT_EQ(read(program[0], buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "run\n");

    // 10000 bytes pending arrive whole, in chunks the pipe can take.
    const std::string pending(10000, 'x');
    ASSERT_EQ(write(program[1], pending.data(), pending.size()), ssize_t(pending.size()));
    int copy[2];
    ASSERT_EQ(pipe(copy), 0);
    // Nobody reads the copy until forwarding has returned, so this pipe must hold all 10000 bytes
    // or the write could block.
    fcntl(copy[1], F_SETPIPE_SZ, 65536);
    EXPECT_TRUE(forwardAvailableBytes(program[0], copy[1]));
    // The buffer is larger than the data, so bytes sent twice would raise the count above 10000.
    std::string received(20000, '\0');
    EXPECT_EQ(read(copy[0], received.data(), received.size()), ssize_t(pending.size()));
    // The source is now empty but its write end is still open, where a plain read would block. The
    // call must return, and having nothing to forward counts as success, as does the end of the
    // data after the close below.
    EXPECT_TRUE(forwardAvailableBytes(program[0], copy[1]));
    close(program[1]);
    EXPECT_TRUE(forwardAvailableBytes(program[0], copy[1]));
    // A source that cannot be asked has nothing ready.
    EXPECT_TRUE(forwardAvailableBytes(-1, copy[1]));
    // program[1] is left out because it was closed above; a second close could hit a descriptor
    // reused since.
    for (int fd : {program[0], second[0], second[1], copy[0], copy[1]})
        close(fd);
}

TEST(HostDebugMembersTest, DebugTerminalFromTheHostSettings)
{
    QTemporaryDir root, release;
    GCCHostCorvelEnvironmentSettings settings(false, root.path(), release.path(), {});
    settings.builtinValue(QStringLiteral("Debug Terminal/TTY"))->setValue(QStringLiteral("/dev/pts/3"));
    settings.builtinValue(QStringLiteral("Debug Terminal/Debug Terminal Command Line"))
        ->setValue(QStringLiteral("xterm -e"));
    // The settings are declared before the debugger that points to them, so they are destroyed
    // after it.
    ModelDebugger debugger(nullptr, &settings);
    EXPECT_EQ(debugger.terminalTTY(), QStringLiteral("/dev/pts/3"));
    EXPECT_EQ(debugger.terminalCommandLine(), QStringLiteral("xterm -e"));
}

} // namespace

namespace {

TEST(HostDebugMembersTest, TheHostTargetInterfaceIsGdbsAndDoesNothing)
{
    GDBHostTargetInterfaceFactory factory(nullptr);
    // The caller owns the interface the factory returns.
    std::unique_ptr<TargetInterface> target(factory.createTargetInterface());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->interfaceKind(), 1060u);
    EXPECT_EQ(target->targetName(), QStringLiteral("GDB"));
    // The interface reports itself connected without any session, yet attach answers false and
    // there is no memory interface, so connected alone doesn't mean that memory can be reached.
    EXPECT_TRUE(target->connected());
    EXPECT_FALSE(target->attach());
    EXPECT_EQ(target->memoryInterface(), nullptr);
    std::unique_ptr<TargetInterface> named(factory.createTargetInterface(QStringLiteral("GDB")));
    EXPECT_EQ(named->interfaceKind(), 1060u);
}

} // namespace
