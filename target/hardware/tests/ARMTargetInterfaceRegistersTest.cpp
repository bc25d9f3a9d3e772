// The register file of a hardware target: reads let the debug interface load the register first,
// writes tell it which slot changed, banked slots included.
#include "HardwareTargetTestDoubles.h"

#include <gtest/gtest.h>

namespace {

class LoggingLayer : public FakeDebugInterface
{
public:
    using FakeDebugInterface::FakeDebugInterface;
    void fetchRegister(int number) override { log << QString("load %1").arg(number); }
    void registerWritten(int number, uint32_t value) override
    {
        log << QString("wrote %1 0x%2").arg(number).arg(value, 0, 16);
    }
    QStringList log;
};

class RegisterFileTest : public HardwareTargetFixture
{
};

TEST_F(RegisterFileTest, ReadsLoadAndWritesReportTheSlotTheyReach)
{
    set("arm_core_type", "ARM926EJ-S");
    bind();
    RecordingLayer<LoggingLayer> &layer = connectWith<LoggingLayer>();
    ARMRegisters &registers = *target.armRegisters();
    layer.log.clear();
    registers.programCounter();
    EXPECT_EQ(layer.log, QStringList({"load 15"}));
    // In SVC mode the stack pointer is the banked r13_svc, slot 25.
    registers.setRegisterValue(16, 0x13);
    layer.log.clear();
    registers.setStackPointer(0x1000);
    EXPECT_TRUE(layer.log.contains("wrote 25 0x1000")) << layer.log.join(", ").toStdString();
    // A pushed file stands in for the session's until it is popped.
    target.pushRegisterFile();
    EXPECT_NE(target.armRegisters(), &target.session()->registerFile);
    target.popRegisterFile();
    target.popRegisterFile();
    EXPECT_EQ(target.armRegisters(), &target.session()->registerFile);
}

} // namespace
