#pragma once
// One device of a scanned JTAG chain: what its IDCODE names and where it sits, counted in devices
// and instruction-register bits on either side. Device 0 is the one nearest TDO.
#include <QString>

#include <cstdint>

struct JTAGChainDevice {
    QString name;
    QString manufacturer;
    uint32_t idcode = 0;
    int type = 10;
    int irBitsBefore = 0;
    int irBitsAfter = 0;
    int irLength = 0;
    bool irLengthGuessed = false;
    uint32_t irCapture = 0;
    int devicesBefore = 0;
    int devicesAfter = 0;
};
