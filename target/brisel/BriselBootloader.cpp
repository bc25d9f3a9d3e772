/*
 * Drives a probe through its bootloader with 64-byte packets whose first byte is the command. The
 * caller passes the link to each command, so the object keeps only the wait function between
 * calls. An update starts on the application's link, goes through a restart and continues on a new
 * link, where the blocks are programmed and then verified. Only the information query and the
 * verify blocks wait for an answer. Failures surface as HException, and the signal reports
 * progress.
 */
#include "BriselBootloader.h"

#include "BriselFirmwareImage.h"
#include "BriselVendor.h"
#include "HException.h"
#include "UsbBriselDataLink.h"

#include <QThread>

#include <memory>
#include <vector>

namespace {

enum Command : uint8_t {
    StartProgramming = 0x80, Program = 0x81, EndProgramming = 0x82, EnterBootloader = 0x83,
    ReadInfo = 0x84, Verify = 0x85
};
// One attempt follows each one-second sleep, so the restart gets about a minute plus the time the
// attempts take.
constexpr int restartAttempts = 60;

} // namespace

BriselBootloader::BriselBootloader(QObject *parent)
    : QObject(parent), sleep([](int milliseconds) { QThread::msleep(unsigned(milliseconds)); })
{
}

// Both filters work on one enumeration, so a probe that restarts meanwhile cannot be listed twice.
USBDeviceList BriselBootloader::listDevices()
{
    const USBDeviceList all = USBDeviceList::enumerateDevices(USBDevice::Ordinary, -1, -1);
    USBDeviceList probes = all.findById(BriselVendor::usbVendorId(), applicationProduct);
    probes += all.findById(BriselVendor::usbVendorId(), bootloaderProduct);
    return probes;
}

USBDevice BriselBootloader::onlyDevice()
{
    const USBDeviceList devices = listDevices();
    if (devices.empty())
        throw HException("No devices connected");
    if (devices.size() > 1)
        throw HException("Multiple devices connected");
    return devices.front();
}

// A listed probe may still run its application, which answers the query too, so type 255 must
// confirm the bootloader. If that check throws, the link is closed on the way out.
UsbBriselDataLink *BriselBootloader::openBootloader()
{
    std::unique_ptr<UsbBriselDataLink> link(UsbBriselDataLink::create(onlyDevice()));
    if (readInfo(*link)[0] != bootloaderProduct)
        throw HException("Bootloader not running");
    return link.release();
}

void BriselBootloader::command(HDataLink &link, uint8_t code)
{
    unsigned char packet[packetSize] = {code};
    link.write(packet, packetSize);
}

void BriselBootloader::reply(HDataLink &link, unsigned char *packet)
{
    // Zeros where the answer fell short would read as a match, or as no bootloader.
    if (link.read(packet, packetSize) != packetSize)
        throw HException("read operation failed");
}

// Words arrive high byte first: 0x00 0xFF gives 255.
std::array<uint16_t, 4> BriselBootloader::readInfo(HDataLink &link)
{
    command(link, ReadInfo);
    unsigned char answer[packetSize] = {};
    reply(link, answer);
    std::array<uint16_t, 4> words;
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = uint16_t(answer[2 * i] << 8 | answer[2 * i + 1]);
    return words;
}

void BriselBootloader::readFirmwareInfo(HDataLink &link, BriselFirmwareInfo &info)
{
    const std::array<uint16_t, 4> words = readInfo(link);
    info = {words[0], words[1], words[2], words[3]};
}

