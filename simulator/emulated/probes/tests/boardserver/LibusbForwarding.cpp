// The test build of the USB library: a program under test that links libusb-1.0 and is started with
// this library's folder first in its library path reaches the board server's emulated USB devices
// (by the port in QUENMARK_TEST_BOARD_PORT) instead of the machine's. What the suite's USB host calls is
// forwarded; an asynchronous transfer is carried out when submitted and completes in the next event
// handling; the kernel-driver calls, which only the HID library makes, answer that they are not
// supported. A server that goes away fails every call after with LIBUSB_ERROR_NO_DEVICE.
#include "ForwardingLink.h"
#include "UsbHostForwarding.h"

#include <libusb-1.0/libusb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>

using namespace UsbHostForwarding;

// Carries no state: the link and the queue of completed transfers are shared by all contexts.
struct libusb_context
{
};

// A listed device, deleted when its references reach zero. The index is its place in the server's
// list when it was listed, and is how requests name it while there is no handle.
struct libusb_device
{
    uint32_t index;
    int references;
    libusb_device_descriptor descriptor;
    std::vector<uint8_t> ports;
};

// An open device: the server's number for it and one reference to the device, which keeps that
// alive after the list it came from is freed.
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
    // Negative results cross as unsigned words and get their sign back here: 0xFFFFFFFC becomes
    // -4, LIBUSB_ERROR_NO_DEVICE.
    return call(request, reply) ? int(reply.get()) : LIBUSB_ERROR_NO_DEVICE;
}

