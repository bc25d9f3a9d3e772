#pragma once
// What a serve run on the simulator says when its program stops short of its end symbol: the
// exception it left unhandled (named from IPSR, with the fault status bits and the instruction it
// was taken at), the instruction limit, or the branch to itself that it settled in.
#include <QString>
#include <cstdint>

class ARMSimulatorTargetInterface;
class SymbolicDebuggerInterface;

class ServeStopReport
{
public:
    ServeStopReport(ARMSimulatorTargetInterface &target, SymbolicDebuggerInterface &symbols)
        : target(target), symbols(symbols)
    {
    }

    // The words after "Target stopped at 0x<pc>"; `error` is the target's own last error.
    QString reason(const QString &error);
    // "0x000001c4 in main+0x4 (main.c:7)", with the parts the symbols know.
    QString location(uint32_t address);
    // A target's stop message that ends with the instruction's address, with the function and
    // line there added as location gives them; any other text as it is.
    QString located(const QString &error);

private:
    QString exceptionText(uint32_t number);
    bool readWord(uint32_t address, uint32_t &value);

    ARMSimulatorTargetInterface &target;
    SymbolicDebuggerInterface &symbols;
};
