/*
 * Drives an ST-LINK probe for a debugger by turning its requests into command records and sending
 * them over a bulk USB link or a driver library. The global stlink holds the transport, device
 * lists, version and last error, and the object holds the per-session state. The calls build on
 * one another: init stores the helpers, canListConnections picks the transport and fills the
 * lists, connect opens a probe and reads its firmware version, and selectDevice enters debug mode.
 * Memory, register and trace requests follow until disconnect. Many methods choose a command or
 * refuse a request by the firmware version that connect recorded.
 */
#include "STLinkDebugInterface.h"

#include "ProbePluginExports.h"
#include "STLinkCommandLayer.h"
#include "STLinkErrors.h"
#include "STLinkInterface.h"
#include "USBDataLink.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <thread>

// C linkage and default visibility let a host look this entry point up by its plain name. An
// object obtained here goes back through ReleaseARMGenericDebugInterface, which names the same
// concrete type.
extern "C" __attribute__((visibility("default"))) ARMGenericDebugInterface *AllocateARMGenericDebugInterface()
{
    return allocatePlugin<STLinkDebugInterface>();
}

extern "C" __attribute__((visibility("default"))) void ReleaseARMGenericDebugInterface(ARMGenericDebugInterface *object)
{
    releasePlugin<STLinkDebugInterface>(object);
}

namespace {

constexpr int listedClass = 0x101;
// Product ids accepted together with vendor 0x0483 when listing over the bulk link. An id added
// here for a V3 probe must also go into isV3Product, or connect will treat the probe as an older
// one.
const std::vector<int> stlinkProducts = {0x3748, 0x374B, 0x374E, 0x374F, 0x3752, 0x3753, 0x3754, 0x3757};

bool isV3Product(uint16_t product)
{
    for (uint16_t id : {0x374E, 0x374F, 0x3753, 0x3754, 0x3757})
        if (product == id)
            return true;
    return false;
}

// The pointer that counts depends on m_useSTLinkDriver, so that flag must not change while a probe
// is open. Otherwise the open transport would no longer be seen here, nor closed by disconnect.
bool transportOpen()
{
    return stlink.m_useSTLinkDriver ? stlink.m_STLinkInterface != nullptr : stlink.m_datalink != nullptr;
}

} // namespace

// Has to run before connect, which uses helpers without a test. The handles returned here are kept
// because later methods read and update the properties through them.
void STLinkDebugInterface::init(ARMGenericDebugInterfaceHelpers *host)
{
    helpers = host;
    useDriver = helpers->createChoiceProperty("USE_STUSBDriver", "Yes;No", "Target", "Use STLinkUSBDriver",
                                              "Use STLinkUSBDriver", "No", 0);
    firmwareVersion = helpers->createInfoProperty("ST-LINK", "Firmware Version",
                                                  "The Main, JTAG and SWIM firmware versions.");
    voltage = helpers->createInfoProperty("Target", "Voltage", "The target reference voltage.");
    currentSpeed = helpers->createInfoIntegerProperty("kHz", nullptr, "Target", "Current Speed",
                                                      "The JTAG/SWD clock frequency the ST-Link is currently using.");
    // This property is in kHz while setMaximumJTAGFrequency takes Hz, so connect multiplies it by
    // 1000: the default 4000 becomes 4000000.
    speed = helpers->createIntegerProperty("speed", 0, 24000, "kHz", "Best Possible", "JTAG/SWD", "Speed",
                                           "The required JTAG/SWD clock frequency in kHz .", 4000, 0);
}

const char *STLinkDebugInterface::getLastError()
{
    return STLinkErrorText(stlink.lastError);
}

// Records the code for getLastError and returns true on success, so "if (!fail(...))" is the error
// path. A success overwrites an earlier error with ST_OK.
bool STLinkDebugInterface::fail(uint32_t code)
{
    stlink.lastError = code;
    return code == ST_OK;
}

// Asking for presence lists the probes anew, so this call also refreshes the list that
// getConnection and connect use. While a probe is open no listing takes place and the answer is
// false.
bool STLinkDebugInterface::isPresent()
{
    if (!canListConnections())
        return false;
    return stlink.m_useSTLinkDriver ? !stlink.devices.empty() : !stlink.devices2.empty();
}

// Besides answering, this chooses the transport and rebuilds its device list. The result is false
// only while a probe is open; a failed enumeration or library load still gives true, with an empty
// list.
bool STLinkDebugInterface::canListConnections()
{
    const char *choice = helpers ? helpers->propertyValue(useDriver) : nullptr;
    const bool driver = choice && std::strcmp(choice, "Yes") == 0;
    // The transport of an open probe stays until it is closed.
    if (transportOpen())
        return false;
    // Latched here and not in connect: a changed driver property takes effect at the next listing
    // made with no probe open.
    stlink.m_useSTLinkDriver = driver;
    if (!driver) {
        // An enumeration that throws counts as no probes found, so the exception does not reach
        // the caller.
        try {
            stlink.devices2 = USBDeviceList::enumerateDevices(USBDevice::USBDeviceClass(listedClass), -1, -1)
                                  .findById(0x0483, stlinkProducts);
        } catch (const std::exception &) {
            stlink.devices2.clear();
        }
        return true;
    }
    // This list holds serial numbers and leaves out devices whose record can't be read. Its
    // positions can therefore differ from the library's: if device 0 fails, the serial of device 1
    // lands at position 0. That is why connect looks a serial up again instead of using a
    // position.
    stlink.devices.clear();
    STLinkInterface probes(STLinkInterface::STLINK_DBG_INTERFACE);
    if (probes.LoadStlinkLibrary(helpers->expandMacros("$(CorvelDir)/bin")) != STLINKIF_NO_ERR)
        return true;
    unsigned count = 0;
    probes.EnumDevicesIfRequired(&count, true, false);
    for (unsigned i = 0; i < count; ++i) {
        unsigned char record[STLINK_DEVICE_INFO_SIZE] = {};
        if (probes.GetDeviceInfo2(int(i), record, sizeof record) == STLINKIF_NO_ERR)
            stlink.devices.emplace_back(reinterpret_cast<const char *>(record + STLINK_DEVICE_INFO_SERIAL));
    }
    return true;
}

