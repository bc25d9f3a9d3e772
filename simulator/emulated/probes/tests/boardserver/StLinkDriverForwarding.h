#pragma once
// The ST-LINK driver library's test build with its probes in another process: the library's end
// forwards each driver call over the link, the server's end makes it on its own copy of the
// driver, which drives the emulated probes of the server's USB host.
#include "BoardLink.h"
#include "STLinkDriverApi.h"

#include <map>

namespace StLinkDriverForwarding {
enum Operation : uint32_t { Enumerate = 1, DeviceInfo, Open, Close, Send };
}

class RemoteStLinkDriver
{
public:
    bool available() { return link.available(); }

    int enumDevices(unsigned *count);
    int deviceInfo(unsigned index, unsigned char *record, unsigned size);
    int openDevice(unsigned index, void **handle);
    int closeDevice(void *handle);
    int sendRequest(void *handle, TDeviceRequest *request, unsigned timeoutMs);

private:
    BoardLinkClient link;
};

// The server's end, in the server program beside its copy of the driver: the open probes by the
// number their remote handle carries.
class StLinkDriverService
{
public:
    BoardMessage answer(BoardMessage &request);

private:
    std::map<uint32_t, void *> handles;
    uint32_t nextHandle = 1;
};
