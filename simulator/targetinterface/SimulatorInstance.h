#pragma once
// One simulated core of a simulator target: its engine, the memory model it runs on (owned only
// when this instance loaded the plug-in) and the texts that decide whether a model is shared.
#include "BaseSimulator.h"
#include "SimMemoryPlugin.h"

#include <QString>
#include <memory>

class ARMInstructionSetSimulatorWithRegisters;

struct SimulatorInstance {
    QString name;
    std::unique_ptr<BaseSimulator> simulator;
    ARMInstructionSetSimulatorWithRegisters *engine = nullptr;
    LoadedSimMemory memory;
    QString key;
    QString fileName;
    QString parameter;
};
