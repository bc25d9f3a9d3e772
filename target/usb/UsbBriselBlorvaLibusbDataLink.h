#pragma once
// The link of the Blorva model: its endpoints are left halted by a closed session unless the
// host clears them before it lets the interface go.
#include "UsbBriselLibusbDataLink.h"

class UsbBriselBlorvaLibusbDataLink : public UsbBriselLibusbDataLink
{
public:
    using UsbBriselLibusbDataLink::UsbBriselLibusbDataLink;
    ~UsbBriselBlorvaLibusbDataLink() override;
};
