// The base single step of layers without a hardware step: it runs to the instruction after the
// one at the PC, as the installed next-instruction calculator says.
#include "DebugLayerFixture.h"

#include <gtest/gtest.h>

namespace {

// Thumb only: "b ." branches to itself, everything else falls through.
class LoopCalculator : public ARMStepCalculator
{
public:
    bool isWideThumb(uint16_t first) override { return (first & 0xF800) >= 0xE800; }
    bool branches(ARMRegisters &, uint32_t address, uint32_t instruction, bool thumb, uint32_t &target,
                  bool &thumbAfter) override
    {
        thumbAfter = thumb;
        target = address;
        return instruction == 0xE7FE;
    }
};

class BaseSingleStep : public HardwareTargetFixture
{
protected:
    void TearDown() override
    {
        ARMDebugInterface::setStepCalculatorMaker(nullptr);
        HardwareTargetFixture::TearDown();
    }
};

TEST_F(BaseSingleStep, RunsToTheNextInstructionTheCalculatorNames)
{
    auto &layer = connectWith();
    target.armRegisters()->setRegisterValue(15, 0x100);
    target.armRegisters()->setThumbState(true);
    EXPECT_EQ(thrownMessage([&] { layer.ARMDebugInterface::singleStep(); }), "Cannot single step");
    ARMDebugInterface::setStepCalculatorMaker([](int, ARMTargetInterface *) { return std::make_unique<LoopCalculator>(); });
    const std::pair<uint16_t, const char *> cases[] = {
        {0x2001, "runTo 0x103"},  // movs r0, #1: the next halfword
        {0xE7FE, "runTo 0x101"},  // b .: itself
        {0xF000, "runTo 0x105"},  // the first half of a bl: the instruction after both halves
    };
    for (const auto &[halfword, expected] : cases) {
        layer.putLittleEndian(0x100, halfword, 2);
        layer.calls.clear();
        layer.ARMDebugInterface::singleStep();
        EXPECT_EQ(layer.calls, QStringList{expected});
    }
    // ARM state: the word at the PC, then PC + 4.
    target.armRegisters()->setThumbState(false);
    layer.calls.clear();
    layer.ARMDebugInterface::singleStep();
    EXPECT_EQ(layer.calls, QStringList{"runTo 0x104"});
    layer.runToAnswer = false;
    EXPECT_EQ(thrownMessage([&] { layer.ARMDebugInterface::singleStep(); }), "Cannot single step");
}

} // namespace
