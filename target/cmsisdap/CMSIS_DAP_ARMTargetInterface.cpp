#include "CMSIS_DAP_ARMTargetInterface.h"

#include "ARMDCmsisDap.h"
#include "HException.h"
#include "target/core/TargetInterfacePropertyValue.h"
#include "USBDeviceList.h"

CMSIS_DAP_ARMTargetInterface::CMSIS_DAP_ARMTargetInterface(TargetInterfaceHelperFunctions *helperFunctions,
                                                           bool cortexMOnly)
    : TaviskARMTargetInterface("CMSIS-DAP", helperFunctions, cortexMOnly, false)
{
}

CMSIS_DAP_ARMTargetInterface::~CMSIS_DAP_ARMTargetInterface()
{
    closeAdapter();
}

QString CMSIS_DAP_ARMTargetInterface::implementation()
{
    return "cmsis-dap";
}

void CMSIS_DAP_ARMTargetInterface::openAdapter(const QString &connection)
{
    // A CMSIS-DAP probe says so in its product string; the connection text, when given, is a serial.
    const std::string serial = connection.trimmed().toStdString();
    const USBDeviceList present = USBDeviceList::enumerateDevices(USBDevice::Ordinary, -1, -1);
    const USBDevice *chosen = nullptr;
    for (const USBDevice &device : present)
        if (device.product.find("CMSIS-DAP") != std::string::npos && (serial.empty() || device.serial == serial)) {
            chosen = &device;
            break;
        }
    if (!chosen)
        throw HException(serial.empty() ? "cannot find a CMSIS-DAP probe"
                                        : "cannot find the CMSIS-DAP probe with serial number " + serial);
    record = ARMDRecord{};
    int interfaceNumber = -1, outEndpoint = -1, inEndpoint = -1;
    findCMSISDAPInterface(chosen->configurations(), interfaceNumber, outEndpoint, inEndpoint);
    if (interfaceNumber >= 0 && outEndpoint >= 0 && inEndpoint >= 0)
        ARMD_initCMSISDAPBulk(&record, *chosen, interfaceNumber, uint8_t(outEndpoint), uint8_t(inEndpoint));
    else
        ARMD_initCMSISDAPHID(&record, *chosen);
    ARMDConfig config;
    adapterConfig(config);
    // The record owns the link from here: a probe that fails to open is released again.
    int opened = 0;
    try {
        opened = record.ARMD_open(&record, nullptr, &config, nullptr);
    } catch (...) {
        record.ARMD_close(&record);
        throw;
    }
    if (!opened) {
        record.ARMD_close(&record);
        throwAdapterError("cannot open the CMSIS-DAP probe");
    }
    open = true;
    // The probe's own clock is kept for "Best Possible"; otherwise it runs at the target's speed.
    const unsigned speed = propertyValueAt(Speed)->propertyValue().toUInt();
    if (speed && record.ARMD_setClockFrequency && !record.ARMD_setClockFrequency(&record, speed))
        throwAdapterError("cannot set the CMSIS-DAP clock");
}

void CMSIS_DAP_ARMTargetInterface::closeAdapter()
{
    if (!open)
        return;
    open = false;
    record.ARMD_close(&record);
}

bool CMSIS_DAP_ARMTargetInterface::verifyMemory(uint32_t address, uint32_t length, const uint8_t *data)
{
    const MemorySegment *segment = nullptr;
    ARMDebugInterface *debug = debugInterface();
    if (!debug || accessRefused(address, length, true, segment))
        return false;
    return debug->ARMDebugInterface::verifyBytes(address, length, data);
}
