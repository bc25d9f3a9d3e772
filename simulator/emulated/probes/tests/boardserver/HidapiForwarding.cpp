// The test build of the HID library (libhidapi-libusb), in the USB library's test build, which
// also answers to the HID library's name: a program under test started with its folder first in
// its library path reaches the board server's emulated HID probe (by the port in
// QUENMARK_TEST_BOARD_PORT) instead of the machine's devices. The calls the suite's HID host makes
// are forwarded; without a server every call fails.
#include "ForwardingLink.h"
#include "HidHostForwarding.h"

#include <hidapi/hidapi.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

using namespace HidHostForwarding;

// What the program holds as an open device: only the server's number for it, as the device itself
// lives in the server.
struct hid_device_
{
    uint32_t handle;
};

namespace {

// The reply's result, -1 without a server.
int call(const BoardMessage &request, BoardMessage &reply)
{
    // Takes the result word off the reply, so callers read on from the word after it.
    return forwardingCall(request, reply) ? int(reply.get()) : -1;
}

// Allocated with calloc because hid_free_enumeration releases it with free(). The extra zeroed
// element ends the text: 12 bytes give three characters and room for four.
wchar_t *takeText(BoardMessage &reply)
{
    const std::vector<uint8_t> bytes = reply.getBlock();
    auto *text = static_cast<wchar_t *>(std::calloc(bytes.size() / 4 + 1, sizeof(wchar_t)));
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4)
        text[i / 4] = wchar_t(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | uint32_t(bytes[i + 3]) << 24);
    return text;
}

// A null text is sent as zero bytes, just like an empty one. The server turns an empty serial back
// into null, so a null serial arrives as null.
void putText(BoardMessage &request, const wchar_t *text)
{
    std::vector<uint32_t> units;
    for (; text && *text; ++text)
        units.push_back(uint32_t(*text));
    request.putBytes(units.data(), uint32_t(units.size() * sizeof(uint32_t)));
}

// The handle is read only on result 0, since a failed open sends none. hid_close deletes the
// object made here.
hid_device *opened(int result, BoardMessage &reply)
{
    return result == 0 ? new hid_device{reply.get()} : nullptr;
}

} // namespace

extern "C" {

// Nothing to set up: the link connects on the first forwarded call.
int hid_init(void) { return 0; }
int hid_exit(void) { return 0; }

hid_device_info *hid_enumerate(unsigned short vendor, unsigned short product)
{
    BoardMessage reply;
    // Without a server the count is -1, which skips the loop and returns null, as an empty list
    // does.
    const int count = call(BoardMessage().put(Enumerate).put(vendor).put(product), reply);
    // `last` points at the pointer to fill next: first the head, then the newest entry's `next`.
    // The list so keeps the server's order.
    hid_device_info *first = nullptr, **last = &first;
    for (int i = 0; i < count; ++i) {
        // Zeroed memory leaves `next` null, which ends the list at whichever entry comes last.
        auto *info = static_cast<hid_device_info *>(std::calloc(1, sizeof(hid_device_info)));
        // The reads follow the order in which HidHostService writes an entry; one out of turn
        // would put its value in the wrong field.
        const std::vector<uint8_t> path = reply.getBlock();
        info->path = static_cast<char *>(std::calloc(path.size() + 1, 1));
        std::memcpy(info->path, path.data(), path.size());
        info->vendor_id = uint16_t(reply.get());
        info->product_id = uint16_t(reply.get());
        info->serial_number = takeText(reply);
        info->release_number = uint16_t(reply.get());
        info->manufacturer_string = takeText(reply);
        info->product_string = takeText(reply);
        info->interface_number = int(reply.get());
        *last = info;
        last = &info->next;
    }
    return first;
}

void hid_free_enumeration(hid_device_info *devices)
{
    while (devices) {
        // Taken first, as the link lies inside the entry about to be freed.
        hid_device_info *next = devices->next;
        std::free(devices->path);
        std::free(devices->serial_number);
        std::free(devices->manufacturer_string);
        std::free(devices->product_string);
        std::free(devices);
        devices = next;
    }
}

hid_device *hid_open(unsigned short vendor, unsigned short product, const wchar_t *serial)
{
    BoardMessage request, reply;
    request.put(Open).put(vendor).put(product);
    putText(request, serial);
    // opened() takes the reply by reference and reads it in its body, after call() has filled it.
    return opened(call(request, reply), reply);
}

hid_device *hid_open_path(const char *path)
{
    BoardMessage reply;
    return opened(call(BoardMessage().put(OpenPath).putBytes(path, uint32_t(std::strlen(path))), reply), reply);
}

void hid_close(hid_device *device)
{
    if (!device)
        return;
    BoardMessage reply;
    // The result is ignored: the local object goes even when the server cannot be reached.
    call(BoardMessage().put(Close).put(device->handle), reply);
    delete device;
}

int hid_write(hid_device *device, const unsigned char *data, size_t length)
{
    BoardMessage reply;
    return call(BoardMessage().put(Write).put(device->handle).putBytes(data, uint32_t(length)), reply);
}

int hid_read_timeout(hid_device *device, unsigned char *data, size_t length, int milliseconds)
{
    BoardMessage reply;
    // A timeout of -1 crosses as 0xFFFFFFFF and is -1 again in the server. The link stays held
    // until the reply, so other forwarded calls wait out the read.
    const int result = call(BoardMessage().put(Read).put(device->handle).put(uint32_t(length)).put(uint32_t(milliseconds)), reply);
    if (result > 0)
        reply.getBytes(data, uint32_t(length));
    return result;
}

int hid_read(hid_device *device, unsigned char *data, size_t length) { return hid_read_timeout(device, data, length, -1); }

int hid_send_feature_report(hid_device *device, const unsigned char *data, size_t length)
{
    BoardMessage reply;
    // The closing 0 is the room, which a send has no use for but the server reads in both
    // directions.
    return call(BoardMessage().put(Feature).put(device->handle).put(1).putBytes(data, uint32_t(length)).put(0), reply);
}

int hid_get_feature_report(hid_device *device, unsigned char *data, size_t length)
{
    BoardMessage reply;
    // Only the first byte, the report id, travels out; with length 0 the buffer is not read. The
    // reply is written from the buffer's start.
    const int result = call(BoardMessage().put(Feature).put(device->handle).put(0).putBytes(data, length ? 1 : 0).put(uint32_t(length)), reply);
    if (result > 0)
        reply.getBytes(data, uint32_t(length));
    return result;
}

const wchar_t *hid_error(hid_device *) { return L"the board server's HID device failed"; }

}
