/*
 * Loads the probe driver library at run time and forwards probe listing, opening, closing and
 * commands to its functions. LoadStlinkLibrary has to succeed first; until then the forwarding
 * methods return an error without calling a null pointer. The library handle is the sign that all
 * five functions are bound, since both are set and cleared together. Listing, opening and closing
 * translate driver results to STLINKIF codes, while SendCommand returns the driver's own.
 */
#include "STLinkInterface.h"

#include "STLinkErrors.h"

#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>

STLinkInterface::STLinkInterface(Kind kind) : interfaceKind(kind)
{
}

STLinkInterface::~STLinkInterface()
{
    unload();
}

void STLinkInterface::setError(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(lastError, sizeof lastError, format, arguments);
    va_end(arguments);
}

void STLinkInterface::unload()
{
    if (library)
        dlclose(library);
    // The pointers lead into the library just closed, so they are cleared with the handle that
    // guards them.
    library = nullptr;
    enumDevices = nullptr;
    getDeviceInfo = nullptr;
    openDevice = nullptr;
    closeDevice = nullptr;
    sendRequest = nullptr;
}

int STLinkInterface::LoadStlinkLibrary(const char *directory)
{
    // A second load succeeds at once and ignores its directory; the first library stays in use.
    if (library)
        return STLINKIF_NO_ERR;
    // The file name starts with a slash, so "/opt/x" gives "/opt/x/libSTLinkUSBDriver.so" and a
    // null directory looks in the root.
    const std::string path = std::string(directory ? directory : "") + libraryFileName;
    // RTLD_NOW resolves the library's undefined functions here, so a missing dependency fails the
    // load and not a later call.
    void *opened = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!opened) {
        const char *why = dlerror();
        setError("cannot load %s: %s", path.c_str(), why ? why : "unknown error");
        return STLINKIF_DLL_ERR;
    }
    // Every function is looked up before any is kept, so a library that lacks one binds nothing.
    struct Binding {
        const char *name;
        void *address;
    } bindings[] = {{"STLinkDriver_EnumDevices", nullptr}, {"STLinkDriver_GetDeviceInfo", nullptr},
                    {"STLinkDriver_OpenDevice", nullptr}, {"STLinkDriver_CloseDevice", nullptr},
                    {"STLinkDriver_SendRequest", nullptr}};
    for (Binding &binding : bindings) {
        binding.address = dlsym(opened, binding.name);
        if (!binding.address) {
            setError("cannot find %s in %s", binding.name, path.c_str());
            dlclose(opened);
            return STLINKIF_DLL_ERR;
        }
    }
    library = opened;
    // The indexes follow the order of the bindings table; the casts hide a mismatch from the
    // compiler, so change both together.
    enumDevices = reinterpret_cast<STLinkDriver_EnumDevicesFunction>(bindings[0].address);
    getDeviceInfo = reinterpret_cast<STLinkDriver_GetDeviceInfoFunction>(bindings[1].address);
    openDevice = reinterpret_cast<STLinkDriver_OpenDeviceFunction>(bindings[2].address);
    closeDevice = reinterpret_cast<STLinkDriver_CloseDeviceFunction>(bindings[3].address);
    sendRequest = reinterpret_cast<STLinkDriver_SendRequestFunction>(bindings[4].address);
    lastError[0] = 0;
    return STLINKIF_NO_ERR;
}

int STLinkInterface::EnumDevicesIfRequired(unsigned *count, bool, bool)
{
    // Cleared first, so a caller that ignores the error sees no probes.
    if (count)
        *count = 0;
    if (!library)
        return STLINKIF_DLL_ERR;
    unsigned found = 0;
    if (enumDevices(&found) != STLINK_DRIVER_OK)
        return STLINKIF_ENUM_ERR;
    if (count)
        *count = found;
    return STLINKIF_NO_ERR;
}

int STLinkInterface::GetDeviceInfo2(int index, unsigned char *record, unsigned size)
{
    if (!library)
        return STLINKIF_DLL_ERR;
    if (index < 0 || !record || size < STLINK_DEVICE_INFO_SIZE)
        return STLINKIF_GET_INFO_ERR;
    if (getDeviceInfo(unsigned(index), record, size) != STLINK_DRIVER_OK)
        return STLINKIF_STLINK_SN_NOT_FOUND;
    record[size - 1] = 0;  // the serial number is a bounded text whatever the driver left there
    return STLINKIF_NO_ERR;
}

int STLinkInterface::OpenDevice(int index, int, bool, void **handle)
{
    if (!library)
        return STLINKIF_DLL_ERR;
    if (index < 0 || !handle)
        return STLINKIF_CONNECT_ERR;
    switch (openDevice(unsigned(index), handle)) {
    case STLINK_DRIVER_OK: return STLINKIF_NO_ERR;
    case STLINK_DRIVER_NO_DEVICE: return STLINKIF_STLINK_SN_NOT_FOUND;
    default: return STLINKIF_CONNECT_ERR;
    }
}

int STLinkInterface::CloseDevice(void *handle, int)
{
    if (!library)
        return STLINKIF_DLL_ERR;
    return closeDevice(handle) == STLINK_DRIVER_OK ? STLINKIF_NO_ERR : STLINKIF_CLOSE_ERR;
}

int STLinkInterface::SendCommand(void *handle, int, TDeviceRequest *request, unsigned timeoutMs)
{
    // Callers compare this result with STLINK_DRIVER codes, so an unloaded library is reported as
    // a missing device; StlinkDevice then marks its probe lost.
    if (!library)
        return STLINK_DRIVER_NO_DEVICE;
    return sendRequest(handle, request, timeoutMs);
}