// Returns the text that connect accepts for the device at this position, or null past the end,
// which lets a caller count up from 0 until null. The buffer is static, so the next successful
// call overwrites the text.
const char *STLinkDebugInterface::getConnection(int index)
{
    static char text[1024];
    if (index < 0)
        return nullptr;
    if (stlink.m_useSTLinkDriver) {
        if (size_t(index) >= stlink.devices.size())
            return nullptr;
        std::snprintf(text, sizeof text, "%s", stlink.devices[size_t(index)].c_str());
    } else {
        if (size_t(index) >= stlink.devices2.size())
            return nullptr;
        const USBDevice &device = stlink.devices2[size_t(index)];
        // Devices with product id 0x3748 are named by their position in the list, the others by
        // serial number. The matching loop in connect makes the same distinction, so the two must
        // change together.
        if (device.productId == 0x3748)
            std::snprintf(text, sizeof text, "%d", index);
        else
            std::snprintf(text, sizeof text, "%s", device.serial.c_str());
    }
    return text;
}

bool STLinkDebugInterface::canSpecifyTargetInterfaceType(TargetInterfaceType &type)
{
    type = SWD;
    return true;
}

// Opens the transport, reads the version, leaves an unsuitable mode, fills the information
// properties, sets the speed and resets the session state. Later steps depend on earlier ones: the
// version flags decide which queries are sent. A null connection takes the first device.
bool STLinkDebugInterface::connect(const char *connection, TargetInterfaceType type)
{
    // Both error stores are emptied first, so that a failure from an earlier session is not
    // reported for this one.
    DLL_ERR[0] = 0;
    stlink.lastError = ST_OK;
    if (stlink.m_useSTLinkDriver) {
        stlink.m_STLinkInterface = std::make_unique<STLinkInterface>(STLinkInterface::STLINK_DBG_INTERFACE);
        unsigned count = 0;
        if (stlink.m_STLinkInterface->LoadStlinkLibrary(helpers->expandMacros("$(CorvelDir)/bin")) != STLINKIF_NO_ERR
            || stlink.m_STLinkInterface->EnumDevicesIfRequired(&count, true, false) != STLINKIF_NO_ERR || !count)
            return STLinkFail("ST-LINK device not found\n");
        // Without a connection text index 0 stays, the first device. With one, -1 means not found
        // yet and also keeps the loop going, so the first matching serial wins.
        int index = 0;
        if (connection) {
            index = -1;
            for (unsigned i = 0; i < count && index < 0; ++i) {
                unsigned char record[STLINK_DEVICE_INFO_SIZE] = {};
                if (stlink.m_STLinkInterface->GetDeviceInfo2(int(i), record, sizeof record) == STLINKIF_NO_ERR
                    && std::strcmp(reinterpret_cast<const char *>(record + STLINK_DEVICE_INFO_SERIAL), connection) == 0)
                    index = int(i);
            }
            if (index < 0)
                return STLinkFail("ST-LINK/V2 specified device not found\n");
        }
        if (stlink.m_STLinkInterface->OpenDevice(index, 0, true, &stlink.m_handle) != STLINKIF_NO_ERR)
            return STLinkFail("ST-LINK device in use\n");
    } else {
        // Drops any previous link before a new one is made to the chosen device.
        stlink.m_datalink.reset();
        if (stlink.devices2.empty())
            return STLinkFail("ST-LINK/V2 device not found\n");
        const USBDevice *chosen = &stlink.devices2.front();
        if (connection) {
            chosen = nullptr;
            for (size_t i = 0; i < stlink.devices2.size() && !chosen; ++i) {
                const USBDevice &device = stlink.devices2[i];
                char *end = nullptr;
                // Base 0 accepts decimal, hexadecimal and octal text, so "1" and "0x1" both select
                // position 1. The test below refuses an empty text through *connection and a text
                // such as "1a" through *end. For other products the number is ignored and the
                // serial must match exactly.
                const unsigned long number = std::strtoul(connection, &end, 0);
                if (device.productId == 0x3748 ? *connection && !*end && number == i : device.serial == connection)
                    chosen = &device;
            }
            if (!chosen)
                return STLinkFail("ST-LINK/V2 specified device not found\n");
        }
        // Product 0x3748 takes commands on endpoint 0x02, the others on 0x01. Replies come in on
        // 0x81 for both.
        const bool v2 = chosen->productId == 0x3748;
        try {
            stlink.m_datalink = std::make_unique<USBDataLink>(*chosen, uint8_t(v2 ? 0x02 : 0x01), uint8_t(0x81),
                                                              v2 ? -1 : 0, 0);
        } catch (const HException &error) {
            stlink.m_datalink.reset();
            return STLinkFail("USB error - %s", error.message.c_str());
        }
        // Trace data arrive on an endpoint of their own; drainTrace switches to this one for its
        // read.
        stlink.traceEndpoint = v2 ? 0x83 : 0x82;
    }
    // Everything below relies on the version read here, so a nonzero result ends the connection
    // attempt.
    if (ST_GetVersion(&stlink.m_Version))
        return false;
    const VERSION &v = stlink.m_Version;
    // A V3 product has both flags set. Conditions of the form "probe with a JTAG number above n,
    // or V3" thus let a V3 through whatever its JTAG number is.
    stlink.m_bIsStlinkProbe = v.pid != 0x3744;
    stlink.m_bIsStlinkV3 = isV3Product(v.pid);
    char text[256];
    // Main version 1 below J11 is refused outright. The check after it merely tells the user and
    // goes on.
    if (v.stlink == 1 && v.jtag < 11) {
        std::snprintf(text, sizeof text,
                      "The detected STM32 firmware version (V1.J%d) is too old for the PC software (V1.J%d min "
                      "expected): use ST-LinkUpgrade.exe",
                      v.jtag, 11);
        helpers->message(text, false);
        return fail(ST_FIRMWARE_TOO_OLD);
    }
    // The JTAG number named in the message, one above the highest that triggers it. V2.J37, for
    // example, is reported against V2.J42, while V2.J42 itself gives no message.
    const int recommended = v.stlink == 1 ? 13 : v.stlink == 2 ? 42 : 12;
    if ((v.stlink == 1 && v.jtag <= 12) || (v.stlink == 2 && v.jtag <= 41) || (v.stlink == 3 && v.jtag <= 11)) {
        std::snprintf(text, sizeof text,
                      "The detected STM32 firmware version (V%d.J%d) is compatible with PC software but is not the "
                      "most recent one (V%d.J%d)",
                      v.stlink, v.jtag, v.stlink, recommended);
        helpers->message(text, false);
    }
    std::snprintf(text, sizeof text, "V%d.J%d.S%d", v.stlink, v.jtag, v.swim);
    helpers->setPropertyValue(firmwareVersion, text);
    // Copies for the version tests of the other methods, which compare them to choose commands.
    mainVersion = v.stlink;
    jtagVersion = v.jtag;
    uint16_t mode = 0;
    if (Get_CurrentMode(&mode))
        return false;
    // Modes 1 to 3 are kept as they are. Mode 0 and modes above 3 are left through DFU_Exit, with
    // a pause of one millisecond before the next command.
    if (mode == 0 || mode > 3) {
        if (DFU_Exit())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The voltage is for display only: if the query fails, the property keeps its old text and the
    // connection still succeeds. Firmware that is too old for the query shows "N/A".
    if ((stlink.m_bIsStlinkProbe && jtagVersion > 12) || stlink.m_bIsStlinkV3) {
        float volts = 0;
        if (GetTargetVoltage(&volts) == ST_OK) {
            std::snprintf(text, sizeof text, "%f V", double(volts));
            helpers->setPropertyValue(voltage, text);
        }
    } else {
        helpers->setPropertyValue(voltage, "N/A");
    }
    if ((stlink.m_bIsStlinkProbe && jtagVersion > 35) || stlink.m_bIsStlinkV3) {
        // The name buffer is one byte longer than the size passed, and zeroed, so the text is
        // terminated even when all 17 bytes are used. An empty name is not shown.
        char code[5] = {}, name[18] = {}, field[12] = {};
        if (GetBoardIdentifiers(code, 5, name, 17, field, 12, nullptr, 0) == ST_OK && name[0])
            helpers->message(name, false);
    }
    // Must be set before the next line, because canSetMaximumJTAGFrequency reads it: a probe that
    // is not a V3 can change its speed only over SWD.
    serialWire = type == SWD;
    if (canSetMaximumJTAGFrequency())
        setMaximumJTAGFrequency(unsigned(helpers->propertyIntValue(speed)) * 1000);
    else
        helpers->setPropertyValue(currentSpeed, "N/A");
    // Start of a fresh session: port 0 is selected and debug mode counts as not entered, so the
    // next selectDevice sends JTAG_Enter again.
    traceRunning = false;
    accessPort = 0;
    debugModeEntered = false;
    // Setting the speed may have recorded an error although the connection stands. It is cleared
    // so that getLastError doesn't report it.
    stlink.lastError = ST_OK;
    return true;
}

// Closes from the inside out: access port, debug mode, then the transport that the first two still
// need. Their results are not tested, so the transport is released even if the probe no longer
// answers. Without an open transport only the trace flag is cleared, so a second call does no
// harm.
void STLinkDebugInterface::disconnect()
{
    if (transportOpen()) {
        // The same firmware limit as in canSetAccessPort, J28 and later.
        if (stlink.m_bIsStlinkProbe && jtagVersion > 27)
            CloseDbgAP(uint8_t(accessPort));
        JTAG_Exit();
        if (stlink.m_useSTLinkDriver) {
            stlink.m_STLinkInterface->CloseDevice(stlink.m_handle, 0);
            stlink.m_STLinkInterface.reset();
            stlink.m_handle = nullptr;
        } else {
            stlink.m_datalink.reset();
        }
    }
    traceRunning = false;
}

bool STLinkDebugInterface::setNSRST(bool asserted)
{
    // The probe's state byte is the line's level: 0 holds the target in reset.
    return fail(TargetHardReset(asserted ? 0 : 1));
}

bool STLinkDebugInterface::canConnectWithNSRST()
{
    return stlink.m_bIsStlinkProbe;
}

// V3 probes can in both modes, other probes from J22 on and only over SWD. The answer is
// meaningful once connect has set the version and serialWire.
bool STLinkDebugInterface::canSetMaximumJTAGFrequency()
{
    return stlink.m_bIsStlinkV3 || (stlink.m_bIsStlinkProbe && jtagVersion >= 22 && serialWire);
}

// Works in whole kHz, so the remainder of hz is dropped and values below 1000 become 0. A V3 is
// given the frequency itself; other probes get a divisor that STLinkSwdDivisor derives from it.
bool STLinkDebugInterface::setMaximumJTAGFrequency(unsigned hz)
{
    const uint32_t khz = hz / 1000;
    if (stlink.m_bIsStlinkV3) {
        uint32_t actual = 0;
        SetSpeed(serialWire, khz, &actual);
        // The property shows what the probe reports after the change, not what was asked for.
        uint32_t current = 0;
        if (GetSpeed(serialWire, &current) == ST_OK)
            helpers->setPropertyIntValue(currentSpeed, int(current));
        return true;
    }
    const uint16_t divisor = STLinkSwdDivisor(khz);
    unsigned char reply[2] = {};
    // Values in command records are sent low byte first: a divisor of 0x0102 goes out as 0x02,
    // 0x01.
    TDeviceRequest record = STLinkRecord({0xF2, 0x43, uint8_t(divisor), uint8_t(divisor >> 8)}, REQUEST_READ, reply, 2);
    uint16_t status = 0;
    return fail(SendRequestAndAnalyzeStatus(record, &status));
}

// Enters debug mode on the first call of a session and not again, then returns the ID code read
// from the target. 0 stands for failure, with the reason in the last error.
unsigned STLinkDebugInterface::selectDevice(const char *, CoreType core, bool, unsigned, unsigned, unsigned, unsigned)
{
    if (!debugModeEntered) {
        if (!fail(JTAG_Enter(serialWire)))
            return 0;
        debugModeEntered = true;
    }
    coreType = core;
    // Makes the next setAccessPort open its port, since selecting a device starts the access port
    // work anew.
    accessPortNeedsOpening = true;
    uint32_t code = 0;
    if (!fail(ReadIdCodes(&code, nullptr)))
        return 0;
    return code;
}

// The register number carries the access port in its top byte and the offset in its low 16 bits:
// 0x010000F8 means port 1, offset 0xF8. One value is read per call.
bool STLinkDebugInterface::readDebugRegister(unsigned reg, unsigned, unsigned *values, unsigned, unsigned &)
{
    // These firmware versions don't get the command. Register 0xF8 is answered with a constant,
    // without asking the probe, and other registers are refused.
    if (mainVersion == 1 || (mainVersion == 2 && jtagVersion <= 23)) {
        if (reg != 0xF8)
            return false;
        values[0] = 0xE00FF003;
        return true;
    }
    const uint8_t port = uint8_t(reg >> 24);
    const uint16_t offset = uint16_t(reg);
    if ((reg & 0xFF) == 0xFC) {
        // The port is opened for this read alone, which reports only through its result: the
        // error of the operation before it stays for getLastError.
        const uint32_t kept = stlink.lastError;
        InitAP(port, 0);
        stlink.lastError = kept;
    }
    unsigned char reply[8] = {};
    TDeviceRequest record =
        STLinkRecord({0xF2, 0x45, port, 0, uint8_t(offset), uint8_t(offset >> 8)}, REQUEST_READ, reply, 8);
    uint16_t status = 0;
    if (SendRequestAndAnalyzeStatus(record, &status) != ST_OK)
        return false;
    // The value follows four leading bytes, low byte first: 0x11, 0x22, 0x33, 0x44 give
    // 0x44332211. The cast on the last byte keeps the shift out of the sign bit of int.
    values[0] = reply[4] | reply[5] << 8 | reply[6] << 16 | unsigned(reply[7]) << 24;
    return true;
}

// Counterpart of readDebugRegister with the same split of the register number and the same
// firmware limit, but with no constant answer for old firmware. Only values[0] is written.
bool STLinkDebugInterface::writeDebugRegister(unsigned reg, unsigned, const unsigned *values, unsigned, unsigned &)
{
    if (mainVersion == 1 || (mainVersion == 2 && jtagVersion <= 23))
        return false;
    const uint8_t port = uint8_t(reg >> 24);
    const uint16_t offset = uint16_t(reg);
    const unsigned value = values[0];
    unsigned char reply[2] = {};
    TDeviceRequest record = STLinkRecord({0xF2, 0x46, port, 0, uint8_t(offset), uint8_t(offset >> 8), uint8_t(value),
                                          uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)},
                                         REQUEST_READ, reply, 2);
    uint16_t status = 0;
    return SendRequestAndAnalyzeStatus(record, &status) == ST_OK;
}

