#pragma once
// An emulated parallel port with a wiggler cable on it, installed in place of ppdev: the data
// register's lines drive TMS (D1), TCK (D2), TDI (D3) and nSRST (D0 on the 20-pin cable, D4
// on the 14-pin one) of the connector, and TDO comes back inverted in status bit 7 (BUSY). A
// rising TCK edge clocks the TAPs. Ports are found by device path. Cables with an inverted
// nSRST assert it while their data line is high.
#include "EmulatedDebugConnector.h"
#include "ParallelPortHost.h"

#include <string>

class EmulatedWiggler : public ParallelPortHost
{
public:
    // Installs itself as the process's parallel-port host until destroyed.
    EmulatedWiggler(EmulatedDebugConnector &connector, bool fourteenPin, bool srstInverted = true,
                    const std::string &path = "/dev/parport0");
    ~EmulatedWiggler() override;

    std::unique_ptr<ParallelPort> open(const std::string &path, int &errnoValue) override;

    // Another program holds the port: exclusive access and claims fail with EBUSY.
    void setBusy(bool busy) { portBusy = busy; }
    bool claimed() const { return isClaimed; }
    uint8_t data() const { return dataLines; }
    uint64_t dataWrites() const { return writes; }

private:
    class Port;
    void drive(uint8_t lines);
    // TDO changes on the falling TCK edge, as on a real TAP: while TCK is high the line keeps
    // the level it had before the rising edge shifted the register.
    bool tdoLine() const;

    EmulatedDebugConnector &connector;
    bool fourteenPin;
    bool srstInverted;
    std::string path;
    bool portBusy = false;
    bool isClaimed = false;
    uint8_t dataLines = 0;
    uint64_t writes = 0;
    bool tdoLatch = true;
};
