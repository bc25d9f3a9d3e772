/*
 * Answers forwarded HID calls from the current HID host. The first word of a request picks the
 * call and its arguments follow, to be read in the order the client put them. Opening a device
 * files it under a new handle, which later requests name until Close drops it.
 */
#include "HidHostService.h"

#include "HidHostForwarding.h"

using namespace HidHostForwarding;

namespace {

// Each character travels as a 32-bit word without a terminator: three characters make 12 bytes.
void putText(BoardMessage &reply, const std::wstring &text)
{
    std::vector<uint32_t> units(text.begin(), text.end());
    reply.putBytes(units.data(), uint32_t(units.size() * sizeof(uint32_t)));
}

// The reverse of putText: the bytes 41 00 00 00 give "A", and a tail shorter than four bytes is
// dropped.
std::wstring textOf(const std::vector<uint8_t> &bytes)
{
    std::wstring text;
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4)
        text += wchar_t(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | uint32_t(bytes[i + 3]) << 24);
    return text;
}

} // namespace

BoardMessage HidHostService::answer(BoardMessage &request)
{
    BoardMessage reply;
    const uint32_t kind = request.get();
    if (kind == Enumerate) {
        const uint16_t vendor = uint16_t(request.get()), product = uint16_t(request.get());
        const std::vector<HidDeviceInfo> found = HidHost::current().enumerate(vendor, product);
        reply.put(uint32_t(found.size()));
        for (const HidDeviceInfo &info : found) {
            reply.putBytes(info.path.data(), uint32_t(info.path.size())).put(info.vendorId).put(info.productId);
            putText(reply, info.serial);
            reply.put(info.releaseNumber);
            putText(reply, info.manufacturer);
            putText(reply, info.product);
            reply.put(uint32_t(info.interfaceNumber));
        }
        return reply;
    }
    if (kind == Open || kind == OpenPath) {
        std::unique_ptr<HidDevice> device;
        if (kind == OpenPath) {
            const std::vector<uint8_t> path = request.getBlock();
            device = HidHost::current().openPath(std::string(path.begin(), path.end()));
        } else {
            const uint16_t vendor = uint16_t(request.get()), product = uint16_t(request.get());
            const std::vector<uint8_t> serial = request.getBlock();
            const std::wstring text = textOf(serial);
            // An empty serial reaches the host as null, not as an empty text.
            device = HidHost::current().open(vendor, product, serial.empty() ? nullptr : text.c_str());
        }
        if (!device)
            return reply.put(uint32_t(-1));
        // Filed under the number the reply carries; the counter moves on only afterwards. Handles
        // count up from 1 instead of reusing closed ones.
        devices[nextHandle] = std::move(device);
        return reply.put(0).put(nextHandle++);
    }
    // The remaining requests name their handle first, so an unknown or closed one gets -1 before
    // the kind is looked at.
    auto found = devices.find(request.get());
    if (found == devices.end())
        return reply.put(uint32_t(-1));
    HidDevice &device = *found->second;
    switch (kind) {
    case Close:
        // The map owns the device, so erasing destroys it and the reference must not be used
        // afterwards.
        devices.erase(found);
        return reply.put(0);
    case Write: {
        const std::vector<uint8_t> data = request.getBlock();
        return reply.put(uint32_t(device.write(data.data(), int(data.size()))));
    }
    case Read: {
        const int room = int(request.get()), timeout = int(request.get());
        std::vector<uint8_t> data(size_t(room > 0 ? room : 0));
        const int result = device.readTimeout(data.data(), room, timeout);
        // Only a positive result carries bytes; otherwise an empty string keeps the reply's layout
        // the same.
        return reply.put(uint32_t(result)).putBytes(data.data(), result > 0 ? uint32_t(result) : 0);
    }
    case Feature: {
        const bool send = request.get() != 0;
        std::vector<uint8_t> data = request.getBlock();
        const uint32_t room = request.get();
        // A get sends only the report id in front.
        if (!send)
            data.resize(room);
        // With room 65, a get hands over the id followed by 64 zero bytes to fill.
        const int result = send ? device.sendFeatureReport(data.data(), int(data.size()))
                                : device.getFeatureReport(data.data(), int(data.size()));
        return reply.put(uint32_t(result)).putBytes(data.data(), !send && result > 0 ? uint32_t(result) : 0);
    }
    default:
        return reply.put(uint32_t(-1));
    }
}
