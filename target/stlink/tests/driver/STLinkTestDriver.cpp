// The probe driver library's test build: the driver functions over the USB host a test hands in
// (the emulated ST-LINK probes), so the host classes load and drive it as they would the real
// library; in a program that is not a test, over the board server the environment names. Built a
// second time without its command function, for the missing-function path.
#include "STLinkDriverApi.h"
#include "StLinkDriverForwarding.h"
#include "UsbDeviceHandle.h"
#include "UsbHost.h"

#include <cstring>
#include <memory>
#include <vector>

// C linkage keeps the names unmangled, so that dlsym() finds a function by its plain name; default
// visibility keeps it exported even when the library is built with hidden symbols.
#define DRIVER_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// What a caller's opaque handle points to. Members are destroyed in reverse order, so the USB
// handle goes before the device it was opened on.
struct OpenProbe {
    std::shared_ptr<UsbHostDevice> device;
    std::unique_ptr<UsbDeviceHandle> handle;
    // Bit 7 marks an endpoint that sends to the host. STLinkDriver_OpenDevice() replaces the
    // command and trace endpoints for product 0x3748.
    uint8_t commandEndpoint = 0x01, replyEndpoint = 0x81, traceEndpoint = 0x82;
};

// Not owned: whoever hands it in keeps it alive until it is replaced or set to null.
UsbHost *host = nullptr;
// The index a caller passes is a position in this list, so it holds only until the next
// enumeration or change of host.
std::vector<std::shared_ptr<UsbHostDevice>> probes;

bool isStLink(const UsbDeviceDescriptor &descriptor)
{
    if (descriptor.vendorId != 0x0483)
        return false;
    for (uint16_t product : {0x3744, 0x3748, 0x374B, 0x374E, 0x374F, 0x3752, 0x3753, 0x3754, 0x3757})
        if (descriptor.productId == product)
            return true;
    return false;
}

// Only a vanished device keeps its own code; every other USB error becomes the general one.
int failure(int usbResult)
{
    return usbResult == UsbErrorNoDevice ? STLINK_DRIVER_NO_DEVICE : STLINK_DRIVER_USB_ERROR;
}

// The board server's probes, while no test has handed in a host.
RemoteStLinkDriver *remote()
{
    static RemoteStLinkDriver driver;
    // The choice is made anew at each call, so a handle has meaning only while the side that
    // opened it is still the one chosen.
    return !host && driver.available() ? &driver : nullptr;
}

} // namespace

// Test hook: the host whose devices stand for the attached probes.
DRIVER_EXPORT void STLinkDriver_UseHost(UsbHost *usbHost)
{
    host = usbHost;
    // Drops the devices of the previous host. The empty list also makes the next open enumerate
    // again.
    probes.clear();
}

DRIVER_EXPORT int STLinkDriver_EnumDevices(unsigned *count)
{
    if (RemoteStLinkDriver *server = remote())
        return server->enumDevices(count);
    probes.clear();
    if (host)
        for (const std::shared_ptr<UsbHostDevice> &device : host->devices()) {
            UsbDeviceDescriptor descriptor;
            // A device whose descriptor cannot be read is left out and does not fail the
            // enumeration.
            if (device->deviceDescriptor(descriptor) == UsbSuccess && isStLink(descriptor))
                probes.push_back(device);
        }
    // The count is optional: STLinkDriver_OpenDevice() passes null because it needs only the list.
    // Without a host the count is 0 and the call still succeeds.
    if (count)
        *count = unsigned(probes.size());
    return STLINK_DRIVER_OK;
}

