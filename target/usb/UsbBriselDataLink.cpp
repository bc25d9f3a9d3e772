#include "UsbBriselDataLink.h"

#include "USBDevice.h"
#include "UsbBriselBlorvaLibusbDataLink.h"

UsbBriselDataLink *UsbBriselDataLink::create(const USBDevice &device)
{
    if (device.productId == 6)
        return new UsbBriselBlorvaLibusbDataLink(device);
    return new UsbBriselLibusbDataLink(device);
}

int UsbBriselDataLink::readAuxiliary(unsigned char *, int)
{
    return 0;
}
