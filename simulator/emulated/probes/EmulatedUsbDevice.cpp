/*
 * Plays the device side of the USB calls, keeping what the host claimed, configured and cleared
 * and moving data between host and model. OUT data goes from transfer() straight to the model's
 * receive(). IN data is queued by the model with send() and waits for a later transfer() to
 * collect it. Control requests are counted, then handed to control(), which stalls unless a model
 * overrides it.
 */
#include "EmulatedUsbDevice.h"

#include <algorithm>
#include <cstring>

EmulatedUsbDevice::EmulatedUsbDevice(const UsbDeviceDescriptor &descriptor,
                                     const std::vector<UsbConfigDescriptor> &configurations,
                                     const std::map<uint8_t, std::string> &strings,
                                     const std::vector<uint8_t> &portNumbers)
    : descriptor(descriptor), configurations(configurations), strings(strings), ports(portNumbers)
{
    // The count follows the list passed in, whatever the descriptor said; this-> is needed because
    // the parameter hides the member.
    this->descriptor.numConfigurations = static_cast<uint8_t>(configurations.size());
}

EmulatedUsbDevice::~EmulatedUsbDevice() = default;

UsbDeviceDescriptor EmulatedUsbDevice::describe(uint16_t vendorId, uint16_t productId, uint16_t bcdDevice)
{
    UsbDeviceDescriptor device;
    device.vendorId = vendorId;
    device.productId = productId;
    device.bcdDevice = bcdDevice;
    device.manufacturerIndex = 1;
    device.productIndex = 2;
    device.serialIndex = 3;
    return device;
}

UsbInterfaceDescriptor EmulatedUsbDevice::bulkInterface(uint8_t number, const std::vector<uint8_t> &endpoints,
                                                        uint16_t packetSize, uint8_t interfaceClass, uint8_t subClass,
                                                        uint8_t protocol)
{
    UsbInterfaceDescriptor interface;
    interface.number = number;
    interface.interfaceClass = interfaceClass;
    interface.subClass = subClass;
    interface.protocol = protocol;
    // Attribute 2 marks a bulk endpoint in USB descriptors.
    for (uint8_t address : endpoints)
        interface.endpoints.push_back({address, 2, packetSize, 0});
    return interface;
}

std::vector<UsbConfigDescriptor> EmulatedUsbDevice::oneConfiguration(const std::vector<UsbInterfaceDescriptor> &interfaces)
{
    UsbConfigDescriptor config;
    config.configurationValue = 1;
    for (const UsbInterfaceDescriptor &interface : interfaces)
        config.interfaces.push_back({interface});
    return {config};
}

int EmulatedUsbDevice::open()
{
    // The cable is tested ahead of the permission, so a device with both faults reports
    // UsbErrorNoDevice.
    if (!pluggedIn)
        return UsbErrorNoDevice;
    if (!canOpen)
        return UsbErrorAccess;
    ++handles;
    return UsbSuccess;
}

void EmulatedUsbDevice::close()
{
    --handles;
    claimed.clear();
}

int EmulatedUsbDevice::stringDescriptorAscii(uint8_t index, std::string &text, int maxLength)
{
    text.clear();
    if (!pluggedIn)
        return UsbErrorNoDevice;
    auto found = strings.find(index);
    // In USB, index 0 holds the language list rather than text, so it is refused even if the map
    // has an entry there.
    if (index == 0 || found == strings.end())
        return UsbErrorInvalidParam;
    // A negative maxLength counts as 0 and yields an empty string.
    text = found->second.substr(0, std::max(0, maxLength));
    return static_cast<int>(text.size());
}

int EmulatedUsbDevice::setConfiguration(int value)
{
    if (!pluggedIn)
        return UsbErrorNoDevice;
    for (const UsbConfigDescriptor &config : configurations)
        if (config.configurationValue == value) {
            activeConfiguration = value;
            return UsbSuccess;
        }
    return value == 0 || value == -1 ? UsbSuccess : UsbErrorNotFound;
}