DRIVER_EXPORT int STLinkDriver_GetDeviceInfo(unsigned index, unsigned char *record, unsigned size)
{
    if (RemoteStLinkDriver *server = remote())
        return server->deviceInfo(index, record, size);
    // Unlike opening, this does not enumerate by itself, so before the first enumeration every
    // index is out of range.
    if (index >= probes.size() || !record || size < STLINK_DEVICE_INFO_SIZE)
        return STLINK_DRIVER_BAD_PARAMETER;
    UsbDeviceDescriptor descriptor;
    probes[index]->deviceDescriptor(descriptor);
    std::memset(record, 0, size);
    // Both numbers are stored low byte first: vendor 0x0483 becomes 0x83, 0x04.
    record[0] = uint8_t(descriptor.vendorId), record[1] = uint8_t(descriptor.vendorId >> 8);
    record[2] = uint8_t(descriptor.productId), record[3] = uint8_t(descriptor.productId >> 8);
    // The serial number can only be read from an opened device; this handle is temporary and goes
    // away on return.
    std::unique_ptr<UsbDeviceHandle> handle = probes[index]->open();
    std::string serial;
    if (!handle || handle->stringDescriptorAscii(descriptor.serialIndex, serial, 64) < 0)
        return STLINK_DRIVER_NO_DEVICE;
    // One byte less than the space left is copied at most, so the zero from the memset above
    // always ends the serial number.
    std::memcpy(record + STLINK_DEVICE_INFO_SERIAL, serial.data(),
                std::min<size_t>(serial.size(), size - STLINK_DEVICE_INFO_SERIAL - 1));
    return STLINK_DRIVER_OK;
}

DRIVER_EXPORT int STLinkDriver_OpenDevice(unsigned index, void **handle)
{
    if (RemoteStLinkDriver *server = remote())
        return server->openDevice(index, handle);
    if (probes.empty())
        STLinkDriver_EnumDevices(nullptr);
    if (!handle || index >= probes.size())
        return STLINK_DRIVER_NO_DEVICE;
    // Owned here until the end, so each early return below frees the probe; only success hands it
    // to the caller.
    auto probe = std::make_unique<OpenProbe>();
    probe->device = probes[index];
    int result = UsbSuccess;
    probe->handle = probe->device->open(&result);
    if (!probe->handle)
        return failure(result);
    if ((result = probe->handle->claimInterface(0)) != UsbSuccess)
        return failure(result);
    UsbDeviceDescriptor descriptor;
    probe->device->deviceDescriptor(descriptor);
    if (descriptor.productId == 0x3748)
        probe->commandEndpoint = 0x02, probe->traceEndpoint = 0x83;
    *handle = probe.release();
    return STLINK_DRIVER_OK;
}

DRIVER_EXPORT int STLinkDriver_CloseDevice(void *handle)
{
    if (RemoteStLinkDriver *server = remote())
        return server->closeDevice(handle);
    auto *probe = static_cast<OpenProbe *>(handle);
    if (!probe)
        return STLINK_DRIVER_BAD_PARAMETER;
    // The interface has to be given back while the handle still exists, before the delete.
    probe->handle->releaseInterface(0);
    delete probe;
    return STLINK_DRIVER_OK;
}

#ifndef STLINK_TEST_DRIVER_WITHOUT_SEND
DRIVER_EXPORT int STLinkDriver_SendRequest(void *handle, TDeviceRequest *request, unsigned timeoutMs)
{
    if (RemoteStLinkDriver *server = remote())
        return server->sendRequest(handle, request, timeoutMs);
    auto *probe = static_cast<OpenProbe *>(handle);
    // A null buffer is accepted only for a request without data.
    if (!probe || !request || (request->BufferLength && !request->Buffer))
        return STLINK_DRIVER_BAD_PARAMETER;
    int moved = 0, result = UsbSuccess;
    const int length = int(request->BufferLength);
    // Trace data has no command phase: it is read straight from its own endpoint.
    if (request->InputRequest == REQUEST_READ_TRACE)
        result = probe->handle->bulkTransfer(probe->traceEndpoint, request->Buffer, length, &moved, timeoutMs);
    else {
        // The command block goes out as 16 bytes whatever the command. The data phase follows only
        // if that succeeded and there is data, outwards on the same endpoint for a write and
        // inwards from the reply endpoint otherwise.
        result = probe->handle->bulkTransfer(probe->commandEndpoint, request->CDBByte, 16, &moved, timeoutMs);
        if (result == UsbSuccess && length) {
            const uint8_t endpoint = request->InputRequest == REQUEST_WRITE ? probe->commandEndpoint
                                                                            : probe->replyEndpoint;
            result = probe->handle->bulkTransfer(endpoint, request->Buffer, length, &moved, timeoutMs);
        }
    }
    return result == UsbSuccess ? STLINK_DRIVER_OK : failure(result);
}
#endif
