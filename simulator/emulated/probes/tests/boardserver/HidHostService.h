#pragma once
// The board server's end of the forwarded HID host seam: each request answered from the HID host
// the server installed, with the devices it opened.
#include "BoardLink.h"
#include "HidHost.h"

#include <map>
#include <memory>

class HidHostService
{
public:
    BoardMessage answer(BoardMessage &request);

private:
    std::map<uint32_t, std::unique_ptr<HidDevice>> devices;
    uint32_t nextHandle = 1;
};
