/*
 * Answers the USB library's forwarded calls from the installed USB host. List takes a fresh set of
 * devices, and Configuration and Open name a device by its position in that set. Open stores the
 * handle under a new number, which the remaining requests carry as their first value. Failures
 * found before a call is made answer with the result alone, with none of the values that follow on
 * success.
 */
#include "UsbHostService.h"

#include "UsbHostForwarding.h"

using namespace UsbHostForwarding;

namespace {

// Each list goes out with its count in front, as the reader has no other way to tell where the
// settings of one interface or the endpoints of one setting end.
void putConfiguration(BoardMessage &reply, const UsbConfigDescriptor &configuration)
{
    reply.put(configuration.configurationValue).put(configuration.nameIndex).put(uint32_t(configuration.interfaces.size()));
    for (const auto &settings : configuration.interfaces) {
        reply.put(uint32_t(settings.size()));
        for (const UsbInterfaceDescriptor &s : settings) {
            reply.put(s.number).put(s.alternateSetting).put(s.interfaceClass).put(s.subClass).put(s.protocol);
            reply.put(s.nameIndex).put(uint32_t(s.endpoints.size()));
            for (const UsbEndpointDescriptor &e : s.endpoints)
                reply.put(e.address).put(e.attributes).put(e.maxPacketSize).put(e.interval);
        }
    }
}

} // namespace

BoardMessage UsbHostService::answer(BoardMessage &request)
{
    BoardMessage reply;
    const uint32_t kind = request.get();
    if (kind == List) {
        // The set is kept, as later requests index into it; a new List can therefore change which
        // device an index means.
        devices = UsbHost::current().devices();
        reply.put(uint32_t(devices.size()));
        for (const auto &device : devices) {
            UsbDeviceDescriptor d;
            device->deviceDescriptor(d);
            const std::vector<uint8_t> ports = device->portNumbers();
            reply.put(d.vendorId).put(d.productId).put(d.bcdDevice).put(d.deviceClass).put(d.manufacturerIndex);
            reply.put(d.productIndex).put(d.serialIndex).put(d.numConfigurations).putBytes(ports.data(), uint32_t(ports.size()));
        }
        return reply;
    }
    if (kind == Configuration || kind == Open) {
        const uint32_t index = request.get();
        // An index past the end of the last list is answered like a device that has gone.
        if (index >= devices.size())
            return reply.put(uint32_t(UsbErrorNoDevice));
        UsbHostDevice &device = *devices[index];
        if (kind == Open) {
            int result = UsbSuccess;
            std::unique_ptr<UsbDeviceHandle> handle = device.open(&result);
            // A null handle must never be answered as success, so a host that gave no reason is
            // reported as an access error.
            if (!handle)
                return reply.put(uint32_t(result ? result : UsbErrorAccess));
            handles[nextHandle] = std::move(handle);
            return reply.put(uint32_t(UsbSuccess)).put(nextHandle++);
        }
        // The index travels unsigned, so -1 arrives as 0xFFFFFFFF and the cast makes it negative
        // again, which picks the active configuration.
        const int which = int(request.get());
        UsbConfigDescriptor configuration;
        const int result = which < 0 ? device.activeConfigDescriptor(configuration) : device.configDescriptor(which, configuration);
        reply.put(uint32_t(result));
        // The descriptor is sent only when it was filled in.
        if (result == UsbSuccess)
            putConfiguration(reply, configuration);
        return reply;
    }
    // Every kind not handled above is looked up by handle first, so an unknown kind with an
    // unknown handle answers as no device, not as unsupported.
    auto found = handles.find(request.get());
    if (found == handles.end())
        return reply.put(uint32_t(UsbErrorNoDevice));
    UsbDeviceHandle &handle = *found->second;
    switch (kind) {
    case Close:
        handles.erase(found);
        return reply.put(uint32_t(UsbSuccess));
    case String: {
        const uint8_t index = uint8_t(request.get());
        const int room = int(request.get());
        std::string text;
        const int result = handle.stringDescriptorAscii(index, text, room);
        return reply.put(uint32_t(result)).putBytes(text.data(), uint32_t(text.size()));
    }
    case Simple: {
        // Separate declarators are evaluated left to right, which keeps operation ahead of
        // argument; two reads among the arguments of one call would have no fixed order.
        const uint32_t operation = request.get(), argument = request.get();
        int result = UsbErrorNotSupported;
        switch (operation) {
        case SetConfiguration: result = handle.setConfiguration(int(argument)); break;
        case DetachKernelDriver: result = handle.detachKernelDriver(int(argument)); break;
        case ClaimInterface: result = handle.claimInterface(int(argument)); break;
        case ReleaseInterface: result = handle.releaseInterface(int(argument)); break;
        case ResetDevice: result = handle.resetDevice(); break;
        case ClearHalt: result = handle.clearHalt(uint8_t(argument)); break;
        default: break;
        }
        return reply.put(uint32_t(result));
    }
    case Transfer: {
        const bool interrupt = request.get() != 0;
        const uint8_t endpoint = uint8_t(request.get());
        const uint32_t length = request.get(), timeout = request.get();
        std::vector<uint8_t> data = request.getBlock();
        // Makes the buffer exactly as long as the length passed on: an empty block grows to that
        // many zero bytes, giving an in transfer its room.
        data.resize(length);
        int moved = 0;
        const int result = interrupt ? handle.interruptTransfer(endpoint, data.data(), int(length), &moved, timeout)
                                     : handle.bulkTransfer(endpoint, data.data(), int(length), &moved, timeout);
        // The top bit of the endpoint address marks the in direction. With endpoint 0x81, length
        // 64 and 13 bytes moved, 13 bytes go back; with endpoint 0x02 the block is empty and only
        // the moved count tells.
        const bool in = endpoint & 0x80;
        return reply.put(uint32_t(result)).put(uint32_t(moved)).putBytes(data.data(), in ? uint32_t(moved) : 0);
    }
    case Control: {
        const uint8_t type = uint8_t(request.get()), code = uint8_t(request.get());
        const uint16_t value = uint16_t(request.get()), index = uint16_t(request.get()), length = uint16_t(request.get());
        const uint32_t timeout = request.get();
        std::vector<uint8_t> data = request.getBlock();
        data.resize(length);
        const int result = handle.controlTransfer(type, code, value, index, data.data(), length, timeout);
        const bool in = type & UsbDirectionIn;
        // A positive result is the number of bytes transferred, so 18 sends 18 bytes back. A
        // negative one is an error and must not be used as a length, since the cast would make it
        // huge.
        return reply.put(uint32_t(result)).putBytes(data.data(), in && result > 0 ? uint32_t(result) : 0);
    }
    default:
        return reply.put(uint32_t(UsbErrorNotSupported));
    }
}