// Moves one word with the debug register commands instead of a memory block command. Reads and
// writes of DHCSR with a count of 1 come through here, which gives halting and polling the
// repeated read below.
bool STLinkDebugInterface::oneWord(unsigned address, unsigned *value, bool write)
{
    if (write)
        return fail(WriteDebugReg(address, *value, uint8_t(accessPort)));
    if (!fail(ReadDebugReg(address, value, uint8_t(accessPort))))
        return false;
    // A DHCSR read that shows the debug key pattern is read again, up to ten more times.
    for (int again = 0; address == DHCSR && (*value & 0xA05F0000) == 0xA05F0000 && again < 10; ++again)
        if (!fail(ReadDebugReg(address, value, uint8_t(accessPort))))
            return false;
    return true;
}

// Cuts a run into pieces that don't cross a 4 KB boundary. Four words at 0x20000FF8 go as 8 bytes
// up to 0x20001000 and 8 bytes from there. A piece is at most 4096 bytes, which fits the 16-bit
// length. On an error the pieces already moved stay moved; a count of 0 succeeds without a
// transfer.
bool STLinkDebugInterface::words(unsigned address, unsigned count, unsigned *data, bool write)
{
    if (count == 1)
        return oneWord(address, data, write);
    // A run of words off a word boundary cannot be cut into 32-bit transfers: refused, never
    // answered as done with nothing moved.
    if (count && address % 4)
        return fail(ST_PARAM_ERR);
    auto *bytes = reinterpret_cast<unsigned char *>(data);
    // 64 bits, so that a run up to the top of the address space ends at 0x100000000 and not at 0,
    // which would end the loop before it started.
    uint64_t at = address;
    const uint64_t end = uint64_t(address) + uint64_t(count) * 4;
    while (at < end) {
        const uint64_t boundary = (at | 0xFFF) + 1;
        const uint32_t piece = uint32_t((std::min(boundary, end) - at) & ~3ull);
        // A piece of 0 would not advance the address, and the loop would never end.
        if (!piece)
            break;
        const uint32_t error = write ? WriteMemory_32Bit(uint32_t(at), bytes, uint16_t(piece), uint8_t(accessPort))
                                     : ReadMemory_32Bit(uint32_t(at), bytes, uint16_t(piece), uint8_t(accessPort));
        if (!fail(error))
            return false;
        at += piece;
        bytes += piece;
    }
    return true;
}

