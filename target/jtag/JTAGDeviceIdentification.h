#pragma once
// Names a JTAG device from its IDCODE through the installation's device list
// ("targets/devices.xml"): the device's name, kind and instruction-register length, and the
// maker named by the JEDEC code the IDCODE carries.
#include <QString>

#include <cstdint>

// Device kinds of the list's "type" attribute.
enum JTAGDeviceType {
    JTAGDeviceAVR = 0, JTAGDeviceAVRX, JTAGDeviceARM7, JTAGDeviceARM9, JTAGDeviceARM10, JTAGDeviceARM11,
    JTAGDeviceADIv5, JTAGDeviceXScale, JTAGDeviceXScale2, JTAGDeviceFeroceon, JTAGDeviceUnknown
};

// True when a "device" entry matched. Without a match name is empty, type unknown and irLength
// -1; the manufacturer is looked up either way ("0x%03x" of the code when no entry names it).
// The file is read on every call.
bool identifyJTAGDevice(uint32_t idcode, int &type, QString &name, QString &manufacturer, int &irLength);

// The list the installation ships.
QString jtagDeviceListPath();
