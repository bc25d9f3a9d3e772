// The script functions a hardware target executes itself: debug-access bracketing, the JTAG clock
// and coprocessor instructions, registered before the ARM target's and the JTAG ones.
#include "DebugLayerFixture.h"

#include <gtest/gtest.h>

namespace {

class CallingHost : public ScriptCallHost
{
public:
    int callId(const TargetScriptCall &) override { return id; }
    int id = 0;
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

} // namespace
