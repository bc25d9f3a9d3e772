#pragma once
// Builds the simulator for a project's architecture: the M-profile one for v6-M to v8.1-M,
// the A/R-profile one for v4T to v8-R.
#include <cstdint>
#include <memory>

class BaseSimulator;
class ARMInstructionSetSimulatorWithRegisters;
class SimMemoryInterface;
class SimulatorTraceSink;

struct SimulatorConfiguration {
    int architecture = 0;
    uint32_t coreType = 0;
    bool bigEndian = false;
    bool be8 = false;
    bool fpuPresent = false;
    bool d16 = false;
    bool singlePrecisionOnly = false;
    bool securityExtension = false;
    uint32_t multiprocessorAffinity = 0;
    SimulatorTraceSink *traceSink = nullptr;
};

class SimulatorFactory
{
public:
    // Throws HException "Unsupported ARM architecture" for any other value.
    static std::unique_ptr<BaseSimulator> create(const SimulatorConfiguration &configuration, SimMemoryInterface *memory);
    static ARMInstructionSetSimulatorWithRegisters &engine(BaseSimulator &simulator);
};
