#pragma once
// The bootloader protocol of the maker's probe and the firmware update over it: 64-byte
// packets on the probe's USB link, programming and verifying the application zone in blocks of
// 32 bytes. The information query is answered by the application firmware too.
#include "USBDeviceList.h"

#include <QObject>

#include <array>
#include <functional>

class BriselFirmwareImage;
class HDataLink;
class UsbBriselDataLink;

// What the information query answers: 255 in type while the bootloader runs, 2 for the ARM
// firmware.
struct BriselFirmwareInfo {
    uint16_t type = 0;
    uint16_t major = 0;
    uint16_t minor = 0;
    uint16_t capabilities = 0;
};

class BriselBootloader : public QObject
{
    Q_OBJECT

public:
    enum : uint16_t { applicationProduct = 2, bootloaderProduct = 255 };
    enum : int { applicationStart = 512, largestImage = 13311, blockSize = 32, packetSize = 64 };
    // Sleeps between the attempts to reach a restarting bootloader; tests hand in their own.
    using Wait = std::function<void(int milliseconds)>;

    explicit BriselBootloader(QObject *parent = nullptr);

    // The maker's probes running their application (product id 2), then those running the
    // bootloader (255).
    USBDeviceList listDevices();
    // The link to the one listed probe, whose bootloader must be running; the caller owns it.
    UsbBriselDataLink *openBootloader();

    std::array<uint16_t, 4> readInfo(HDataLink &link);
    void readFirmwareInfo(HDataLink &link, BriselFirmwareInfo &info);
    void program(HDataLink &link, uint16_t address, uint16_t length, const unsigned char *data);
    // False at the first block the probe reports different; no further blocks are sent.
    bool verify(HDataLink &link, uint16_t address, uint16_t length, const unsigned char *data);
    bool blankCheck(HDataLink &link, uint16_t address, uint16_t length);
    void startProgramming(HDataLink &link);
    void endProgramming(HDataLink &link);
    void enterBootloader(HDataLink &link);

    // Restarts the one listed probe into its bootloader and programs and verifies the image;
    // keepSerial writes the probe's serial number into the image first.
    void updateFirmware(BriselFirmwareImage &image, bool keepSerial);

    void setWait(const Wait &wait) { sleep = wait; }

signals:
    // steps and the texts name a stage when it begins; later steps carry -1 and nulls.
    void progress(int step, int steps = -1, const char *task = nullptr, const char *units = nullptr);

private:
    void command(HDataLink &link, uint8_t code);
    // One whole reply packet; a shorter one is a failure of the link.
    void reply(HDataLink &link, unsigned char *packet);
    // Sends blocks of the range with the command; with replies, stops at the first non-zero one.
    bool blocks(HDataLink &link, uint8_t code, const char *task, uint16_t address, uint16_t length,
                const unsigned char *data);
    USBDevice onlyDevice();
    UsbBriselDataLink *waitForBootloader();

    Wait sleep;
};
