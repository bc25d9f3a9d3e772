/*
 * Builds a simulator over two memory regions and feeds it small programs assembled at run time by
 * the external cross assembler. The constructor leaves the core already reset; a test then places
 * code, sets registers, and steps or runs. The architecture chosen at construction also picks the
 * assembler's -march name, so placed code matches the core. Loading goes through the simulator,
 * while execution goes through an engine reference to the same object.
 */
#include "SimulatorTestBench.h"

#include "ARMArchitecture.h"
#include "CM3Simulator.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace {

const char *marchOf(int architecture)
{
    switch (architecture) {
    case v4T: return "armv4t";
    case v5TE: return "armv5te";
    case v6: return "armv6";
    case v6T2: return "armv6t2";
    case v6M: return "armv6-m";
    case v7M: return "armv7-m";
    case v7EM: return "armv7e-m";
    case v7R: return "armv7-r";
    case v7A: return "armv7-a";
    // The +crc suffix makes the assembler accept the CRC32 instructions, which are optional in the
    // base architecture.
    case v8A: return "armv8-a+crc";
    case v8R: return "armv8-r";
    case v8M_Baseline: return "armv8-m.base";
    case v8M_Mainline: return "armv8-m.main+dsp";
    // v8_1M_Mainline has no case of its own and lands here, as does any value not listed above.
    default: return "armv8.1-m.main+mve";
    }
}

} // namespace

namespace {

SimulatorConfiguration configurationOf(int architecture, uint32_t coreType, bool securityExtension)
{
    SimulatorConfiguration configuration;
    configuration.architecture = architecture;
    configuration.coreType = coreType;
    configuration.securityExtension = securityExtension;
    return configuration;
}

} // namespace

SimulatorTestBench::SimulatorTestBench(int architecture, uint32_t coreType, bool securityExtension)
    : SimulatorTestBench(configurationOf(architecture, coreType, securityExtension))
{
}

SimulatorConfiguration SimulatorTestBench::withFloatingPoint(int architecture, uint32_t coreType)
{
    // The Security Extension stays off; a test that wants both sets it on the returned value
    // before constructing the bench.
    SimulatorConfiguration configuration = configurationOf(architecture, coreType, false);
    configuration.fpuPresent = true;
    configuration.d16 = true;
    return configuration;
}

SimulatorTestBench::SimulatorTestBench(const SimulatorConfiguration &configuration)
    : march(marchOf(configuration.architecture))
{
    memory.addRegion(0, 0x100000);
    memory.addRegion(0x20000000, 0x100000);
    // The simulator keeps working on this memory, which is declared before it in the class and so
    // is destroyed after it.
    simulator = SimulatorFactory::create(configuration, &memory);
    // Not owned: it refers into the simulator and is valid only as long as that object lives.
    engine = &SimulatorFactory::engine(*simulator);
    // The vector words must be in memory before the reset, which on an M-profile core loads SP
    // from address 0 and PC from address 4. The 1 in bit 0 of 0x101 selects Thumb state, so
    // execution would start at 0x100.
    simulator->writeWord(0, 0x20001000);
    simulator->writeWord(4, 0x101);
    simulator->reset();
}

std::vector<uint8_t> SimulatorTestBench::assemble(const std::string &source, const std::string &march, bool thumb)
{
    // mkdtemp overwrites the X characters in place, so this has to be a writable array.
    char directory[] = "/tmp/simasmXXXXXX";
    if (!mkdtemp(directory))
        throw std::runtime_error("no temporary folder");
    const std::string base = directory;
    // The temporary stream is closed at the end of this statement, so the source is fully written
    // before the assembler reads it.
    std::ofstream(base + "/a.s") << ".syntax unified\n" << (thumb ? ".thumb\n" : ".arm\n") << source << "\n";
    const std::string command = "arm-none-eabi-as -march=" + march + " -o " + base + "/a.o " + base
                                + "/a.s && arm-none-eabi-objcopy -O binary -j .text " + base + "/a.o " + base
                                + "/a.bin";
    const int status = std::system(command.c_str());
    std::ifstream in(base + "/a.bin", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The folder goes before the status is checked, so a failed assembly leaves nothing behind
    // either.
    std::system(("rm -rf " + base).c_str());
    if (status != 0)
        throw std::runtime_error("assembly failed: " + source);
    return bytes;
}

void SimulatorTestBench::load(uint32_t address, const std::vector<uint8_t> &bytes)
{
    simulator->writeBytes(address, uint32_t(bytes.size()), bytes.data());
}

void SimulatorTestBench::place(uint32_t address, const std::string &source, bool thumb)
{
    load(address, assemble(source, march, thumb));
    // Only the PC and the instruction set state change; other registers keep their values from the
    // reset or the test.
    setR(15, address);
    simulator->registerFile.setThumbState(thumb);
}

void SimulatorTestBench::appendCounters(std::vector<uint32_t> &values)
{
    // The reference cast throws std::bad_cast when the engine is not an M-profile core.
    auto &m = dynamic_cast<CM3Simulator &>(*engine);
    for (uint32_t address : {CM3Simulator::SYST_CSR, CM3Simulator::SYST_CVR, CM3Simulator::DWT_CYCCNT,
                             CM3Simulator::ICSR})
        values.push_back(m.systemWord(address));
    values.push_back(engine->instructionCount);
    values.push_back(m.handlerMode);
}

uint64_t SimulatorTestBench::run(uint64_t count)
{
    // A stop leaves the flag down, so it is raised again for each run.
    engine->running = true;
    return engine->run(count);
}