bool STLinkDebugInterface::readWords(unsigned address, unsigned count, unsigned *data)
{
    return words(address, count, data, false);
}

bool STLinkDebugInterface::writeWords(unsigned address, unsigned count, const unsigned *data)
{
    // The cast lets both directions share one routine. With write set, words itself stores nothing
    // through the pointer.
    return words(address, count, const_cast<unsigned *>(data), true);
}

// The length is cut to 16 bits here, so callers must keep it small: bytes passes at most 64.
bool STLinkDebugInterface::byteCommand(unsigned address, unsigned count, unsigned char *data, bool write)
{
    return fail(write ? WriteMemory_8Bit(address, data, uint16_t(count), uint8_t(accessPort))
                      : ReadMemory_8Bit(address, data, uint16_t(count), uint8_t(accessPort)));
}

// Splits a run into single bytes up to a word boundary, whole words, and the remaining bytes. Ten
// bytes at 0x20000003 become 1 byte at 0x20000003, 2 words at 0x20000004 and 1 byte at 0x2000000C.
// With byteAccess set, byte commands of up to 64 bytes carry the whole run.
bool STLinkDebugInterface::bytes(unsigned address, unsigned count, unsigned char *data, bool byteAccess, bool write)
{
    if (!count)
        return true;
    if (byteAccess) {
        for (unsigned done = 0; done < count;) {
            const unsigned piece = std::min(64u, count - done);
            if (!byteCommand(address + done, piece, data + done, write))
                return false;
            done += piece;
        }
        return true;
    }
    // Needed because words refuses runs that don't start on a word boundary. The head is limited
    // by count, so a short run may end here.
    if (address % 4) {
        const unsigned head = std::min(4 - address % 4, count);
        if (!byteCommand(address, head, data, write))
            return false;
        address += head, data += head, count -= head;
        if (!count)
            return true;
    }
    if (count >= 4) {
        const unsigned body = count & ~3u;
        // The caller's buffer need not be aligned for unsigned, so the words pass through a vector
        // that is. On a read they are copied out only after success, leaving this part of the
        // buffer untouched on failure.
        std::vector<unsigned> aligned(body / 4);
        if (write)
            std::memcpy(aligned.data(), data, body);
        if (!words(address, body / 4, aligned.data(), write))
            return false;
        if (!write)
            std::memcpy(data, aligned.data(), body);
        address += body, data += body, count -= body;
        if (!count)
            return true;
    }
    // One to three bytes are left at this point, since whole words and empty rests have returned
    // or been taken off above.
    return byteCommand(address, count, data, write);
}

