#pragma once
// A hardware target through a wiggler cable on a parallel port: the port and cable options, and
// the record's defaults over the wiggler's pin operations. The two cables differ only in the
// data line that carries nSRST (`pinVariant`).
#include "target/hardware/TaviskARMTargetInterface.h"

class ARMWigglerTargetInterface : public TaviskARMTargetInterface
{
public:
    ARMWigglerTargetInterface(const QString &name, TargetInterfaceHelperFunctions *helperFunctions, bool cortexMOnly);
    ~ARMWigglerTargetInterface() override;

    void properties(std::vector<PropertyValue *> &list) override;
    // The cable's own 16x16 pictures, the connected one ticked; they ship with the target, so no
    // icon theme can leave them blank.
    TargetIcon icon() override;
    void adapterConfig(ARMDConfig &config) override;
    void openAdapter(const QString &connection) override;
    void closeAdapter() override;
    // The cable is slow: every memory piece stays small.
    uint32_t maxWriteSize() override { return 10240; }
    uint32_t maxVerifySize() override { return 10240; }

    QString portName() const;
    void setPortName(const QString &path);
    QString portAddress() const;
    bool portSharing() const;
    void setPortSharing(bool on);
    bool invertNSRST() const;
    void setInvertNSRST(bool on);

protected:
    int pinVariant = 0;  // 0 the 20-pin cable (nSRST on D0), 1 the 14-pin one (nSRST on D4)

private:
    bool adapterOpen = false;
    std::unique_ptr<PropertyClass> portNameClass;
    std::unique_ptr<TargetInterfacePropertyValue> portNameValue;
    std::unique_ptr<PropertyClass> portAddressClass;
    std::unique_ptr<TargetInterfacePropertyValue> portAddressValue;
    std::unique_ptr<PropertyClass> portSharingClass;
    std::unique_ptr<TargetInterfacePropertyValue> portSharingValue;
    std::unique_ptr<PropertyClass> invertNSRSTClass;
    std::unique_ptr<TargetInterfacePropertyValue> invertNSRSTValue;
};
