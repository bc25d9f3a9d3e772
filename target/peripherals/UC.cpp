/*
 * Drives a CPU emulator in a child process over a byte stream. A request is a one-byte code
 * followed by little-endian operands, and methods that need an answer then wait in receive() for a
 * reply of known or counted size. Nothing in the stream marks where a reply starts, so each method
 * must read exactly what its request produces, or the next reply is misread. A broken stream
 * surfaces as HException.
 */
#include "UC.h"

#include "HException.h"
#include "InstallDirectories.h"
#include "base/link/Endian.h"

#include <QFile>

UC::UC(const QString &text, const std::vector<Region> &regions)
{
    const QString root = QTx::installDirectory();
    std::vector<std::string> words;
    for (const QString &word : {root + "/bin/uc", root + "/bin/libunicorn.so", text, regionText(regions),
                                QStringLiteral("0x10000")})
        words.push_back(QFile::encodeName(word).toStdString());
    start(words, {}, QFile::encodeName(root).constData(), true, true);
}

UC::~UC()
{
    // An exception leaving a destructor ends the program, so a failed write of the quit request is
    // swallowed here.
    try {
        send(0);
    } catch (const HException &) {
        // An emulator that has gone already needs no goodbye.
    }
    int status;
    if (poll(status) == 1)
        kill();
}

QString UC::regionText(const std::vector<Region> &regions)
{
    QStringList entries;
    for (const Region &region : regions) {
        // Masking rounds down to a 0x10000 multiple: 0 to 0x3FFFF stays 0x40000, while 0x20000000
        // to 0x20007FFF is 0x8000, masks to 0 and becomes one block.
        uint32_t size = uint32_t(region.end - region.start + 1) & ~uint32_t(0xFFFF);
        if (size == 0)
            size = 0x10000;
        entries << QStringLiteral("0x%1;0x%2").arg(region.start, 0, 16).arg(size, 0, 16);
    }
    return entries.join(QLatin1Char(';'));
}

void UC::sendBytes(const void *bytes, uint32_t count)
{
    // A zero count skips the write, so an empty writeMemory sends just its code, address and zero
    // length.
    if (count && writeInput(bytes, count) != long(count))
        throw HException("the CPU emulator does not take requests");
}

void UC::send(uint8_t code)
{
    sendBytes(&code, 1);
}

void UC::sendWord(uint32_t value)
{
    unsigned char bytes[4];
    Endian::packUINT32(bytes, 0, value, Endian::LittleEndian);
    sendBytes(bytes, 4);
}

void UC::sendLong(uint64_t value)
{
    unsigned char bytes[8];
    Endian::packUINT64(bytes, 0, value, Endian::LittleEndian);
    sendBytes(bytes, 8);
}

void UC::receive(void *buffer, uint32_t size)
{
    auto *bytes = static_cast<unsigned char *>(buffer);
    // One read may return part of a reply, so the loop continues until size bytes have arrived.
    while (size > 0) {
        const long n = readOutput(bytes, size);
        if (n <= 0)
            throw HException("the CPU emulator ended");
        bytes += n;
        size -= uint32_t(n);
    }
}

uint32_t UC::receiveWord()
{
    unsigned char bytes[4];
    receive(bytes, 4);
    return Endian::unpackUINT32(bytes, 0, Endian::LittleEndian);
}

uint64_t UC::receiveLong()
{
    // The low word arrives first; reading it in its own statement fixes the order.
    const uint64_t low = receiveWord();
    return uint64_t(receiveWord()) << 32 | low;
}

uint32_t UC::receiveCount()
{
    // Checked before callers loop, so a garbled count cannot make them wait for or store billions
    // of values.
    const uint32_t count = receiveWord();
    if (count > MaximumListed)
        throw HException("the CPU emulator sent a list of " + std::to_string(count) + " values");
    return count;
}

void UC::writeMemory(uint64_t address, const QByteArray &bytes)
{
    send(1);
    sendLong(address);
    sendWord(uint32_t(bytes.size()));
    sendBytes(bytes.constData(), uint32_t(bytes.size()));
}

QByteArray UC::readMemory(uint64_t address, uint32_t length)
{
    send(2);
    sendLong(address);
    sendWord(length);
    QByteArray bytes(int(length), '\0');
    receive(bytes.data(), length);
    return bytes;
}

void UC::writeRegister(uint32_t number, uint64_t value)
{
    send(3);
    sendWord(number);
    sendLong(value);
}

uint64_t UC::readRegister(uint32_t number)
{
    send(4);
    sendWord(number);
    return receiveLong();
}

void UC::writeCoprocessor(const uint32_t selector[5], uint64_t value)
{
    send(5);
    for (int i = 0; i < 5; ++i)
        sendWord(selector[i]);
    sendLong(value);
}

uint64_t UC::readCoprocessor(const uint32_t selector[5])
{
    send(6);
    for (int i = 0; i < 5; ++i)
        sendWord(selector[i]);
    return receiveLong();
}

void UC::reset()
{
    send(7);
}

void UC::step()
{
    send(8);
}

void UC::run()
{
    send(9);
}

void UC::addBreakpoint(uint64_t address)
{
    send(10);
    sendLong(address);
}

void UC::removeBreakpoint(uint64_t address)
{
    send(11);
    sendLong(address);
}

bool UC::stoppedAtBreakpoint()
{
    send(12);
    unsigned char byte;
    receive(&byte, 1);
    return byte == 1;
}

uint64_t UC::instructionCount()
{
    send(13);
    return receiveLong();
}

void UC::clearBreakpoints()
{
    send(14);
}

void UC::breakpoints(std::vector<uint64_t> &addresses)
{
    send(15);
    const uint32_t count = receiveCount();
    // Cleared after the count is accepted, so an excessive count leaves the caller's list as it
    // was.
    addresses.clear();
    for (uint32_t i = 0; i < count; ++i)
        addresses.push_back(receiveLong());
}

void UC::stop()
{
    send(16);
}

uint64_t UC::stepTraced(std::vector<std::pair<uint64_t, uint64_t>> &writes)
{
    send(17);
    const uint64_t pc = receiveLong();
    const uint32_t count = receiveCount();
    for (uint32_t i = 0; i < count; ++i) {
        // Read separately because the evaluation order of function arguments is unspecified, and
        // the address precedes the value in the reply.
        const uint64_t address = receiveLong();
        writes.emplace_back(address, receiveLong());
    }
    return pc;
}
