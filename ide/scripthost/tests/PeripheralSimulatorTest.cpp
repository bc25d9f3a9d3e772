// The peripheral script host: script calls as the target makes them, script failures as messages,
// and the owner's settings that enable the script and name its file.
#include "HException.h"
#include "scripthost/PeripheralSimulator.h"
#include "settings/PropertyClass.h"
#include "target/core/tests/TargetProjectFixture.h"
#include "target/core/tests/TargetTestDoubles.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

namespace {
const char kScript[] = R"js(
var calls = [], connected = "";
function connect(argument) { connected = argument; }
function reset() { calls = []; }
function pollForInterrupts(cycles) { calls.push("poll " + cycles); if (cycles > 100) return 7; }
function loadPeripheral(address, size, debug) { calls.push("load " + address + " " + size + " " + debug); return address + size; }
function storePeripheral(address, size, value) { calls.push("store " + address + " " + size + " " + value); }
function lastCall() { return calls.length; }
)js";

// The simulator's owner is a target bound to a project, which answers the rows' defaults for the
// values it does not hold.
class PeripheralSimulatorTest : public TargetProjectFixture
{
protected:
    void SetUp() override
    {
        TargetProjectFixture::SetUp();
        writeWholeFile(directory.filePath("device.js"), kScript);
        simulator.enablePeripheralFile()->setDefaultValue("Yes");
        owner.setProjectSystem(system.get());
        owner.setProject(project, debug);
    }
    void setValue(PropertyClass *row, const QString &text)
    {
        system->setElementPropertyValue(project, row, QStringLiteral("Common"), text);
    }
    std::string error(const QString &text)
    {
        try {
            simulator.evaluate(text);
        } catch (const HException &e) {
            return e.message;
        }
        return "(none)";
    }

    RecordingHelper helper;
    StubTarget owner{&helper};
    PeripheralSimulator simulator{&owner, directory.filePath("device.js")};
};

TEST_F(PeripheralSimulatorTest, CallsReachTheScriptAndItsResultsComeBack)
{
    simulator.connect("quote \" and \\ backslash");
    EXPECT_EQ(simulator.evaluate("connected == 'quote \" and \\\\ backslash' ? 1 : 0"), 1);
    EXPECT_EQ(simulator.loadPeripheral(0x40000000, 4, false), 0x40000004);
    EXPECT_EQ(simulator.evaluate("calls[0] == 'load 1073741824 4 false' ? 1 : 0"), 1);
    simulator.storePeripheral(0x40000008, 2, 0xBEEF);
    EXPECT_EQ(simulator.evaluate("calls[1] == 'store 1073741832 2 48879' ? 1 : 0"), 1);
    EXPECT_EQ(simulator.pollForInterrupts(0x200), 7);
    // Returning nothing is not "no interrupt": it gives 205, not -1.
    EXPECT_EQ(simulator.pollForInterrupts(5), PeripheralSimulator::NoScript);
    simulator.reset();
    EXPECT_EQ(simulator.evaluate("lastCall()"), 0);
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
    simulator.connect("x");
    EXPECT_EQ(simulator.loadPeripheral(0x40000000, 4, true), PeripheralSimulator::NoScript);
    EXPECT_EQ(simulator.pollForInterrupts(1000), PeripheralSimulator::NoScript);
    // A file that cannot be read leaves connect undefined: the call fails in the script.
    simulator.enablePeripheralFile()->setDefaultValue("Yes");
    simulator.peripheralFile()->setDefaultValue(directory.filePath("missing.js"));
    EXPECT_THROW(simulator.connect("x"), HException);
    EXPECT_EQ(simulator.interruptPollInterval()->defaultValue(), "100");
}

// Only the text "No" turns the script off: an empty value, another spelling, and an owner
// without a project all run it. The file is the project's value as it stands.
TEST_F(PeripheralSimulatorTest, OnlyAnExplicitNoDisablesTheScript)
{
    simulator.enablePeripheralFile()->setDefaultValue("No");
    for (const char *text : {"", "no", "Yes", "No"}) {
        SCOPED_TRACE(text);
        setValue(simulator.enablePeripheralFile(), QLatin1String(text));
        simulator.connect("x");
        EXPECT_EQ(simulator.loadPeripheral(0x40000000, 4, false),
                  QLatin1String(text) == "No" ? PeripheralSimulator::NoScript : 0x40000004);
    }
    // The project names another file, which is what runs.
    writeWholeFile(directory.filePath("other.js"), "function connect(a) {}\nfunction loadPeripheral() { return 9; }\n");
    setValue(simulator.enablePeripheralFile(), "Yes");
    setValue(simulator.peripheralFile(), directory.filePath("other.js"));
    simulator.connect("x");
    EXPECT_EQ(simulator.loadPeripheral(0, 4, false), 9);

    // Without a project nothing is disabled: the script context is made, though no file is named
    // to define its connect.
    owner.setProject(nullptr, QString());
    EXPECT_THROW(simulator.connect("x"), HException);
    EXPECT_EQ(simulator.evaluate("6 * 7"), 42);
}

TEST_F(PeripheralSimulatorTest, TheScriptFindsTheBuiltinScriptObject)
{
    simulator.connect("");
    EXPECT_EQ(simulator.evaluate("(Script == WScript && typeof WScript.Echo == 'function') ? 1 : 0"), 1);
}

} // namespace
