#include "SimulatorFactory.h"

#include "ARMArchitecture.h"
#include "ARMBaseSimulator.h"
#include "CM3BaseSimulator.h"
#include "HException.h"

std::unique_ptr<BaseSimulator> SimulatorFactory::create(const SimulatorConfiguration &c, SimMemoryInterface *memory)
{
    switch (c.architecture) {
    case v6M: case v7M: case v7EM: case v8M_Baseline: case v8M_Mainline: case v8_1M_Mainline: {
        auto simulator = std::make_unique<CM3BaseSimulator>(memory, c.architecture, c.bigEndian, c.be8, c.fpuPresent,
                                                            c.d16, c.singlePrecisionOnly, c.securityExtension);
        simulator->coreType = c.coreType;
        simulator->traceSink = c.traceSink;
        return simulator;
    }
    case v4T: case v5TE: case v6: case v6T2: case v7R: case v7A: case v8A: case v8R: {
        auto simulator = std::make_unique<ARMBaseSimulator>(memory, c.architecture, c.bigEndian, c.be8, c.fpuPresent,
                                                            c.d16, c.singlePrecisionOnly);
        simulator->coreType = c.coreType;
        simulator->multiprocessorAffinity = c.multiprocessorAffinity;
        simulator->traceSink = c.traceSink;
        return simulator;
    }
    default:
        throw HException("Unsupported ARM architecture");
    }
}

ARMInstructionSetSimulatorWithRegisters &SimulatorFactory::engine(BaseSimulator &simulator)
{
    if (auto *m = dynamic_cast<CM3BaseSimulator *>(&simulator))
        return *m;
    return dynamic_cast<ARMBaseSimulator &>(simulator);
}