// Rebuilds the nested descriptor from a flat run of words: the configuration, its interfaces,
// their settings and the settings' endpoints. Each count comes ahead of what it counts and sizes
// the next allocation. Index -1 asks for the active configuration. On a failed result *out is left
// alone; on success libusb_free_config_descriptor must release the tree.
int configuration(libusb_device *device, int index, libusb_config_descriptor **out)
{
    BoardMessage reply;
    const int result = resultOf(BoardMessage().put(Configuration).put(device->index).put(uint32_t(index)), reply);
    if (result != LIBUSB_SUCCESS)
        return result;
    auto *config = static_cast<libusb_config_descriptor *>(std::calloc(1, sizeof(libusb_config_descriptor)));
    // Fields not set below, such as wTotalLength and MaxPower, stay zero from calloc.
    config->bLength = LIBUSB_DT_CONFIG_SIZE;
    config->bDescriptorType = LIBUSB_DT_CONFIG;
    config->bConfigurationValue = uint8_t(reply.get());
    config->iConfiguration = uint8_t(reply.get());
    config->bNumInterfaces = uint8_t(reply.get());
    // The added element keeps the size above zero, so a count of 0 does not ask calloc for
    // nothing.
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
            // One read per statement, in the order the server writes them; a field added or moved
            // here needs the same change there.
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

// The shared path of calls that carry one number and return only a result; the operation tells the
// server which call it is.
int simple(libusb_device_handle *handle, Operation operation, uint32_t argument)
{
    BoardMessage reply;
    return resultOf(BoardMessage().put(Simple).put(handle->handle).put(operation).put(argument), reply);
}

// Makes one bulk or interrupt transfer in one exchange that lasts until the server replies. Out
// data travels with the request, in data with the reply: with length 64, endpoint 0x02 sends 64
// bytes, while 0x81 sends an empty string and takes back at most 64.
int transfer(libusb_device_handle *handle, bool interrupt, unsigned char endpoint, unsigned char *data, int length,
             int *transferred, unsigned int timeout)
{
    const bool in = endpoint & LIBUSB_ENDPOINT_IN;
    BoardMessage request, reply;
    request.put(Transfer).put(handle->handle).put(interrupt).put(endpoint).put(uint32_t(length)).put(timeout);
    request.putBytes(data, in ? 0 : uint32_t(length));
    const int result = resultOf(request, reply);
    // Read whatever the result, since a transfer that timed out may still have moved some bytes.
    // It also has to be taken off before the data behind it.
    const int moved = int(reply.get());
    if (in)
        reply.getBytes(data, uint32_t(length));
    if (transferred)
        *transferred = moved;
    return result;
}

// Unlike transfer(), returns the byte count and the error in one number: zero or more is the
// count, below zero an error. The direction comes from bit 7 of the request type.
int control(libusb_device_handle *handle, uint8_t type, uint8_t request, uint16_t value, uint16_t index,
            unsigned char *data, uint16_t length, unsigned int timeout)
{
    BoardMessage message, reply;
    message.put(Control).put(handle->handle).put(type).put(request).put(value).put(index).put(length).put(timeout);
    message.putBytes(data, type & LIBUSB_ENDPOINT_IN ? 0 : length);
    const int result = resultOf(message, reply);
    if (type & LIBUSB_ENDPOINT_IN)
        reply.getBytes(data, length);
    return result;
}

// Turns the result of a finished call into the status its callback will see. Results without a
// status of their own, such as LIBUSB_ERROR_IO, become LIBUSB_TRANSFER_ERROR.
libusb_transfer_status transferStatus(int result)
{
    switch (result) {
    case LIBUSB_SUCCESS: return LIBUSB_TRANSFER_COMPLETED;
    case LIBUSB_ERROR_TIMEOUT: return LIBUSB_TRANSFER_TIMED_OUT;
    case LIBUSB_ERROR_PIPE: return LIBUSB_TRANSFER_STALL;
    case LIBUSB_ERROR_NO_DEVICE: return LIBUSB_TRANSFER_NO_DEVICE;
    case LIBUSB_ERROR_OVERFLOW: return LIBUSB_TRANSFER_OVERFLOW;
    default: return LIBUSB_TRANSFER_ERROR;
    }
}

// Transfers done at submission, whose callbacks the next event handling makes.
std::mutex completedMutex;
// Filled at the back and emptied from the front, so callbacks come in the order of submission. It
// holds bare pointers: a transfer must stay allocated while it is queued.
std::deque<libusb_transfer *> completedTransfers;

// The lock covers only the removal, not the callback, so a callback can submit its transfer again
// without blocking on completedMutex.
libusb_transfer *takeCompleted()
{
    std::lock_guard<std::mutex> hold(completedMutex);
    if (completedTransfers.empty())
        return nullptr;
    libusb_transfer *transfer = completedTransfers.front();
    completedTransfers.pop_front();
    return transfer;
}

// Runs the callbacks of the transfers done, until *completed is set when it is given.
int handleEvents(int *completed)
{
    // The flag is looked at before each transfer: a callback that sets it ends the loop, and the
    // transfers behind it stay queued for the next call.
    while (!completed || !*completed) {
        libusb_transfer *transfer = takeCompleted();
        // An empty queue ends the call instead of waiting, because transfers are finished when
        // they are submitted and nothing is pending elsewhere.
        if (!transfer)
            break;
        // Read before the callback, which may free the transfer itself when the flag is not set.
        const bool freeAfter = transfer->flags & LIBUSB_TRANSFER_FREE_TRANSFER;
        if (transfer->callback)
            transfer->callback(transfer);
        if (freeAfter)
            libusb_free_transfer(transfer);
    }
    return LIBUSB_SUCCESS;
}

// Searched by libusb_error_name and libusb_strerror. LIBUSB_ERROR_OTHER has no row, as it is what
// both fall back to.
const struct { int code; const char *name, *text; } errorTexts[] = {
    {LIBUSB_SUCCESS, "LIBUSB_SUCCESS", "Success"},
    {LIBUSB_ERROR_IO, "LIBUSB_ERROR_IO", "Input/Output Error"},
    {LIBUSB_ERROR_INVALID_PARAM, "LIBUSB_ERROR_INVALID_PARAM", "Invalid parameter"},
    {LIBUSB_ERROR_ACCESS, "LIBUSB_ERROR_ACCESS", "Access denied (insufficient permissions)"},
    {LIBUSB_ERROR_NO_DEVICE, "LIBUSB_ERROR_NO_DEVICE", "No such device (it may have been disconnected)"},
    {LIBUSB_ERROR_NOT_FOUND, "LIBUSB_ERROR_NOT_FOUND", "Entity not found"},
    {LIBUSB_ERROR_BUSY, "LIBUSB_ERROR_BUSY", "Resource busy"},
    {LIBUSB_ERROR_TIMEOUT, "LIBUSB_ERROR_TIMEOUT", "Operation timed out"},
    {LIBUSB_ERROR_OVERFLOW, "LIBUSB_ERROR_OVERFLOW", "Overflow"},
    {LIBUSB_ERROR_PIPE, "LIBUSB_ERROR_PIPE", "Pipe error"},
    {LIBUSB_ERROR_INTERRUPTED, "LIBUSB_ERROR_INTERRUPTED", "System call interrupted (perhaps due to signal)"},
    {LIBUSB_ERROR_NO_MEM, "LIBUSB_ERROR_NO_MEM", "Insufficient memory"},
    {LIBUSB_ERROR_NOT_SUPPORTED, "LIBUSB_ERROR_NOT_SUPPORTED", "Operation not supported or unimplemented on this platform"},
};

} // namespace

