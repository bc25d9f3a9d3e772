#pragma once
// A hardware target through a ZY1000 network JTAG adapter: the host and port options, and the
// adapter's ARMD record connected over TCP when the target connects.
#include "target/hardware/TaviskARMTargetInterface.h"

class TaviskZylinZY1000TargetInterface : public TaviskARMTargetInterface
{
public:
    TaviskZylinZY1000TargetInterface(TargetInterfaceHelperFunctions *helperFunctions, bool cortexMOnly);
    ~TaviskZylinZY1000TargetInterface() override;

    void properties(std::vector<PropertyValue *> &list) override;
    void openAdapter(const QString &connection) override;
    void closeAdapter() override;

    TargetInterfacePropertyValue *hostnameValue() const { return hostname.get(); }
    TargetInterfacePropertyValue *portValue() const { return port.get(); }
    // The port option as a number (0x for hexadecimal); 7777 when empty.
    int portNumber() const;

private:
    bool adapterOpen = false;
    std::unique_ptr<PropertyClass> hostnameClass;
    std::unique_ptr<TargetInterfacePropertyValue> hostname;
    std::unique_ptr<PropertyClass> portClass;
    std::unique_ptr<TargetInterfacePropertyValue> port;
};
