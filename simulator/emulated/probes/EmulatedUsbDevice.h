#pragma once
// The base of every emulated USB probe: its descriptors and strings, the host-side operations
// of the USB seam (claims, transfers, control requests) with their counters, and the faults a
// cable or a busy device shows. A model answers OUT data and control requests and queues what
// its IN endpoints return.
#include "EmulatedUsbCounters.h"
#include "UsbDescriptors.h"

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

class EmulatedUsbDevice
{
public:
    EmulatedUsbDevice(const UsbDeviceDescriptor &descriptor,
                      const std::vector<UsbConfigDescriptor> &configurations,
                      const std::map<uint8_t, std::string> &strings,
                      const std::vector<uint8_t> &portNumbers);
    virtual ~EmulatedUsbDevice();
    // A device descriptor whose manufacturer, product and serial strings are at indices 1-3.
    static UsbDeviceDescriptor describe(uint16_t vendorId, uint16_t productId, uint16_t bcdDevice);
    // An interface of bulk endpoints (addresses with bit 7 set are IN), vendor class unless
    // told otherwise.
    static UsbInterfaceDescriptor bulkInterface(uint8_t number, const std::vector<uint8_t> &endpoints,
                                                uint16_t packetSize, uint8_t interfaceClass = 0xFF,
                                                uint8_t subClass = 0, uint8_t protocol = 0);
    // Configuration 1 with these interfaces, one alternate setting each.
    static std::vector<UsbConfigDescriptor> oneConfiguration(const std::vector<UsbInterfaceDescriptor> &interfaces);

    // Faults: an unplugged device fails every call with UsbErrorNoDevice; one that cannot be
    // opened (no permission) fails the open with UsbErrorAccess; a busy one refuses claims.
    void setPlugged(bool plugged) { pluggedIn = plugged; }
    void setOpenable(bool openable) { canOpen = openable; }
    void setInterfacesBusy(bool busy) { interfacesBusy = busy; }
    void setPortNumbers(const std::vector<uint8_t> &numbers) { ports = numbers; }

    const EmulatedUsbCounters &counters() const { return counted; }
    void resetCounters() { counted = EmulatedUsbCounters(); }
    // What the host did to the device besides transfers.
    const std::set<int> &claimedInterfaces() const { return claimed; }
    int configuration() const { return activeConfiguration; }
    const std::vector<uint8_t> &clearedHalts() const { return halts; }
    int resets() const { return resetCount; }
    int openHandles() const { return handles; }

    // The seam's calls, as the emulated host forwards them.
    bool plugged() const { return pluggedIn; }
    const UsbDeviceDescriptor &deviceDescriptor() const { return descriptor; }
    const std::vector<UsbConfigDescriptor> &configDescriptors() const { return configurations; }
    const std::vector<uint8_t> &portNumbers() const { return ports; }
    int open();
    void close();
    int stringDescriptorAscii(uint8_t index, std::string &text, int maxLength);
    int setConfiguration(int value);
    int claimInterface(int number);
    int releaseInterface(int number);
    int resetDevice();
    int clearHalt(uint8_t endpoint);
    int transfer(uint8_t endpoint, unsigned char *data, int length, int *transferred);
    int controlTransfer(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index,
                        unsigned char *data, uint16_t length);

protected:
    // OUT data of one transfer. Returning false refuses it (the device is busy), which the host
    // sees as a time-out with nothing sent.
    virtual bool receive(uint8_t endpoint, const unsigned char *data, int length) = 0;
    // A control request; returns the data-stage count or a negative UsbResult (default: stall).
    virtual int control(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index,
                        unsigned char *data, uint16_t length);
    // Called before an IN transfer looks at what the endpoint holds, for data made on demand.
    virtual void beforeIn(uint8_t endpoint);
    // Queues one transfer's worth of data on an IN endpoint.
    void send(uint8_t endpoint, const std::vector<uint8_t> &data);
    size_t pendingIn(uint8_t endpoint) const;
    // Drops what the IN endpoints hold, as a device reset does.
    void dropPendingIn() { inQueues.clear(); }
    // The device restarts as another product (a bootloader, say) and enumerates anew.
    void reenumerate(uint16_t productId);

private:
    UsbDeviceDescriptor descriptor;
    std::vector<UsbConfigDescriptor> configurations;
    std::map<uint8_t, std::string> strings;
    std::vector<uint8_t> ports;
    std::map<uint8_t, std::deque<std::vector<uint8_t>>> inQueues;
    EmulatedUsbCounters counted;
    std::set<int> claimed;
    std::vector<uint8_t> halts;
    int activeConfiguration = 0;
    int resetCount = 0;
    int handles = 0;
    bool pluggedIn = true;
    bool canOpen = true;
    bool interfacesBusy = false;
};
