#pragma once
// Runs a user's JavaScript model of a device's peripherals: the target hands it the accesses to
// the peripheral region and asks it for pending interrupts.
#include "BuiltinScript.h"

#include <QString>
#include <cstdint>
#include <memory>

class ESContext;
class PropertyClass;
class TargetInterface;

// Its script finds it as "Script" and "WScript", so a model can echo to the script console.
class PeripheralSimulator : public BuiltinScript
{
public:
    // What every call answers while no script runs.
    static constexpr int NoScript = 205;

    PeripheralSimulator(TargetInterface *owner, const QString &defaultFile);
    PeripheralSimulator(const PeripheralSimulator &) = delete;
    PeripheralSimulator &operator=(const PeripheralSimulator &) = delete;
    virtual ~PeripheralSimulator();

    // Loads the peripheral file named by the owner's project and calls its connect(argument).
    void connect(const QString &argument);
    // The script's result truncated to an integer; throws HException for a script error.
    int32_t evaluate(const QString &text);
    void reset();
    int32_t pollForInterrupts(uint32_t elapsedCycles);
    int32_t loadPeripheral(uint32_t address, uint32_t size, bool debug);
    void storePeripheral(uint32_t address, uint32_t size, uint32_t value);

    PropertyClass *peripheralFile() const { return fileRow.get(); }
    PropertyClass *enablePeripheralFile() const { return enableRow.get(); }
    PropertyClass *interruptPollInterval() const { return intervalRow.get(); }

private:
    std::unique_ptr<ESContext> context;
    TargetInterface *owner;
    std::unique_ptr<PropertyClass> fileRow;
    std::unique_ptr<PropertyClass> enableRow;
    std::unique_ptr<PropertyClass> intervalRow;
};