bool STLinkDebugInterface::readBytes(unsigned address, unsigned count, unsigned char *data, bool byteAccess)
{
    return bytes(address, count, data, byteAccess, false);
}

bool STLinkDebugInterface::writeBytes(unsigned address, unsigned count, const unsigned char *data, bool byteAccess)
{
    return bytes(address, count, const_cast<unsigned char *>(data), byteAccess, true);
}

bool STLinkDebugInterface::readHalfWords(unsigned address, unsigned count, unsigned short *data)
{
    // Bytes are stored in the order they arrive, so the half-words come out right where host and
    // target share the same byte order.
    return readBytes(address, count * 2, reinterpret_cast<unsigned char *>(data), false);
}

// A single half-word is written by reading the word around it, replacing one half and writing the
// word back. With 0xAABBCCDD in memory, 0x1234 at offset 2 gives 0x1234CCDD and at offset 0 gives
// 0xAABB1234. Other counts go out through writeBytes.
bool STLinkDebugInterface::writeHalfWords(unsigned address, unsigned count, const unsigned short *data)
{
    if (count != 1)
        return writeBytes(address, count * 2, reinterpret_cast<const unsigned char *>(data), false);
    const unsigned wordAddress = address & ~3u;
    unsigned old = 0;
    if (!fail(ReadDebugReg(wordAddress, &old, uint8_t(accessPort))))
        return false;
    const unsigned word = address & 2 ? (unsigned(data[0]) << 16) | (old & 0xFFFF) : (old & 0xFFFF0000) | data[0];
    return fail(WriteDebugReg(wordAddress, word, uint8_t(accessPort)));
}

