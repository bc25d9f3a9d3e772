#pragma once
// The probe driver library as the ST-LINK host classes reach it: loaded at run time from a
// directory, its functions bound by name, probes listed and opened and commands sent through it.
// A library or function that cannot be bound leaves nothing bound and says which one it was.
#include "STLinkDriverApi.h"

#include <string>

class STLinkInterface
{
public:
    enum Kind { STLINK_DBG_INTERFACE = 0 };
    static constexpr const char *libraryFileName = "/libSTLinkUSBDriver.so";
    static constexpr unsigned errorTextSize = 512;

    explicit STLinkInterface(Kind kind = STLINK_DBG_INTERFACE);
    ~STLinkInterface();
    STLinkInterface(const STLinkInterface &) = delete;
    STLinkInterface &operator=(const STLinkInterface &) = delete;

    // 0 once "/libSTLinkUSBDriver.so" under the directory is loaded with every function bound,
    // else STLINKIF_DLL_ERR; the error text then names the library or the missing function.
    int LoadStlinkLibrary(const char *directory);
    bool IsLibraryLoaded() const { return library != nullptr; }
    // The count of attached probes; the two flags are the driver's and are passed as given.
    int EnumDevicesIfRequired(unsigned *count, bool clear, bool force);
    // The probe's record: its serial number, NUL-terminated, at byte 4.
    int GetDeviceInfo2(int index, unsigned char *record, unsigned size);
    // The two middle values are the driver's (the plug-in asks for an exclusive open).
    int OpenDevice(int index, int, bool exclusive, void **handle);
    int CloseDevice(void *handle, int);
    // The driver's result: STLINK_DRIVER_OK, or why the transfer failed.
    int SendCommand(void *handle, int, TDeviceRequest *request, unsigned timeoutMs);

    Kind kind() const { return interfaceKind; }
    // The last load failure, bounded to errorTextSize bytes.
    const char *errorText() const { return lastError; }

private:
    void unload();
    void setError(const char *format, ...) __attribute__((format(printf, 2, 3)));

    Kind interfaceKind;
    void *library = nullptr;
    STLinkDriver_EnumDevicesFunction enumDevices = nullptr;
    STLinkDriver_GetDeviceInfoFunction getDeviceInfo = nullptr;
    STLinkDriver_OpenDeviceFunction openDevice = nullptr;
    STLinkDriver_CloseDeviceFunction closeDevice = nullptr;
    STLinkDriver_SendRequestFunction sendRequest = nullptr;
    char lastError[errorTextSize] = {};
};
