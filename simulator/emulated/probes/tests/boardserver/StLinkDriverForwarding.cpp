/*
 * Packs each driver call into one request, waits for the reply and unpacks it into the caller's
 * arguments. Values are read in the order the server's end puts them, with the driver's result
 * first. Bad arguments are turned down before anything is sent, and a failed link call answers as
 * a USB error.
 */
#include "StLinkDriverForwarding.h"

#include <cstdint>

using namespace StLinkDriverForwarding;

namespace {
// What the driver answers when its probes cannot be reached.
constexpr int unreachable = STLINK_DRIVER_USB_ERROR;

// The handle is no address but the server's number in pointer form, so cutting it to 32 bits loses
// nothing: number 3 comes back as 3.
uint32_t handleNumber(void *handle)
{
    return uint32_t(reinterpret_cast<uintptr_t>(handle));
}
}

int RemoteStLinkDriver::enumDevices(unsigned *count)
{
    BoardMessage reply;
    if (!link.call(BoardMessage().put(Enumerate), reply))
        return unreachable;
    const int result = int(reply.get());
    const unsigned found = reply.get();
    if (count)
        *count = found;
    return result;
}

int RemoteStLinkDriver::deviceInfo(unsigned index, unsigned char *record, unsigned size)
{
    BoardMessage reply;
    if (!record || !link.call(BoardMessage().put(DeviceInfo).put(index).put(size), reply))
        return record ? unreachable : STLINK_DRIVER_BAD_PARAMETER;
    const int result = int(reply.get());
    reply.getBytes(record, size);
    return result;
}

int RemoteStLinkDriver::openDevice(unsigned index, void **handle)
{
    BoardMessage reply;
    if (!handle || !link.call(BoardMessage().put(Open).put(index), reply))
        return handle ? unreachable : STLINK_DRIVER_NO_DEVICE;
    const int result = int(reply.get());
    *handle = reinterpret_cast<void *>(uintptr_t(reply.get()));
    return result;
}

int RemoteStLinkDriver::closeDevice(void *handle)
{
    BoardMessage reply;
    if (!link.call(BoardMessage().put(Close).put(handleNumber(handle)), reply))
        return unreachable;
    return int(reply.get());
}

int RemoteStLinkDriver::sendRequest(void *handle, TDeviceRequest *request, unsigned timeoutMs)
{
    if (!request || (request->BufferLength && !request->Buffer))
        return STLINK_DRIVER_BAD_PARAMETER;
    BoardMessage message;
    message.put(Send).put(handleNumber(handle)).put(timeoutMs).put(request->InputRequest).put(request->BufferLength);
    message.putBytes(request->CDBByte, sizeof request->CDBByte);
    // The data block is sent for reads too, with length 0, so that the message keeps one layout;
    // BufferLength above tells the server how much to read.
    const bool outgoing = request->InputRequest == REQUEST_WRITE;
    message.putBytes(request->Buffer, outgoing ? request->BufferLength : 0);
    BoardMessage reply;
    if (!link.call(message, reply))
        return unreachable;
    const int result = int(reply.get());
    if (!outgoing)
        reply.getBytes(request->Buffer, request->BufferLength);
    return result;
}