// Moves the extra registers of Cortex-M33 and M55 between the probe and slots 20 to 29 and 33, so
// on those cores the caller's array must reach that far. Other cores return at once. Both halt and
// resume use it, which keeps the mapping the same in both directions.
void STLinkDebugInterface::coreRegisters(unsigned *registers, unsigned flags, bool write)
{
    if (coreType != CortexM33 && coreType != CortexM55)
        return;
    // A failed read leaves the slot as the caller had it, and failures are not passed on to the
    // caller.
    auto transfer = [&](uint8_t number, int index) {
        uint32_t value = registers[index];
        if (write)
            WriteRegister(number, value, uint8_t(accessPort));
        else if (ReadRegister(number, &value, uint8_t(accessPort)) == ST_OK)
            registers[index] = value;
    };
    // With bit 0 set, numbers 0x18 to 0x1F fill slots 20 to 27. Without it, only 0x1E and 0x1F are
    // moved, into slots 26 and 27, the same places the loop gives them.
    if (flags & 1) {
        for (uint8_t number = 0x18; number <= 0x1F; ++number)
            transfer(number, number - 0x18 + 20);
        transfer(0x22, 28);
        transfer(0x23, 29);
    } else {
        transfer(0x1E, 26);
        transfer(0x1F, 27);
    }
    if (coreType == CortexM55 && (flags & 2))
        transfer(0x24, 33);
}

// Halts the core if it is still running, then fetches the core registers with one command. The
// array receives registers 0 to 18 in slots 0 to 18 and a combined word in slot 19; coreRegisters
// adds further slots on some cores.
bool STLinkDebugInterface::enterDebugState(unsigned *registers, unsigned flags)
{
    if (coreType < CortexM0)
        return STLinkFail("Unsupported Core Type");
    bool halted = false;
    // The state is read before a halt is requested, so a core that already stands still is not
    // written to. The request is repeated on each round that finds it running, for at most 100
    // rounds.
    for (int round = 0; round < 100 && !halted; ++round) {
        unsigned dhcsr = 0;
        if (!readWords(DHCSR, 1, &dhcsr))
            return false;
        // Bit 17 of DHCSR is S_HALT, the status of the core, as opposed to the request bit C_HALT.
        halted = dhcsr & 0x00020000;
        if (!halted) {
            // DHCSR ignores writes without the key 0xA05F in the upper half. The low bits are
            // C_HALT and C_DEBUGEN.
            const unsigned halt = 0xA05F0003;
            if (!writeWords(DHCSR, 1, &halt))
                return false;
        }
    }
    if (!halted)
        return false;
    unsigned char reply[88] = {};
    TDeviceRequest record = STLinkRecord({0xF2, 0x3A, uint8_t(accessPort)}, REQUEST_READ, reply, 88);
    uint16_t status = 0;
    if (!fail(SendRequestAndAnalyzeStatus(record, &status)))
        return false;
    // The first four bytes of the reply are skipped, so register i sits at 4 + 4 * i, the last one
    // at byte 76. The word at byte 80 is passed over, and the one at byte 84 goes to slot 19.
    for (int i = 0; i < 19; ++i)
        std::memcpy(&registers[i], reply + 4 + 4 * i, 4);
    std::memcpy(&registers[19], reply + 84, 4);
    coreRegisters(registers, flags, false);
    // The core has run since the last halt, so floating-point values cached then no longer count.
    fpuValid = false;
    return true;
}

