#include "UsbBriselBlorvaLibusbDataLink.h"

#include "UsbDeviceHandle.h"

UsbBriselBlorvaLibusbDataLink::~UsbBriselBlorvaLibusbDataLink()
{
    connection().handle->clearHalt(uint8_t(connection().inEndpoint));
    connection().handle->clearHalt(uint8_t(connection().outEndpoint));
}
