// The peripheral script host and the CPU-emulator process: script calls as the target makes them,
// script failures as messages, and the emulator program driven over its byte protocol.
#include "HException.h"
#include "InstallDirectories.h"
#include "PeripheralSimulator.h"
#include "ToolRun.h"
#include "UC.h"
#include "settings/PropertyClass.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The functions leave evidence for the tests: calls are logged as text in call order,
// loadPeripheral answers address plus size, and pollForInterrupts answers 7 above 100 cycles and
// otherwise returns nothing.
const char kScript[] = R"js(
var calls = [], connected = "";
function connect(argument) { connected = argument; }
function reset() { calls = []; }
function pollForInterrupts(cycles) { calls.push("poll " + cycles); if (cycles > 100) return 7; }
function loadPeripheral(address, size, debug) { calls.push("load " + address + " " + size + " " + debug); return address + size; }
function storePeripheral(address, size, value) { calls.push("store " + address + " " + size + " " + value); }
function lastCall() { return calls.length; }
)js";

class PeripheralSimulatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        // The simulator was constructed with this path before the file existed; the tests call
        // connect after it is written.
        writeWholeFile(directory.filePath("device.js"), kScript);
        simulator.enablePeripheralFile()->setDefaultValue("Yes");
    }
    // Turns the outcome of evaluating a script text into a string to compare: the exception's
    // message, or "(none)" when evaluation succeeds.
    std::string error(const QString &text)
    {
        try {
            simulator.evaluate(text);
        } catch (const HException &e) {
            return e.message;
        }
        return "(none)";
    }

    // Declared before the simulator, whose initializer takes a path inside it; members are built
    // in declaration order and destroyed in reverse.
    QTemporaryDir directory;
    PeripheralSimulator simulator{nullptr, directory.filePath("device.js")};
};

TEST_F(PeripheralSimulatorTest, CallsReachTheScriptAndItsResultsComeBack)
{
    simulator.connect("quote \" and \\ backslash");
    // The comparison runs inside the script because evaluate yields a number; a match shows that
    // quotes and backslashes survived being passed as an argument.
    EXPECT_EQ(simulator.evaluate("connected == 'quote \" and \\\\ backslash' ? 1 : 0"), 1);
    EXPECT_EQ(simulator.loadPeripheral(0x40000000, 4, false), 0x40000004);
    // The script logs numbers in decimal: 0x40000000 is 1073741824, and below 0x40000008 is
    // 1073741832 and 0xBEEF is 48879.
    EXPECT_EQ(simulator.evaluate("calls[0] == 'load 1073741824 4 false' ? 1 : 0"), 1);
    simulator.storePeripheral(0x40000008, 2, 0xBEEF);
    EXPECT_EQ(simulator.evaluate("calls[1] == 'store 1073741832 2 48879' ? 1 : 0"), 1);
    // 0x200 is 512 cycles, above the script's threshold of 100, so it returns 7.
    EXPECT_EQ(simulator.pollForInterrupts(0x200), 7);
    // Returning nothing is not "no interrupt": it gives 205, not -1.
    EXPECT_EQ(simulator.pollForInterrupts(5), PeripheralSimulator::NoScript);
    simulator.reset();
    // Four calls were logged by now; reset replaced the array, so its length is 0.
    EXPECT_EQ(simulator.evaluate("lastCall()"), 0);
    // Fractions are cut toward zero; rounding down would give -3.
    EXPECT_EQ(simulator.evaluate("-2.9"), -2);
}

TEST_F(PeripheralSimulatorTest, ScriptFailuresBecomeMessages)
{
    simulator.connect("");
    // The script language has no throw statement: errors come from the engine, as error objects.
    const std::string message = error("undefinedFunction()");
    EXPECT_NE(message, "(none)");
    EXPECT_EQ(message.find("Uncaught exception"), std::string::npos) << message;
    EXPECT_NE(error("null.field"), "(none)");
}