// Writes the registers back and lets the core go. The order matters: core registers can be written
// only while the core is halted, so the DHCSR write comes last.
bool STLinkDebugInterface::exitDebugState(unsigned *registers, bool step, unsigned flags)
{
    for (uint8_t i = 0; i <= 18; ++i) {
        // Registers 13, 17 and 18 are the stack pointers, whose two low bits are always zero on
        // these cores: 0x20001003 is written as 0x20001000.
        const unsigned value = i == 13 || i == 17 || i == 18 ? registers[i] & ~3u : registers[i];
        if (!fail(WriteRegister(i, value, uint8_t(accessPort))))
            return false;
    }
    // Slot 19 goes to register number 0x14, the combined CONTROL, FAULTMASK, BASEPRI and PRIMASK
    // word, not to number 19.
    if (!fail(WriteRegister(0x14, registers[19], uint8_t(accessPort))))
        return false;
    // The banked stack and security registers exist only on some of the cores: not checked.
    coreRegisters(registers, flags, true);
    // Both values clear C_HALT and keep C_DEBUGEN, so the debugger stays attached; the step value
    // adds C_STEP, bit 2.
    const unsigned control = step ? 0xA05F0005 : 0xA05F0001;
    // The core runs or steps only once this write is taken.
    return writeWords(DHCSR, 1, &control);
}

// Translates a coprocessor access into a cache slot and the probe's register number, for reads and
// writes alike. Slot and number are valid only when it returns true.
bool STLinkDebugInterface::floatingPointRegister(unsigned coprocessor, unsigned crn, unsigned opc1, unsigned opc2,
                                                 unsigned *&slot, unsigned &number)
{
    if (coprocessor != 10 || mainVersion == 1 || (mainVersion == 2 && jtagVersion <= 14))
        return false;
    unsigned cpacr = 0;
    // CPACR bits 20 and 21 control access to coprocessor 10. With both clear the floating-point
    // unit is off, and the request is refused.
    if (!readWords(CPACR, 1, &cpacr) || !(cpacr & 0x00300000))
        return false;
    if (opc1 == 0 && crn < 16) {
        // Bit 2 of opc2 is the lowest bit of the register index: crn 5 with opc2 4 gives register
        // 11, slot fpu[11] and number 0x4B. As crn is below 16, the index stays within 0 to 31.
        number = 2 * crn + ((opc2 >> 2) & 1);
        slot = &fpu[number];
        number += 0x40;
        return true;
    }
    // The status and control register FPSCR has its own slot and number.
    if (opc1 == 7 && crn == 1) {
        slot = &fpscr;
        number = 0x21;
        return true;
    }
    return false;
}

// The first read after a halt fetches the whole floating-point set, and later reads are answered
// from the cache. The access check still runs on each call.
bool STLinkDebugInterface::readCPRegister(unsigned coprocessor, unsigned crn, unsigned, unsigned opc1, unsigned opc2,
                                          unsigned *value)
{
    unsigned *slot = nullptr, number = 0;
    if (!floatingPointRegister(coprocessor, crn, opc1, opc2, slot, number))
        return false;
    if (!fpuValid) {
        unsigned char reply[136] = {};
        TDeviceRequest record = STLinkRecord({0xF2, 0x3D, uint8_t(accessPort)}, REQUEST_READ, reply, 136);
        uint16_t status = 0;
        if (!fail(SendRequestAndAnalyzeStatus(record, &status)))
            return false;
        // The 136 bytes are 4 leading bytes, 32 registers of 4 bytes and the status word at offset
        // 132. The cache is marked valid only after both copies.
        std::memcpy(fpu, reply + 4, sizeof fpu);
        std::memcpy(&fpscr, reply + 132, 4);
        fpuValid = true;
    }
    *value = *slot;
    return true;
}

// Writes to the target first and updates the cache after success, so the cache never holds a value
// that was refused. It doesn't mark the cache valid, as the other slots may not have been read
// yet.
bool STLinkDebugInterface::writeCPRegister(unsigned coprocessor, unsigned crn, unsigned, unsigned opc1, unsigned opc2,
                                           unsigned value)
{
    unsigned *slot = nullptr, number = 0;
    if (!floatingPointRegister(coprocessor, crn, opc1, opc2, slot, number))
        return false;
    if (!fail(WriteRegister(uint8_t(number), value, uint8_t(accessPort))))
        return false;
    *slot = value;
    return true;
}

bool STLinkDebugInterface::canTrace(TraceInterfaceType type)
{
    return type == TraceSWO && ((stlink.m_bIsStlinkProbe && jtagVersion > 12) || stlink.m_bIsStlinkV3);
}

// Sends a buffer size and the SWO frequency, both low byte first; a size of 0x5000 goes out as
// 0x00, 0x50. The result is kept in traceRunning, which makes poll fetch trace data.
bool STLinkDebugInterface::startTraceCapture(TraceInterfaceType, unsigned, unsigned frequency)
{
    uint32_t size = mainVersion == 3 && jtagVersion == 8 ? 0x5000 : 0x0800;
    // From V2.J39 and V3.J9 on the probe is asked for the size. If that query fails, 0x0800 is
    // used.
    if (!(mainVersion == 1 || (mainVersion == 2 && jtagVersion <= 38) || (mainVersion == 3 && jtagVersion <= 8))) {
        unsigned char reply[48] = {};
        TDeviceRequest record = STLinkRecord({0xF2, 0x58}, REQUEST_READ, reply, 48);
        uint16_t status = 0;
        if (SendRequestAndAnalyzeStatus(record, &status) == ST_OK)
            size = reply[4] | reply[5] << 8;
    }
    unsigned char reply[2] = {};
    TDeviceRequest record =
        STLinkRecord({0xF2, 0x40, uint8_t(size), uint8_t(size >> 8), uint8_t(frequency), uint8_t(frequency >> 8),
                      uint8_t(frequency >> 16), uint8_t(frequency >> 24)},
                     REQUEST_READ, reply, 2);
    traceRunning = SendRequestAndAnalyzeStatus(record, nullptr) == ST_OK;
    return traceRunning;
}

