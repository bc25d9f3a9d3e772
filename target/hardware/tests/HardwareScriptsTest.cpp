// The script functions a hardware target executes itself: debug-access bracketing, the JTAG clock
// and coprocessor instructions, registered before the JTAG, the ARM target's and the general ones.
#include "DebugLayerFixture.h"

#include <gtest/gtest.h>

namespace {

class CallingHost : public ScriptCallHost
{
public:
    int callId(const TargetScriptCall &) override { return id; }
    void setBoolean(ESValue *, bool value) override { result = value; }
    int id = 0;
};

// A layer that moves coprocessor registers itself and says which fields it was given.
class CoprocessorLayer : public FakeDebugInterface
{
public:
    using FakeDebugInterface::FakeDebugInterface;
    bool writeCoprocessorRegister(int cp, int opc1, int crn, int crm, int opc2, uint32_t value) override
    {
        moved << QString("mcr p%1 %2 c%3 c%4 %5 0x%6").arg(cp).arg(opc1).arg(crn).arg(crm).arg(opc2).arg(value, 0, 16);
        return true;
    }
    bool readCoprocessorRegister(int cp, int opc1, int crn, int crm, int opc2, uint32_t &value) override
    {
        moved << QString("mrc p%1 %2 c%3 c%4 %5").arg(cp).arg(opc1).arg(crn).arg(crm).arg(opc2);
        value = 0x1234ABCD;
        return true;
    }
    QStringList moved;
};

class HardwareScriptsTest : public HardwareTargetFixture
{
protected:
    uint32_t call(int id, const QStringList &arguments = {})
    {
        calls.id = id;
        calls.arguments = arguments;
        calls.result = 0;
        target.callScriptFunction(nullptr, &calls, TargetScriptCall{}, nullptr);
        return calls.result;
    }
    CallingHost calls;
};

// No poll runs inside a script: its isStopped after its own stop still answers for the halted
// core, and the poll after the script handles the stop once, Stop script included.
TEST_F(HardwareScriptsTest, AScriptSeesTheCoreStoppedRightAfterItsStop)
{
    enum { IsStopped = 1, Go = 2, Stop = 3 };
    set("target_stop_script", "OnStop()");
    bind();
    RecordingDebugInterface &layer = connectWith();
    call(Go);
    EXPECT_EQ(call(IsStopped), 0u);
    call(Stop);
    EXPECT_EQ(layer.calls.last(), "stop");
    EXPECT_EQ(call(IsStopped), 1u);
    EXPECT_TRUE(host.scripts.empty());
    bool stopped = false;
    EXPECT_TRUE(target.pollStopped(stopped));
    ASSERT_EQ(host.scripts.size(), 1u);
    EXPECT_TRUE(host.scripts[0].endsWith("OnStop()")) << host.scripts[0].toStdString();
}

TEST_F(HardwareScriptsTest, TheTargetsOwnFunctionsComeFirstEvenWithoutAConnection)
{
    TestHardwareTarget probe(&calls);
    probe.registerScriptFunctions(nullptr, nullptr);
    ASSERT_GE(calls.registered.size(), 5);
    EXPECT_EQ(calls.registered.mid(0, 5),
              (QStringList{"56 beginDebugAccess ARM7JTAGTargetInterface.prototype.beginDebugAccess 0",
                           "57 endDebugAccess ARM7JTAGTargetInterface.prototype.endDebugAccess 1",
                           "65 setMaximumJTAGFrequency ARM7JTAGTargetInterface.prototype.setMaximumJTAGFrequency 1",
                           "68 executeMRC ARM7JTAGTargetInterface.prototype.executeMRC 1",
                           "67 executeMCR ARM7JTAGTargetInterface.prototype.executeMCR 2"}));
    QStringList names;
    for (const QString &line : calls.registered)
        names << line.section(' ', 1, 1);
    const int selectDevice = names.indexOf("selectDevice");
    ASSERT_GE(selectDevice, 5);
    EXPECT_EQ(names.at(selectDevice - 1), "executeMCR") << "the JTAG functions follow the target's own";
    EXPECT_LT(selectDevice, names.indexOf("reset"));
    EXPECT_LT(names.indexOf("getTDO"), names.indexOf("reset"));
    EXPECT_EQ(thrownMessage([&] { call(65, {"1000000"}); }),
              "cannot set maximum JTAG frequency using this target interface");
}

TEST_F(HardwareScriptsTest, DebugAccessNestsAndResumesOnlyWhatWasRunning)
{
    RecordingDebugInterface &layer = connectWith();
    layer.setHalted(false);
    call(56);
    call(56);
    call(57, {"false"});
    EXPECT_EQ(layer.calls, QStringList({"stop"}));
    call(57, {"false"});
    EXPECT_EQ(layer.calls, QStringList({"stop", "run"}));
}

// executeMCR and executeMRC take the coprocessor, both opcodes and both registers from the
// instruction's fields; the value read is the script's result.
TEST_F(HardwareScriptsTest, CoprocessorInstructionsAreTakenApartIntoTheirFields)
{
    CoprocessorLayer &layer = connectWith<CoprocessorLayer>();
    call(67, {"0xEE650EF6", "0xCAFE"}); // mcr p14, 3, r0, c5, c6, 7
    EXPECT_EQ(call(68, {"0xEE750EF6"}), 0x1234ABCDu);
    EXPECT_EQ(layer.moved, QStringList({"mcr p14 3 c5 c6 7 0xcafe", "mrc p14 3 c5 c6 7"}));
}

} // namespace