TEST_F(PeripheralSimulatorTest, DisabledOrMissingScripts)
{
    simulator.enablePeripheralFile()->setDefaultValue("No");
    // With the file disabled connect succeeds quietly, and load and poll both answer NoScript,
    // even for 1000 cycles, where the script would return 7.
    simulator.connect("x");
    EXPECT_EQ(simulator.loadPeripheral(0x40000000, 4, true), PeripheralSimulator::NoScript);
    EXPECT_EQ(simulator.pollForInterrupts(1000), PeripheralSimulator::NoScript);
    // A file that cannot be read leaves connect undefined: the call fails in the script.
    simulator.enablePeripheralFile()->setDefaultValue("Yes");
    simulator.peripheralFile()->setDefaultValue(directory.filePath("missing.js"));
    EXPECT_THROW(simulator.connect("x"), HException);
    EXPECT_EQ(simulator.interruptPollInterval()->defaultValue(), "100");
}

TEST(UCTest, RegionTextsUseWholeBlocks)
{
    EXPECT_EQ(UC::regionText({{0x20000000, 0x20007FFF}}), "0x20000000;0x10000");
    EXPECT_EQ(UC::regionText({{0, 0x3FFFF}, {0x20000000, 0x2001FFFF}}), "0x0;0x40000;0x20000000;0x20000");
}

// Points the installation at the build's install directory, since UC finds the program and library
// through it, and skips when the library file is absent.
class UCProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/uc"), 1);
        if (!QFileInfo::exists(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/libunicorn.so")))
            GTEST_SKIP() << "the emulator library is not installed";
    }
};

TEST_F(UCProgramTest, RunsThumbCodeStepByStepAndToABreakpoint)
{
    UC uc("thumb", {{0, 0xFFFF}, {0x20000000, 0x2000FFFF}});
    // movs r0, #5; adds r0, #3; str r0, [r1]; b .
    uc.writeMemory(0x1000, QByteArray::fromHex("0520033008600fe7fee7"));
    uc.writeRegister(1, 0x20000100);
    uc.writeRegister(15, 0x1000);
    uc.step();
    EXPECT_EQ(uc.readRegister(15), 0x1002u);
    EXPECT_EQ(uc.readRegister(0), 5u);
    std::vector<std::pair<uint64_t, uint64_t>> writes;
    uc.stepTraced(writes);
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(uc.stepTraced(writes), 0x1006u);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], std::make_pair(uint64_t(0x20000100), uint64_t(8)));
    EXPECT_EQ(uc.readMemory(0x20000100, 4).toHex(), "08000000");

    uc.addBreakpoint(0x1002);
    uc.addBreakpoint(0x1004);
    std::vector<uint64_t> listed;
    uc.breakpoints(listed);
    EXPECT_EQ(listed, (std::vector<uint64_t>{0x1002, 0x1004}));
    uc.writeRegister(15, 0x1000);
    uc.reset();
    uc.run();
    // The run executes the instruction at 0x1000 and stops before the one at 0x1002, hence a count
    // of 1 despite the earlier single steps.
    EXPECT_TRUE(uc.stoppedAtBreakpoint());
    EXPECT_EQ(uc.readRegister(15), 0x1002u);
    EXPECT_EQ(uc.instructionCount(), 1u);
    // Resuming from a breakpoint address must make progress to the next one instead of stopping at
    // 0x1002 again.
    uc.run();
    EXPECT_EQ(uc.readRegister(15), 0x1004u);
    uc.clearBreakpoints();
    uc.breakpoints(listed);
    EXPECT_TRUE(listed.empty());
}

TEST_F(UCProgramTest, ATransferBeyondTheEmulatorsLimitEndsTheSessionInsteadOfOverrunning)
{
    UC uc("thumb", {{0, 0xFFFF}});
    EXPECT_THROW(uc.readMemory(0, 0x2000000), HException);
}
}