// Asks how many bytes are waiting, reads them and hands them to the host's decoder. Errors end the
// call quietly, and the next poll tries again.
void STLinkDebugInterface::drainTrace()
{
    unsigned char count[2] = {};
    TDeviceRequest query = STLinkRecord({0xF2, 0x42}, REQUEST_READ, count, 2);
    if (SendRequestAndAnalyzeStatus(query, nullptr) != ST_OK)
        return;
    const unsigned waiting = count[0] | count[1] << 8;
    if (!waiting)
        return;
    std::vector<unsigned char> bytes(waiting);
    int got = 0;
    if (stlink.m_useSTLinkDriver) {
        // The driver library reads trace data through a request type of its own and gives no byte
        // count here, so success counts as the full amount.
        TDeviceRequest record = STLinkRecord({}, REQUEST_READ_TRACE, bytes.data(), waiting, 0);
        got = stlink.m_STLinkInterface->SendCommand(stlink.m_handle, 0, &record, 5000) == 0 ? int(waiting) : 0;
    } else {
        // The link has one current input endpoint. It must go back to 0x81 after the read, or the
        // reply to the next command would be awaited on the trace endpoint.
        stlink.m_datalink->setInEndpointAddress(stlink.traceEndpoint);
        got = stlink.m_datalink->read(bytes.data(), int(waiting));
        stlink.m_datalink->setInEndpointAddress(0x81);
    }
    // The link may deliver fewer bytes than were waiting, so only the part that arrived is
    // decoded.
    if (got > 0)
        helpers->decodeSWOData(bytes.data(), unsigned(got));
}

void STLinkDebugInterface::stopTraceCapture()
{
    // What the probe still holds is fetched before the stop command, so the end of the trace
    // reaches the decoder.
    drainTrace();
    unsigned char reply[2] = {};
    TDeviceRequest record = STLinkRecord({0xF2, 0x41}, REQUEST_READ, reply, 2);
    SendRequestAndAnalyzeStatus(record, nullptr);
    traceRunning = false;
}

// Returns the probe's value times 1000, so 2000 becomes 2000000, or 0 if the firmware is too old
// or the command fails. The limits are one JTAG number lower than those of the size query in
// startTraceCapture.
unsigned STLinkDebugInterface::getAutoSWOSpeed(unsigned)
{
    if (mainVersion == 1 || (mainVersion == 2 && jtagVersion <= 37) || (mainVersion == 3 && jtagVersion <= 7))
        return 0;
    unsigned char reply[36] = {};
    TDeviceRequest record = STLinkRecord({0xF2, 0x57}, REQUEST_READ, reply, 36, 0);
    uint16_t status = 0;
    if (SendRequestAndAnalyzeStatus(record, &status) != ST_OK)
        return 0;
    return (reply[4] | reply[5] << 8 | reply[6] << 16 | unsigned(reply[7]) << 24) * 1000;
}

// Empties the trace buffer on the way, so regular polling is what keeps trace data flowing. The
// result is C_HALT, bit 1 of DHCSR, which the core also sets itself when a debug event such as a
// breakpoint halts it.
bool STLinkDebugInterface::poll()
{
    if (traceRunning)
        drainTrace();
    unsigned dhcsr = 0;
    readWords(DHCSR, 1, &dhcsr);
    return dhcsr & 2;
}

// Reads one word through a given access port. A port other than the selected one is initialised
// first, and the selected one is initialised again after the read, so that later accesses find it
// ready.
bool STLinkDebugInterface::readWord(bool, unsigned port, unsigned address, unsigned *value)
{
    const bool other = port != accessPort;
    if (other)
        InitAP(uint8_t(port), 0);
    if (!fail(ReadDebugReg(address, value, uint8_t(port))))
        return false;
    if (other)
        InitAP(uint8_t(accessPort), 1);
    return true;
}

// Same port handling as readWord, for a write.
bool STLinkDebugInterface::writeWord(bool, unsigned port, unsigned address, unsigned value)
{
    const bool other = port != accessPort;
    if (other)
        InitAP(uint8_t(port), 0);
    if (!fail(WriteDebugReg(address, value, uint8_t(port))))
        return false;
    if (other)
        InitAP(uint8_t(accessPort), 1);
    return true;
}

bool STLinkDebugInterface::canSetAccessPort()
{
    return stlink.m_bIsStlinkV3 || (stlink.m_bIsStlinkProbe && jtagVersion >= 28);
}

// The number is stored for the commands that follow, which carry it with them. The port is opened
// only on the first call after selectDevice; later calls change the number alone.
void STLinkDebugInterface::setAccessPort(unsigned number)
{
    accessPort = number;
    if (accessPortNeedsOpening) {
        InitAP(uint8_t(number), 1);
        accessPortNeedsOpening = false;
    }
}
