/*
 * Implements the USB host, device and handle interfaces on libusb's default context. The host
 * lists devices as reference-counted wrappers; each wrapper copies descriptors into plain
 * structures and opens handles that close themselves when deleted. Status codes of libusb pass
 * through unchanged, so callers that compare them with UsbSuccess or UsbErrorTimeout rely on both
 * sets having equal values.
 */
#include "LibusbHost.h"

#include "UsbDeviceHandle.h"

#include <libusb-1.0/libusb.h>

namespace {

// Copies one alternate setting with its endpoints, so the result holds no pointer into libusb's
// descriptor and outlives its release.
UsbInterfaceDescriptor toInterface(const libusb_interface_descriptor &alt)
{
    UsbInterfaceDescriptor result;
    result.number = alt.bInterfaceNumber;
    result.alternateSetting = alt.bAlternateSetting;
    result.interfaceClass = alt.bInterfaceClass;
    result.subClass = alt.bInterfaceSubClass;
    result.protocol = alt.bInterfaceProtocol;
    result.nameIndex = alt.iInterface;
    for (int e = 0; e < alt.bNumEndpoints; ++e) {
        const libusb_endpoint_descriptor &endpoint = alt.endpoint[e];
        result.endpoints.push_back({endpoint.bEndpointAddress, endpoint.bmAttributes,
                                    endpoint.wMaxPacketSize, endpoint.bInterval});
    }
    return result;
}

// Copies the descriptor into the seam's form and frees libusb's.
int takeConfig(int result, libusb_config_descriptor *config, UsbConfigDescriptor &descriptor)
{
    // On failure there is no descriptor to free, and the caller's structure is left as it was.
    if (result != LIBUSB_SUCCESS)
        return result;
    // Starts from an empty structure, so interfaces from an earlier use do not stay in front of
    // the new ones.
    descriptor = UsbConfigDescriptor();
    descriptor.configurationValue = config->bConfigurationValue;
    descriptor.nameIndex = config->iConfiguration;
    for (int i = 0; i < config->bNumInterfaces; ++i) {
        // The outer list is by interface, the inner by alternate setting: an interface with
        // settings 0 and 1 gives one entry holding two.
        std::vector<UsbInterfaceDescriptor> alternates;
        for (int a = 0; a < config->interface[i].num_altsetting; ++a)
            alternates.push_back(toInterface(config->interface[i].altsetting[a]));
        descriptor.interfaces.push_back(alternates);
    }
    libusb_free_config_descriptor(config);
    return LIBUSB_SUCCESS;
}

// Owns an open libusb handle; every operation is a direct call on it, and deletion closes it.
class LibusbDeviceHandle : public UsbDeviceHandle
{
public:
    explicit LibusbDeviceHandle(libusb_device_handle *handle) : handle(handle) {}
    ~LibusbDeviceHandle() override { libusb_close(handle); }

    int stringDescriptorAscii(uint8_t index, std::string &text, int maxLength) override
    {
        text.clear();
        // String index 0 is the table of language ids in USB, not a text, so it is refused before
        // any transfer.
        if (index == 0)
            return UsbErrorInvalidParam;
        std::vector<unsigned char> buffer(maxLength > 0 ? maxLength : 1);
        int count = libusb_get_string_descriptor_ascii(handle, index, buffer.data(), maxLength);
        if (count < 0)
            return count;
        // The count leaves out the terminating null that libusb writes, so the text is exactly the
        // characters received.
        text.assign(reinterpret_cast<const char *>(buffer.data()), count);
        return count;
    }
    int setConfiguration(int value) override { return libusb_set_configuration(handle, value); }
    int detachKernelDriver(int number) override { return libusb_detach_kernel_driver(handle, number); }
    int claimInterface(int number) override { return libusb_claim_interface(handle, number); }
    int releaseInterface(int number) override { return libusb_release_interface(handle, number); }
    int resetDevice() override { return libusb_reset_device(handle); }
    int clearHalt(uint8_t endpoint) override { return libusb_clear_halt(handle, endpoint); }
    int bulkTransfer(uint8_t endpoint, unsigned char *data, int length, int *transferred,
                     unsigned int timeoutMs) override
    {
        return libusb_bulk_transfer(handle, endpoint, data, length, transferred, timeoutMs);
    }
    int interruptTransfer(uint8_t endpoint, unsigned char *data, int length, int *transferred,
                          unsigned int timeoutMs) override
    {
        return libusb_interrupt_transfer(handle, endpoint, data, length, transferred, timeoutMs);
    }
    int controlTransfer(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index,
                        unsigned char *data, uint16_t length, unsigned int timeoutMs) override
    {
        return libusb_control_transfer(handle, requestType, request, value, index, data, length,
                                       timeoutMs);
    }

private:
    libusb_device_handle *handle;
};

// Keeps its own reference to the libusb device, which stays valid after the list it came from is
// freed.
class LibusbHostDevice : public UsbHostDevice
{
public:
    explicit LibusbHostDevice(libusb_device *device) : device(libusb_ref_device(device)) {}
    ~LibusbHostDevice() override { libusb_unref_device(device); }