extern "C" {

// Succeeds without asking for the server; a missing one shows later as an empty device list. A
// null pointer asks for the default context, for which nothing is made.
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
    // Without a server the count is 0, so the program sees an empty list and not an error.
    const uint32_t count = call(BoardMessage().put(List), reply) ? reply.get() : 0;
    // The extra zeroed slot is the null that ends the list, where libusb_free_device_list stops.
    auto **devices = static_cast<libusb_device **>(std::calloc(count + 1u, sizeof(libusb_device *)));
    for (uint32_t i = 0; i < count; ++i) {
        // Each listing makes new objects, whose one reference belongs to the list. Two listings
        // therefore give different pointers for the same device.
        auto *device = new libusb_device{i, 1, {}, {}};
        libusb_device_descriptor &d = device->descriptor;
        d.bLength = LIBUSB_DT_DEVICE_SIZE;
        d.bDescriptorType = LIBUSB_DT_DEVICE;
        // Set here, not sent by the server. Fields left out, such as bMaxPacketSize0, stay zero.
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

// With `unreference` zero only the array goes, and the program has to drop the list's reference to
// each device itself.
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
    // A short buffer is left untouched: ports 1, 4, 2 with room 2 give LIBUSB_ERROR_OVERFLOW, with
    // room 7 they are copied and the result is 3.
    if (int(device->ports.size()) > room)
        return LIBUSB_ERROR_OVERFLOW;
    std::memcpy(numbers, device->ports.data(), device->ports.size());
    return int(device->ports.size());
}

// Devices share bus 1, so a program can tell them apart by place only through their port numbers.
uint8_t libusb_get_bus_number(libusb_device *) { return 1; }

int libusb_get_config_descriptor(libusb_device *device, uint8_t index, libusb_config_descriptor **config)
{
    return configuration(device, index, config);
}

int libusb_get_active_config_descriptor(libusb_device *device, libusb_config_descriptor **config)
{
    // Crosses as 0xFFFFFFFF, which no uint8_t index from the call above can equal.
    return configuration(device, -1, config);
}

// Undoes configuration() from the inside out: endpoints, settings, interfaces, then the
// configuration. Each level holds the pointers and counts that lead to the next, so it has to be
// freed after it. The casts only remove the const of libusb's declarations; the arrays came from
// calloc.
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
    // The handle takes a reference of its own, so the program can free the device list while the
    // device is open. On failure *handle is not set.
    if (result == LIBUSB_SUCCESS)
        *handle = new libusb_device_handle{libusb_ref_device(device), reply.get()};
    return result;
}

void libusb_close(libusb_device_handle *handle)
{
    if (!handle)
        return;
    BoardMessage reply;
    // The outcome is not looked at: the local handle and its reference go even when the server is
    // gone.
    call(BoardMessage().put(Close).put(handle->handle), reply);
    libusb_unref_device(handle->device);
    delete handle;
}

// Adds no reference, so the pointer is good only while the handle or another reference holds the
// device.
libusb_device *libusb_get_device(libusb_device_handle *handle) { return handle->device; }

int libusb_get_string_descriptor_ascii(libusb_device_handle *handle, uint8_t index, unsigned char *data, int length)
{
    BoardMessage reply;
    const int result = resultOf(BoardMessage().put(String).put(handle->handle).put(index).put(uint32_t(length)), reply);
    if (result < 0)
        return result;
    // Cut so that the terminator fits: ten characters with length 8 leave seven, the zero in
    // data[7] and 7 as the result. With length 0 nothing is written.
    const uint32_t size = std::min(reply.getBytes(data, uint32_t(length)), uint32_t(length > 0 ? length - 1 : 0));
    if (length > 0)
        data[size] = 0;
    return int(size);
}

int libusb_set_configuration(libusb_device_handle *handle, int value) { return simple(handle, SetConfiguration, uint32_t(value)); }
int libusb_detach_kernel_driver(libusb_device_handle *handle, int number) { return simple(handle, DetachKernelDriver, uint32_t(number)); }
int libusb_claim_interface(libusb_device_handle *handle, int number) { return simple(handle, ClaimInterface, uint32_t(number)); }
int libusb_release_interface(libusb_device_handle *handle, int number) { return simple(handle, ReleaseInterface, uint32_t(number)); }
// Has no argument of its own; the 0 fills the word that a Simple request carries.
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
    return control(handle, type, request, value, index, data, length, timeout);
}

// Asks for the whole active configuration but reads only the first word after the result, its
// bConfigurationValue; the rest is dropped with the reply.
int libusb_get_configuration(libusb_device_handle *handle, int *value)
{
    BoardMessage reply;
    const int result = resultOf(BoardMessage().put(Configuration).put(handle->device->index).put(uint32_t(-1)), reply);
    if (result == LIBUSB_SUCCESS)
        *value = int(reply.get());
    return result;
}

// There is no kernel driver to detach, so the setting is accepted without effect.
int libusb_set_auto_detach_kernel_driver(libusb_device_handle *, int) { return LIBUSB_SUCCESS; }

