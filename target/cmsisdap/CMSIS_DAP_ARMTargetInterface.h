#pragma once
// A hardware target through a CMSIS-DAP probe: finds the probe by its ids, serial and product
// string, speaks to it over its bulk interface or over HID reports as its options say, and shows
// what the probe reports about itself.
#include "target/hardware/TaviskARMTargetInterface.h"

#include <array>
#include <memory>

class CMSIS_DAP_ARMTargetInterface : public TaviskARMTargetInterface
{
public:
    enum Property {
        connectToSerialNumber, connectedSerialNumber, usbVid, usbPid, hidReportLength, usbPacketCount,
        usbInterfaceMode, connectedUsbInterfaceMode, cmsisDapProtocolVersion, cmsisDapCapabilities,
        firmwareVersion, productName, PropertyCount
    };

    CMSIS_DAP_ARMTargetInterface(TargetInterfaceHelperFunctions *helperFunctions, bool cortexMOnly);
    ~CMSIS_DAP_ARMTargetInterface() override;

    QStringList connections() override { return {}; }
    int presentCount() override { return 0; }
    void callScriptFunction(ESContext *context, TargetInterfaceHelperFunctions *helper, const TargetScriptCall &call,
                            ESValue *result) override;
    TargetIcon icon() override;
    void properties(std::vector<PropertyValue *> &list) override;
    QString implementation() override;
    void openAdapter(const QString &connection) override;
    void closeAdapter() override;
    void flushAdapter() override;
    void flush() override;
    uint32_t reservedSizeLimitA() override { return 10240; }
    bool supportsSWO() override { return false; }
    // Lets a subclass set up before the probe is looked for.
    virtual void prepareAdapter() {}

    TargetInterfacePropertyValue *value(Property property) const { return values[property].get(); }
    // The names of the set capability bits of DAP_Info 0xF0, as shown.
    static QString capabilityNames(const uint8_t *bytes, int count);

private:
    bool adapterOpen = false;
    std::array<std::unique_ptr<PropertyClass>, PropertyCount> classes;
    std::array<std::unique_ptr<TargetInterfacePropertyValue>, PropertyCount> values;
};
