// The test build of the USB library: a program under test that links libusb-1.0 and is started with
// this library's folder first in its library path reaches the board server's emulated USB devices
// (by the port in QUENMARK_TEST_BOARD_PORT) instead of the machine's. What the suite's USB host calls is
// forwarded; the rest, which only the HID library calls, answers that it is not supported. A
// server that goes away fails every call after with LIBUSB_ERROR_NO_DEVICE.
#include "ForwardingLink.h"
#include "UsbHostForwarding.h"

#include <libusb-1.0/libusb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

using namespace UsbHostForwarding;

struct libusb_context
{
};

struct libusb_device
{
    uint32_t index;
    int references;
    libusb_device_descriptor descriptor;
    std::vector<uint8_t> ports;
};

struct libusb_device_handle
{
    libusb_device *device;
    uint32_t handle;
};

namespace {

bool call(const BoardMessage &request, BoardMessage &reply) { return forwardingCall(request, reply); }

// The call's result, LIBUSB_ERROR_NO_DEVICE without a server.
int resultOf(const BoardMessage &request, BoardMessage &reply)
{
    return call(request, reply) ? int(reply.get()) : LIBUSB_ERROR_NO_DEVICE;
}

int configuration(libusb_device *device, int index, libusb_config_descriptor **out)
{
    BoardMessage reply;
    const int result = resultOf(BoardMessage().put(Configuration).put(device->index).put(uint32_t(index)), reply);
    if (result != LIBUSB_SUCCESS)
        return result;
    auto *config = static_cast<libusb_config_descriptor *>(std::calloc(1, sizeof(libusb_config_descriptor)));
    config->bLength = LIBUSB_DT_CONFIG_SIZE;
    config->bDescriptorType = LIBUSB_DT_CONFIG;
    config->bConfigurationValue = uint8_t(reply.get());
    config->iConfiguration = uint8_t(reply.get());
    config->bNumInterfaces = uint8_t(reply.get());
    auto *interfaces = static_cast<libusb_interface *>(std::calloc(config->bNumInterfaces + 1u, sizeof(libusb_interface)));
    config->interface = interfaces;
    for (unsigned i = 0; i < config->bNumInterfaces; ++i) {
        interfaces[i].num_altsetting = int(reply.get());
        auto *settings = static_cast<libusb_interface_descriptor *>(
            std::calloc(size_t(interfaces[i].num_altsetting) + 1, sizeof(libusb_interface_descriptor)));
        interfaces[i].altsetting = settings;
        for (int a = 0; a < interfaces[i].num_altsetting; ++a) {
            libusb_interface_descriptor &s = settings[a];
            s.bLength = LIBUSB_DT_INTERFACE_SIZE;
            s.bDescriptorType = LIBUSB_DT_INTERFACE;
            s.bInterfaceNumber = uint8_t(reply.get());
            s.bAlternateSetting = uint8_t(reply.get());
            s.bInterfaceClass = uint8_t(reply.get());
            s.bInterfaceSubClass = uint8_t(reply.get());
            s.bInterfaceProtocol = uint8_t(reply.get());
            s.iInterface = uint8_t(reply.get());
            s.bNumEndpoints = uint8_t(reply.get());
            auto *endpoints = static_cast<libusb_endpoint_descriptor *>(
                std::calloc(s.bNumEndpoints + 1u, sizeof(libusb_endpoint_descriptor)));
            s.endpoint = endpoints;
            for (unsigned e = 0; e < s.bNumEndpoints; ++e) {
                endpoints[e].bLength = LIBUSB_DT_ENDPOINT_SIZE;
                endpoints[e].bDescriptorType = LIBUSB_DT_ENDPOINT;
                endpoints[e].bEndpointAddress = uint8_t(reply.get());
                endpoints[e].bmAttributes = uint8_t(reply.get());
                endpoints[e].wMaxPacketSize = uint16_t(reply.get());
                endpoints[e].bInterval = uint8_t(reply.get());
            }
        }
    }
    *out = config;
    return LIBUSB_SUCCESS;
}

int simple(libusb_device_handle *handle, Operation operation, uint32_t argument)
{
    BoardMessage reply;
    return resultOf(BoardMessage().put(Simple).put(handle->handle).put(operation).put(argument), reply);
}

int transfer(libusb_device_handle *handle, bool interrupt, unsigned char endpoint, unsigned char *data, int length,
             int *transferred, unsigned int timeout)
{
    const bool in = endpoint & LIBUSB_ENDPOINT_IN;
    BoardMessage request, reply;
    request.put(Transfer).put(handle->handle).put(interrupt).put(endpoint).put(uint32_t(length)).put(timeout);
    request.putBytes(data, in ? 0 : uint32_t(length));
    const int result = resultOf(request, reply);
    const int moved = int(reply.get());
    if (in)
        reply.getBytes(data, uint32_t(length));
    if (transferred)
        *transferred = moved;
    return result;
}

} // namespace