    int deviceDescriptor(UsbDeviceDescriptor &descriptor) override
    {
        libusb_device_descriptor raw;
        int result = libusb_get_device_descriptor(device, &raw);
        if (result != LIBUSB_SUCCESS)
            return result;
        descriptor.vendorId = raw.idVendor;
        descriptor.productId = raw.idProduct;
        descriptor.bcdDevice = raw.bcdDevice;
        descriptor.deviceClass = raw.bDeviceClass;
        descriptor.manufacturerIndex = raw.iManufacturer;
        descriptor.productIndex = raw.iProduct;
        descriptor.serialIndex = raw.iSerialNumber;
        descriptor.numConfigurations = raw.bNumConfigurations;
        return LIBUSB_SUCCESS;
    }
    std::vector<uint8_t> portNumbers() override
    {
        // USB allows at most seven ports in a path, so eight entries suffice. An error or a count
        // of 0, as for a root hub, gives an empty path.
        uint8_t numbers[8];
        int count = libusb_get_port_numbers(device, numbers, sizeof numbers);
        return count > 0 ? std::vector<uint8_t>(numbers, numbers + count) : std::vector<uint8_t>();
    }
    int configDescriptor(int index, UsbConfigDescriptor &descriptor) override
    {
        libusb_config_descriptor *config = nullptr;
        // The call first: as one argument beside config it could run after config was passed on.
        const int result = libusb_get_config_descriptor(device, uint8_t(index), &config);
        return takeConfig(result, config, descriptor);
    }
    int activeConfigDescriptor(UsbConfigDescriptor &descriptor) override
    {
        libusb_config_descriptor *config = nullptr;
        // Fetched before takeConfig for the same reason as in configDescriptor.
        const int result = libusb_get_active_config_descriptor(device, &config);
        return takeConfig(result, config, descriptor);
    }
    std::unique_ptr<UsbDeviceHandle> open(int *result) override
    {
        libusb_device_handle *handle = nullptr;
        int status = libusb_open(device, &handle);
        // The status is optional: a caller that passes null learns of a failure from the null
        // return alone.
        if (result)
            *result = status;
        if (status != LIBUSB_SUCCESS)
            return nullptr;
        // From here the wrapper owns the handle. libusb_open takes its own device reference, so
        // the handle may outlive this object.
        return std::make_unique<LibusbDeviceHandle>(handle);
    }

private:
    libusb_device *device;
};

} // namespace

// A failed initialisation is remembered instead of thrown; devices then returns an empty list
// without calling libusb.
LibusbHost::LibusbHost() : initialised(libusb_init(nullptr) == LIBUSB_SUCCESS)
{
}

std::vector<std::shared_ptr<UsbHostDevice>> LibusbHost::devices()
{
    std::vector<std::shared_ptr<UsbHostDevice>> result;
    if (!initialised)
        return result;
    libusb_device **list = nullptr;
    ssize_t count = libusb_get_device_list(nullptr, &list);
    // The count is negative on an error, so the loop does not run and the list is not touched.
    for (ssize_t i = 0; i < count; ++i)
        result.push_back(std::make_shared<LibusbHostDevice>(list[i]));
    // The 1 drops the list's reference to each device. The wrappers took their own in the loop, so
    // freeing must come after it.
    if (count >= 0)
        libusb_free_device_list(list, 1);
    return result;
}
