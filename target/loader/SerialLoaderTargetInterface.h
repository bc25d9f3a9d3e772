#pragma once
// The loader target over a serial port, configured by its port, baud rate, byte size and time-out.
#include "LoaderTargetInterface.h"

class PropertyClass;
class TargetInterfacePropertyValue;

class SerialLoaderTargetInterface : public LoaderTargetInterface
{
public:
    explicit SerialLoaderTargetInterface(TargetInterfaceHelperFunctions *helperFunctions);
    ~SerialLoaderTargetInterface() override;

    // The "timeout" property becomes the link's time-out.
    void connect(const QString &connection, bool reconnecting) override;
    void properties(std::vector<PropertyValue *> &list) override;
    HDataLink *createDataLink() override;
    MemorySegmentList &memorySegments() override;

private:
    struct Property {
        std::unique_ptr<PropertyClass> propertyClass;
        std::unique_ptr<TargetInterfacePropertyValue> value;
    };
    Property port, baudRate, bits, timeout;
};