extern "C" {

int libusb_init(libusb_context **context)
{
    if (context)
        *context = new libusb_context;
    return LIBUSB_SUCCESS;
}

void libusb_exit(libusb_context *context) { delete context; }

ssize_t libusb_get_device_list(libusb_context *, libusb_device ***list)
{
    BoardMessage reply;
    const uint32_t count = call(BoardMessage().put(List), reply) ? reply.get() : 0;
    auto **devices = static_cast<libusb_device **>(std::calloc(count + 1u, sizeof(libusb_device *)));
    for (uint32_t i = 0; i < count; ++i) {
        auto *device = new libusb_device{i, 1, {}, {}};
        libusb_device_descriptor &d = device->descriptor;
        d.bLength = LIBUSB_DT_DEVICE_SIZE;
        d.bDescriptorType = LIBUSB_DT_DEVICE;
        d.bcdUSB = 0x0200;
        d.idVendor = uint16_t(reply.get());
        d.idProduct = uint16_t(reply.get());
        d.bcdDevice = uint16_t(reply.get());
        d.bDeviceClass = uint8_t(reply.get());
        d.iManufacturer = uint8_t(reply.get());
        d.iProduct = uint8_t(reply.get());
        d.iSerialNumber = uint8_t(reply.get());
        d.bNumConfigurations = uint8_t(reply.get());
        device->ports = reply.getBlock();
        devices[i] = device;
    }
    *list = devices;
    return ssize_t(count);
}

libusb_device *libusb_ref_device(libusb_device *device)
{
    ++device->references;
    return device;
}

void libusb_unref_device(libusb_device *device)
{
    if (device && --device->references == 0)
        delete device;
}

void libusb_free_device_list(libusb_device **list, int unreference)
{
    if (!list)
        return;
    if (unreference)
        for (libusb_device **device = list; *device; ++device)
            libusb_unref_device(*device);
    std::free(list);
}

int libusb_get_device_descriptor(libusb_device *device, libusb_device_descriptor *descriptor)
{
    *descriptor = device->descriptor;
    return LIBUSB_SUCCESS;
}

int libusb_get_port_numbers(libusb_device *device, uint8_t *numbers, int room)
{
    if (int(device->ports.size()) > room)
        return LIBUSB_ERROR_OVERFLOW;
    std::memcpy(numbers, device->ports.data(), device->ports.size());
    return int(device->ports.size());
}

uint8_t libusb_get_bus_number(libusb_device *) { return 1; }

int libusb_get_config_descriptor(libusb_device *device, uint8_t index, libusb_config_descriptor **config)
{
    return configuration(device, index, config);
}

int libusb_get_active_config_descriptor(libusb_device *device, libusb_config_descriptor **config)
{
    return configuration(device, -1, config);
}

void libusb_free_config_descriptor(libusb_config_descriptor *config)
{
    if (!config)
        return;
    for (unsigned i = 0; i < config->bNumInterfaces; ++i) {
        for (int a = 0; a < config->interface[i].num_altsetting; ++a)
            std::free(const_cast<libusb_endpoint_descriptor *>(config->interface[i].altsetting[a].endpoint));
        std::free(const_cast<libusb_interface_descriptor *>(config->interface[i].altsetting));
    }
    std::free(const_cast<libusb_interface *>(config->interface));
    std::free(config);
}

int libusb_open(libusb_device *device, libusb_device_handle **handle)
{
    BoardMessage reply;
    const int result = resultOf(BoardMessage().put(Open).put(device->index), reply);
    if (result == LIBUSB_SUCCESS)
        *handle = new libusb_device_handle{libusb_ref_device(device), reply.get()};
    return result;
}

void libusb_close(libusb_device_handle *handle)
{
    if (!handle)
        return;
    BoardMessage reply;
    call(BoardMessage().put(Close).put(handle->handle), reply);
    libusb_unref_device(handle->device);
    delete handle;
}

libusb_device *libusb_get_device(libusb_device_handle *handle) { return handle->device; }

int libusb_get_string_descriptor_ascii(libusb_device_handle *handle, uint8_t index, unsigned char *data, int length)
{
    BoardMessage reply;
    const int result = resultOf(BoardMessage().put(String).put(handle->handle).put(index).put(uint32_t(length)), reply);
    if (result < 0)
        return result;
    const uint32_t size = std::min(reply.getBytes(data, uint32_t(length)), uint32_t(length > 0 ? length - 1 : 0));
    if (length > 0)
        data[size] = 0;
    return int(size);
}

int libusb_set_configuration(libusb_device_handle *handle, int value) { return simple(handle, SetConfiguration, uint32_t(value)); }
int libusb_detach_kernel_driver(libusb_device_handle *handle, int number) { return simple(handle, DetachKernelDriver, uint32_t(number)); }
int libusb_claim_interface(libusb_device_handle *handle, int number) { return simple(handle, ClaimInterface, uint32_t(number)); }
int libusb_release_interface(libusb_device_handle *handle, int number) { return simple(handle, ReleaseInterface, uint32_t(number)); }
int libusb_reset_device(libusb_device_handle *handle) { return simple(handle, ResetDevice, 0); }
int libusb_clear_halt(libusb_device_handle *handle, unsigned char endpoint) { return simple(handle, ClearHalt, endpoint); }

int libusb_bulk_transfer(libusb_device_handle *handle, unsigned char endpoint, unsigned char *data, int length,
                         int *transferred, unsigned int timeout)
{
    return transfer(handle, false, endpoint, data, length, transferred, timeout);
}

int libusb_interrupt_transfer(libusb_device_handle *handle, unsigned char endpoint, unsigned char *data, int length,
                              int *transferred, unsigned int timeout)
{
    return transfer(handle, true, endpoint, data, length, transferred, timeout);
}

int libusb_control_transfer(libusb_device_handle *handle, uint8_t type, uint8_t request, uint16_t value,
                            uint16_t index, unsigned char *data, uint16_t length, unsigned int timeout)
{
    BoardMessage message, reply;
    message.put(Control).put(handle->handle).put(type).put(request).put(value).put(index).put(length).put(timeout);
    message.putBytes(data, type & LIBUSB_ENDPOINT_IN ? 0 : length);
    const int result = resultOf(message, reply);
    if (type & LIBUSB_ENDPOINT_IN)
        reply.getBytes(data, length);
    return result;
}

// Only the HID library calls these, for devices this host does not offer.
int libusb_kernel_driver_active(libusb_device_handle *, int) { return 0; }
int libusb_attach_kernel_driver(libusb_device_handle *, int) { return LIBUSB_ERROR_NOT_SUPPORTED; }
int libusb_wrap_sys_device(libusb_context *, intptr_t, libusb_device_handle **) { return LIBUSB_ERROR_NOT_SUPPORTED; }
libusb_transfer *libusb_alloc_transfer(int) { return nullptr; }
int libusb_submit_transfer(libusb_transfer *) { return LIBUSB_ERROR_NOT_SUPPORTED; }
int libusb_cancel_transfer(libusb_transfer *) { return LIBUSB_ERROR_NOT_SUPPORTED; }
void libusb_free_transfer(libusb_transfer *) {}
int libusb_handle_events(libusb_context *) { return LIBUSB_ERROR_NOT_SUPPORTED; }
int libusb_handle_events_completed(libusb_context *, int *) { return LIBUSB_ERROR_NOT_SUPPORTED; }

}