// The emulated probes' interfaces have one setting each.
int libusb_set_interface_alt_setting(libusb_device_handle *, int, int alternate)
{
    return alternate == 0 ? LIBUSB_SUCCESS : LIBUSB_ERROR_NOT_FOUND;
}

const char *libusb_error_name(int code)
{
    for (const auto &error : errorTexts)
        if (error.code == code)
            return error.name;
    return "LIBUSB_ERROR_OTHER";
}

const char *libusb_strerror(int code)
{
    for (const auto &error : errorTexts)
        if (error.code == code)
            return error.text;
    return "Other error";
}

// Packet descriptors lie directly behind the struct, so both come from one block; a negative count
// is taken as 0. Zeroed flags and callback mean that a fresh transfer is neither freed by itself
// nor called back until the program sets them.
libusb_transfer *libusb_alloc_transfer(int isoPackets)
{
    const size_t size = sizeof(libusb_transfer) + sizeof(libusb_iso_packet_descriptor) * size_t(std::max(isoPackets, 0));
    return static_cast<libusb_transfer *>(std::calloc(1, size));
}

void libusb_free_transfer(libusb_transfer *transfer)
{
    // With the flag set the buffer must come from malloc or its kin, as free() releases it. It
    // goes first, because its pointer lies in the transfer.
    if (transfer && (transfer->flags & LIBUSB_TRANSFER_FREE_BUFFER))
        std::free(transfer->buffer);
    std::free(transfer);
}

// Carries out the whole transfer before it returns, so it can block for as long as the server
// takes. The callback does not run here but in a later event handling.
int libusb_submit_transfer(libusb_transfer *transfer)
{
    int result = LIBUSB_ERROR_NOT_SUPPORTED;
    int moved = 0;
    switch (transfer->type) {
    case LIBUSB_TRANSFER_TYPE_BULK:
    case LIBUSB_TRANSFER_TYPE_INTERRUPT:
        // The parameter hides the function of the same name; the leading :: reaches the function.
        result = ::transfer(transfer->dev_handle, transfer->type == LIBUSB_TRANSFER_TYPE_INTERRUPT, transfer->endpoint,
                            transfer->buffer, transfer->length, &moved, transfer->timeout);
        break;
    case LIBUSB_TRANSFER_TYPE_CONTROL: {
        // The buffer of a control transfer starts with the 8-byte setup packet, whose 16-bit
        // fields are little-endian; the data begins behind it.
        const libusb_control_setup *setup = libusb_control_transfer_get_setup(transfer);
        result = control(transfer->dev_handle, setup->bmRequestType, setup->bRequest, libusb_le16_to_cpu(setup->wValue),
                         libusb_le16_to_cpu(setup->wIndex), libusb_control_transfer_get_data(transfer),
                         libusb_le16_to_cpu(setup->wLength), transfer->timeout);
        // Splits control()'s one number, the count before the result is clamped: 18 gives 18 moved
        // and result 0, while -9, LIBUSB_ERROR_PIPE, gives 0 moved and stays -9, which is reported
        // as a stall.
        moved = std::max(result, 0);
        result = std::min(result, 0);
        break;
    }
    // Other types, isochronous ones among them, are refused without being queued, so their
    // callback does not run.
    default:
        return LIBUSB_ERROR_NOT_SUPPORTED;
    }
    // A lost device fails the submission itself: the transfer is not queued and gets no callback.
    // Other errors count as a successful submission and reach the program through the status.
    if (result == LIBUSB_ERROR_NO_DEVICE)
        return result;
    // Filled in before queueing, since another thread handling events may take the transfer as
    // soon as the lock is released.
    transfer->actual_length = moved;
    transfer->status = transferStatus(result);
    std::lock_guard<std::mutex> hold(completedMutex);
    completedTransfers.push_back(transfer);
    return LIBUSB_SUCCESS;
}

// A transfer is done by the time it is submitted: there is nothing left to cancel.
int libusb_cancel_transfer(libusb_transfer *) { return LIBUSB_ERROR_NOT_FOUND; }

int libusb_handle_events(libusb_context *) { return handleEvents(nullptr); }
int libusb_handle_events_completed(libusb_context *, int *completed) { return handleEvents(completed); }
// The timeout goes unused, as handleEvents returns once the queue is empty.
int libusb_handle_events_timeout_completed(libusb_context *, timeval *, int *completed) { return handleEvents(completed); }

// Only the HID library calls these, for devices this host does not offer.
int libusb_kernel_driver_active(libusb_device_handle *, int) { return 0; }
int libusb_attach_kernel_driver(libusb_device_handle *, int) { return LIBUSB_ERROR_NOT_SUPPORTED; }
int libusb_wrap_sys_device(libusb_context *, intptr_t, libusb_device_handle **) { return LIBUSB_ERROR_NOT_SUPPORTED; }

}
