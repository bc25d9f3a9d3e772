/*
 * Keeps one process-wide vendor id, 0x1209 until it is set.
 */
#include "BriselVendor.h"

namespace {
uint16_t vendorId = 0x1209;
}

uint16_t BriselVendor::usbVendorId()
{
    return vendorId;
}

void BriselVendor::setUsbVendorId(uint16_t id)
{
    vendorId = id;
}
