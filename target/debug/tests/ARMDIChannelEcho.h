#pragma once
// The ARM7/ARM9 layers' channel end to end: the A/R test program's channel echo run from 0x3000
// sends its word to the host, and the host's word comes back plus one.
#include "ARTestProgram.h"
#include "SimulatorTestBench.h"
#include "target/arm/ARMRegisters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

template <class Layer>
void expectChannelEchoed(Layer &layer, ARMRegisters &registers)
{
    const std::vector<uint8_t> code = SimulatorTestBench::assemble(ARTestProgram::channelEcho(), "armv4t", false);
    ASSERT_TRUE(layer.writeByteBlock(0x3000, uint32_t(code.size()), code.data()));
    registers.setRegisterValue(15, 0x3000);
    layer.run();
    uint32_t word = 0;
    layer.commReadWords(1, &word, 1000);
    EXPECT_EQ(word, 0x5EEDu);
    const uint32_t answer = 41;
    layer.commWriteWords(1, &answer, 1000, false);
    layer.commReadWords(1, &word, 1000);
    EXPECT_EQ(word, 42u);
}
