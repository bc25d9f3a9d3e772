#pragma once
// An opened USB device as the USB host seam offers it: configuration, interface claims and
// transfers. Closing the device is deleting the handle.
#include "UsbDescriptors.h"

class UsbDeviceHandle
{
public:
    virtual ~UsbDeviceHandle();

    // The ASCII text of a string descriptor, at most maxLength bytes; a negative UsbResult
    // when it cannot be read. Index 0 is no string and gives UsbErrorInvalidParam.
    virtual int stringDescriptorAscii(uint8_t index, std::string &text, int maxLength = 256) = 0;
    virtual int setConfiguration(int configurationValue) = 0;
    virtual int detachKernelDriver(int interfaceNumber) = 0;
    virtual int claimInterface(int interfaceNumber) = 0;
    virtual int releaseInterface(int interfaceNumber) = 0;
    virtual int resetDevice() = 0;
    virtual int clearHalt(uint8_t endpoint) = 0;

    // One transfer on the endpoint, waiting at most timeoutMs (0: no limit). The count moved
    // is stored in transferred also when the result is UsbErrorTimeout.
    virtual int bulkTransfer(uint8_t endpoint, unsigned char *data, int length, int *transferred,
                             unsigned int timeoutMs) = 0;
    virtual int interruptTransfer(uint8_t endpoint, unsigned char *data, int length,
                                  int *transferred, unsigned int timeoutMs) = 0;
    // Returns the count of the data stage, or a negative UsbResult.
    virtual int controlTransfer(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index,
                                unsigned char *data, uint16_t length, unsigned int timeoutMs) = 0;
};
