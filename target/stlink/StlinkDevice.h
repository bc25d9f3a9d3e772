#pragma once
// One open ST-LINK probe through the driver library: its command transfers with the reply
// status, its firmware versions and target voltage, and the kit's log-message hook. A transfer
// that fails at the USB level marks the probe lost, which callers ask after an operation.
#include "STLinkErrors.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class STLinkInterface;

class StlinkDevice
{
public:
    explicit StlinkDevice(STLinkInterface &stlink);
    virtual ~StlinkDevice();
    StlinkDevice(const StlinkDevice &) = delete;
    StlinkDevice &operator=(const StlinkDevice &) = delete;

    // Opens the probe at the index and reads its versions; the two trailing values are the kit's.
    int OpenStlink(int index, int, int);
    int CloseStlink();
    bool IsOpen() const { return handle != nullptr; }
    bool probeLost() const { return lost; }

    unsigned mainVersion() const { return main; }
    unsigned jtagVersion() const { return jtag; }
    unsigned swimVersion() const { return swim; }
    unsigned productId() const { return product; }
    bool isV3() const;
    int GetTargetVoltage(float *volts);

    // The kit's diagnostics, printf style; the base drops them.
    virtual void LogMessage(const char *format, ...) __attribute__((format(printf, 2, 3)));

    // One command: the block's leading bytes (the rest are zero) and its data phase. With
    // checkStatus the first reply byte must be the probe's OK status.
    int SendCommand(std::initializer_list<uint8_t> leading, uint8_t direction, unsigned char *data,
                    uint32_t length, bool checkStatus);
    int SendCommand(const std::vector<uint8_t> &leading, uint8_t direction, unsigned char *data, uint32_t length,
                    bool checkStatus);

    static void put16(std::vector<uint8_t> &block, uint32_t value);
    static void put32(std::vector<uint8_t> &block, uint32_t value);
    static uint32_t get32(const unsigned char *bytes);
    // The device-layer code of a reply status byte.
    static int statusError(uint8_t status);

protected:
    STLinkInterface &stlink;

private:
    int readVersion();

    void *handle = nullptr;
    bool lost = false;
    unsigned main = 0, jtag = 0, swim = 0, product = 0;
};
