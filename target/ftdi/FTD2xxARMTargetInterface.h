#pragma once
// The hardware target for JTAG/SWD adapters built on an FTDI FT2232-class chip in MPSSE mode,
// base of the adapter models: it turns its options into the MPSSE engine's pin words, finds the
// adapter by its USB ids, opens it, applies the clock and, with a serial port named, captures
// SWO through that port.
#include "target/hardware/TaviskARMTargetInterface.h"

#include <array>
#include <memory>

class UARTSWOCapture;
class USBDeviceList;

// Which optional options a model has.
enum FTD2xxOptionFlags : unsigned { HasSrstOpenDrain = 1, HasTrstOpenDrain = 2, HasChannel = 4 };

class FTD2xxARMTargetInterface : public TaviskARMTargetInterface
{
public:
    enum Property {
        connectToSerialNumber, connectedSerialNumber, usbVid, usbPid, outputValue, outputDirection, outputValue2,
        trstMask, trstXORMask, srstMask, srstXORMask, swdEnableMask, swdEnableXORMask, swdDirectionMask,
        swdDirectionXORMask, connectedLedMask, connectedLedXORMask, runningLedMask, runningLedXORMask,
        disconnectedOutputValue, disconnectedOutputDirection, adaptiveClocking, channel, trstOpenDrain,
        srstOpenDrain, UARTSWOPort, PropertyCount
    };
    // The defaults of the sixteen pin words a model gives, in the order of `Property` less outputValue2.
    struct PinDefaults {
        uint16_t outputValue, outputDirection, trstMask, trstXORMask, srstMask, srstXORMask, swdEnableMask,
            swdEnableXORMask, swdDirectionMask, swdDirectionXORMask, connectedLedMask, connectedLedXORMask,
            runningLedMask, runningLedXORMask, disconnectedOutputValue, disconnectedOutputDirection;
    };

    FTD2xxARMTargetInterface(const QString &vendorId, const QString &productIds, const QString &description,
                             const PinDefaults &pins, unsigned optionFlags,
                             TargetInterfaceHelperFunctions *helperFunctions, bool cortexMOnly, const QString &name);
    ~FTD2xxARMTargetInterface() override;

    QStringList connections() override;
    // The attached adapters that match the ids (the family's isPresent).
    int presentCount() override;
    void callScriptFunction(ESContext *context, TargetInterfaceHelperFunctions *helper, const TargetScriptCall &call,
                            ESValue *result) override;
    TargetIcon icon() override;
    void properties(std::vector<PropertyValue *> &list) override;
    void openAdapter(const QString &connection) override;
    void closeAdapter() override;
    void flushAdapter() override;
    void flush() override;
    void adapterConfig(ARMDConfig &config) override;
    // Lets a model rewrite its pin words from its open-drain options just before the open.
    virtual void applyPinOptions() {}

    // Null where the model lacks the option.
    TargetInterfacePropertyValue *value(Property property) const { return values[property].get(); }
    UARTSWOCapture *uartSWOCapture() const { return swoCapture.get(); }
    // The USB probe's symbol, ticked while connected; the CMSIS-DAP and Brisel targets show it too.
    static TargetIcon usbIcon(bool connected);

protected:
    int intValue(Property property) const;
    bool boolValue(Property property) const;
    void setIntValue(Property property, int n);

private:
    // Per listed product id, the attached devices with the vendor id and that product id.
    USBDeviceList matchingDevices() const;

    bool adapterOpen = false;
    QString adapterDescription;
    std::unique_ptr<UARTSWOCapture> swoCapture;
    std::array<std::unique_ptr<PropertyClass>, PropertyCount> classes;
    std::array<std::unique_ptr<TargetInterfacePropertyValue>, PropertyCount> values;
};
