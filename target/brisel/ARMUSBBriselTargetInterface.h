#pragma once
// The target interface of the maker's own USB probe in all its models: finds the attached probes,
// picks one by serial number, prepares the record with the protocol and link of its model, opens
// it, checks what its firmware can do and shows what it learned as read-only properties.
#include "target/hardware/TaviskARMTargetInterface.h"

#include <memory>

struct BriselFirmwareInfo;
class USBDevice;
class USBDeviceList;

class ARMUSBBriselTargetInterface : public TaviskARMTargetInterface
{
public:
    ARMUSBBriselTargetInterface(TargetInterfaceHelperFunctions *helperFunctions, bool cortexMOnly);
    ~ARMUSBBriselTargetInterface() override;

    bool canListConnections();
    const char *connectionHelpDescription();
    int isPresent();
    bool hasConnections() override { return canListConnections(); }
    QString connectionDescription() override { return QString::fromLatin1(connectionHelpDescription()); }
    QStringList connections() override;
    int presentCount() override { return isPresent(); }
    bool canDetectConnectionLoss() override;
    bool connectionLost() override;
    TargetIcon icon() override;
    void properties(std::vector<PropertyValue *> &list) override;
    QStringList runExtrasScript() override;
    void runExtraScript(const QString &name) override;
    // The connected probe's serial number read as hexadecimal; 0 when there is none or it is not one.
    uint32_t probeSerialNumber();

    void openAdapter(const QString &serial) override;
    std::unique_ptr<ARMDebugInterface> createDebugInterface(int kind, ARMCoreType coreType) override;
    void closeAdapter() override;
    uint32_t reservedSizeLimitA() override { return 8192; }
    bool supportsSWO() override { return true; }
    void adapterConfig(ARMDConfig &config) override;

    QString connectedSerialNumberText() const;
    QString interfaceInformationText() const;
    QString modelInformationText() const;
    QString targetVoltageText() const;
    QString currentFrequencyText() const;
    TargetInterfacePropertyValue *adaptiveClockingValue() const { return adaptiveClocking.value.get(); }
    bool adaptiveClockingWasDetected() const { return adaptiveClockingDetected; }

private:
    struct Property {
        std::unique_ptr<PropertyClass> type;
        std::unique_ptr<TargetInterfacePropertyValue> value;
    };
    static void makeProperty(Property &property, std::unique_ptr<PropertyClass> type, bool readOnly);
    // The attached records of the maker's vendor id, usable product ids or not.
    static USBDeviceList attachedRecords();
    static USBDeviceList attachedProbes();
    // Opens one record of the current protocol, or of the older one; false when its open gave 0.
    bool openCurrentProtocol(const USBDevice &device, ARMDConfig &config, char *ident);
    bool openOlderProtocol(const USBDevice &device, ARMDConfig &config);
    void checkOlderFirmware(const BriselFirmwareInfo &info, const ARMDConfig &config);
    int openRecord(const void *device, const ARMDConfig &config, void *out);
    void checkRTCK();
    // Closes the record first, so that the failure leaves no probe held.
    [[noreturn]] void failClosed(const char *text);
    QString adaptiveClockingMode() const;
    bool coreWantsAdaptiveClocking();

    Property connectedSerialNumber;
    Property adaptiveClocking;
    Property target_voltage;
    Property current_frequency;
    bool adaptiveClockingDetected = false;
    Property interfaceInformation;
    Property modelInformation;
    bool adapterOpen = false;
};
