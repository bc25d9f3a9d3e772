#pragma once
// The board server's end of the forwarded USB host seam: each request answered from the USB host
// the server installed, with the devices as the last list gave them and the handles it opened.
#include "BoardLink.h"
#include "UsbDeviceHandle.h"
#include "UsbHost.h"

#include <map>
#include <memory>
#include <vector>

class UsbHostService
{
public:
    BoardMessage answer(BoardMessage &request);

private:
    std::vector<std::shared_ptr<UsbHostDevice>> devices;
    std::map<uint32_t, std::unique_ptr<UsbDeviceHandle>> handles;
    uint32_t nextHandle = 1;
};