int EmulatedUsbDevice::claimInterface(int number)
{
    if (!pluggedIn)
        return UsbErrorNoDevice;
    if (interfacesBusy)
        return UsbErrorBusy;
    for (const UsbConfigDescriptor &config : configurations)
        for (const std::vector<UsbInterfaceDescriptor> &alternates : config.interfaces)
            if (!alternates.empty() && alternates.front().number == number) {
                claimed.insert(number);
                return UsbSuccess;
            }
    return UsbErrorNotFound;
}

int EmulatedUsbDevice::releaseInterface(int number)
{
    if (!pluggedIn)
        return UsbErrorNoDevice;
    // erase() returns how many entries it removed, so releasing an interface that is not claimed
    // gives UsbErrorNotFound.
    return claimed.erase(number) ? UsbSuccess : UsbErrorNotFound;
}

int EmulatedUsbDevice::resetDevice()
{
    if (!pluggedIn)
        return UsbErrorNoDevice;
    ++resetCount;
    // Answers queued before the reset are dropped, or the host would read them as replies to what
    // it sends next.
    dropPendingIn();
    return UsbSuccess;
}

int EmulatedUsbDevice::clearHalt(uint8_t endpoint)
{
    if (!pluggedIn)
        return UsbErrorNoDevice;
    halts.push_back(endpoint);
    return UsbSuccess;
}

int EmulatedUsbDevice::transfer(uint8_t endpoint, unsigned char *data, int length, int *transferred)
{
    *transferred = 0;
    if (!pluggedIn)
        return UsbErrorNoDevice;
    // Bit 7 clear means OUT. The model takes the data before it is counted, so a refused transfer
    // leaves the counters as they were.
    if (!(endpoint & 0x80)) {
        if (!receive(endpoint, data, length))
            return UsbErrorTimeout;
        counted.countOut(length);
        *transferred = length;
        return UsbSuccess;
    }
    // Must run before the lookup: what a model queues here with send() can then go out in this
    // same transfer.
    beforeIn(endpoint);
    auto queue = inQueues.find(endpoint);
    if (queue == inQueues.end() || queue->second.empty())
        return UsbErrorTimeout;
    // A transfer ends at the end of what the device sent; what did not fit waits for the next.
    std::vector<uint8_t> &front = queue->second.front();
    // With 100 bytes queued and a length of 64, this call returns 64 and the next one 36. A queued
    // empty entry is a successful transfer of 0 bytes, while an empty queue times out.
    int count = std::min<int>(length, static_cast<int>(front.size()));
    std::memcpy(data, front.data(), count);
    front.erase(front.begin(), front.begin() + count);
    if (front.empty())
        queue->second.pop_front();
    counted.countIn(count);
    *transferred = count;
    return UsbSuccess;
}

int EmulatedUsbDevice::controlTransfer(uint8_t requestType, uint8_t request, uint16_t value,
                                       uint16_t index, unsigned char *data, uint16_t length)
{
    if (!pluggedIn)
        return UsbErrorNoDevice;
    // Counted before the model answers, so a stalled request is a round trip too.
    counted.countControl();
    return control(requestType, request, value, index, data, length);
}

int EmulatedUsbDevice::control(uint8_t, uint8_t, uint16_t, uint16_t, unsigned char *, uint16_t)
{
    return UsbErrorPipe;
}

void EmulatedUsbDevice::send(uint8_t endpoint, const std::vector<uint8_t> &data)
{
    // Setting bit 7 lets a model name the endpoint either way: 1 and 0x81 reach the same queue.
    inQueues[endpoint | 0x80].push_back(data);
}

size_t EmulatedUsbDevice::pendingIn(uint8_t endpoint) const
{
    // The result is in queued transfers, not bytes; a partly read one still counts as 1.
    auto queue = inQueues.find(endpoint | 0x80);
    return queue == inQueues.end() ? 0 : queue->second.size();
}

void EmulatedUsbDevice::reenumerate(uint16_t productId)
{
    descriptor.productId = productId;
    dropPendingIn();
    claimed.clear();
}

void EmulatedUsbDevice::beforeIn(uint8_t)
{
}
