/*
 * Makes the forwarded calls on the driver linked into this program and sends back what they
 * answer. Real driver handles stay here in a map; the other end sees only their numbers, counted
 * up from 1. Each case takes its values from the request in the order they were put in, so these
 * reads must not be reordered.
 */
#include "StLinkDriverForwarding.h"

#include <algorithm>
#include <vector>

extern "C" {
int STLinkDriver_EnumDevices(unsigned *count);
int STLinkDriver_GetDeviceInfo(unsigned index, unsigned char *record, unsigned size);
int STLinkDriver_OpenDevice(unsigned index, void **handle);
int STLinkDriver_CloseDevice(void *handle);
int STLinkDriver_SendRequest(void *handle, TDeviceRequest *request, unsigned timeoutMs);
}

using namespace StLinkDriverForwarding;

BoardMessage StLinkDriverService::answer(BoardMessage &request)
{
    BoardMessage reply;
    switch (request.get()) {
    case Enumerate: {
        unsigned count = 0;
        const int result = STLinkDriver_EnumDevices(&count);
        reply.put(uint32_t(result)).put(count);
        break;
    }
    case DeviceInfo: {
        const uint32_t index = request.get();
        // The size comes from the other end and is capped before it becomes an allocation: a
        // request for 5000 bytes gets a 4096-byte record.
        std::vector<unsigned char> record(std::min(request.get(), 4096u));
        const int result = STLinkDriver_GetDeviceInfo(index, record.data(), unsigned(record.size()));
        reply.put(uint32_t(result)).putBytes(record.data(), uint32_t(record.size()));
        break;
    }
    case Open: {
        void *handle = nullptr;
        const int result = STLinkDriver_OpenDevice(request.get(), &handle);
        // Number 0 is never given to an open probe, so a failed open answers 0, which becomes a
        // null handle at the other end.
        uint32_t number = 0;
        if (result == STLINK_DRIVER_OK)
            handles[number = nextHandle++] = handle;
        reply.put(uint32_t(result)).put(number);
        break;
    }
    case Close: {
        const auto open = handles.find(request.get());
        if (open == handles.end()) {
            reply.put(STLINK_DRIVER_BAD_PARAMETER);
            break;
        }
        reply.put(uint32_t(STLinkDriver_CloseDevice(open->second)));
        // The number is dropped whatever the driver answered, so a second close of it gets the bad
        // parameter result.
        handles.erase(open);
        break;
    }
    case Send: {
        const auto open = handles.find(request.get());
        const uint32_t timeoutMs = request.get();
        TDeviceRequest command{};
        command.CDBLength = 16;
        command.InputRequest = uint8_t(request.get());
        const uint32_t length = request.get();
        request.getBytes(command.CDBByte, sizeof command.CDBByte);
        std::vector<uint8_t> buffer = request.getBlock();
        // A write uses the bytes that came with the request. Any other direction needs room for
        // the driver to fill, zeroed and at most 1 MiB (1u << 20).
        if (command.InputRequest != REQUEST_WRITE)
            buffer.assign(std::min(length, 1u << 20), 0);
        command.Buffer = buffer.data();
        command.BufferLength = uint32_t(buffer.size());
        const int result = open == handles.end() ? STLINK_DRIVER_BAD_PARAMETER
                                                 : STLinkDriver_SendRequest(open->second, &command, timeoutMs);
        reply.put(uint32_t(result)).putBytes(buffer.data(), command.InputRequest != REQUEST_WRITE ? command.BufferLength : 0);
        break;
    }
    default:
        reply.put(STLINK_DRIVER_BAD_PARAMETER);
    }
    return reply;
}