// Packet bytes 3 and 4 carry the address, high byte first, byte 5 the count, and the data starts
// at byte 6. A length of 70 goes out as 32, 32 and 6; zero length sends nothing and succeeds.
bool BriselBootloader::blocks(HDataLink &link, uint8_t code, const char *task, uint16_t address,
                              uint16_t length, const unsigned char *data)
{
    emit progress(0, length, task, "Bytes");
    uint16_t remaining = length;
    int sent = 0;
    while (remaining > 0) {
        const uint16_t count = std::min<uint16_t>(remaining, blockSize);
        unsigned char packet[packetSize] = {code, 0, 0, uint8_t(address >> 8), uint8_t(address), uint8_t(count)};
        std::copy(data + sent, data + sent + count, packet + 6);
        link.write(packet, packetSize);
        if (code == Verify) {
            unsigned char answer[packetSize] = {};
            reply(link, answer);
            if (answer[0] != 0)
                return false;
        }
        address = uint16_t(address + count);
        remaining = uint16_t(remaining - count);
        sent += count;
        emit progress(sent);
    }
    return true;
}

// No reply is read for these blocks, so a failed write shows only in a later verify.
void BriselBootloader::program(HDataLink &link, uint16_t address, uint16_t length, const unsigned char *data)
{
    blocks(link, Program, "Programming", address, length, data);
}

bool BriselBootloader::verify(HDataLink &link, uint16_t address, uint16_t length, const unsigned char *data)
{
    return blocks(link, Verify, "Verifying", address, length, data);
}

// Erased flash reads as 0xFF, so the range is verified against that many 0xFF bytes.
bool BriselBootloader::blankCheck(HDataLink &link, uint16_t address, uint16_t length)
{
    const std::vector<unsigned char> erased(length, 0xFF);
    return verify(link, address, length, erased.data());
}

void BriselBootloader::startProgramming(HDataLink &link)
{
    command(link, StartProgramming);
}

void BriselBootloader::endProgramming(HDataLink &link)
{
    command(link, EndProgramming);
}

void BriselBootloader::enterBootloader(HDataLink &link)
{
    command(link, EnterBootloader);
}

// An HException counts as not ready yet, be it no probe, several probes or the application still
// answering, until the sixtieth attempt gives up.
UsbBriselDataLink *BriselBootloader::waitForBootloader()
{
    emit progress(0, restartAttempts, "Waiting for bootloader to start");
    for (int attempt = 1;; ++attempt) {
        sleep(1000);
        try {
            UsbBriselDataLink *link = openBootloader();
            emit progress(attempt);
            emit progress(restartAttempts);
            return link;
        } catch (const HException &) {
            if (attempt == restartAttempts)
                throw HException("Bootloader restore failed");
            emit progress(attempt);
        }
    }
}

void BriselBootloader::updateFirmware(BriselFirmwareImage &image, bool keepSerial)
{
    // Copied before the restart because its serial number is needed after the application is gone.
    const USBDevice probe = onlyDevice();
    // An image that cannot be right is refused before the probe leaves its application.
    const int size = image.bytes().size();
    // At most 13311 - 512 = 12799 bytes remain to be sent, which fits the 16-bit length.
    if (size > largestImage)
        throw HException("Application to large to fit in appication zone");
    if (size <= applicationStart)
        throw HException("Application image is empty");
    if (!image.hasSignature())
        throw HException("Bad firmware file");
    {
        // The inner scope closes the application's link before the wait looks for the restarted
        // probe.
        std::unique_ptr<UsbBriselDataLink> application(UsbBriselDataLink::create(probe));
        enterBootloader(*application);
    }
    // Nothing is erased until the image is complete; on any failure the link goes and the
    // bootloader keeps running, so the update can be run again.
    std::unique_ptr<UsbBriselDataLink> link(waitForBootloader());
    if (keepSerial)
        image.setSerialNumber(QString::fromStdString(probe.serial));
    // Taken after the serial number is written, since that write may move the image's buffer.
    const unsigned char *application = reinterpret_cast<const unsigned char *>(image.bytes().constData()) + applicationStart;
    const uint16_t length = uint16_t(size - applicationStart);
    startProgramming(*link);
    program(*link, applicationStart, length, application);
    if (!verify(*link, applicationStart, length, application))
        throw HException("Application download verify failed");
    // Reached only when every block matched.
    endProgramming(*link);
}
