#include "GdbServerClientLink.h"

#include "base/core/HException.h"
#include "base/link/HDataLink.h"

#include <cctype>

namespace {

// Resends of one packet before the server counts as not answering.
constexpr int MaxResends = 3;
// A reply longer than this is refused instead of collected.
constexpr int MaxPacket = 1 << 20;

unsigned char checksum(const QByteArray &text)
{
    unsigned sum = 0;
    for (char c : text)
        sum += uint8_t(c);
    return uint8_t(sum);
}

bool isConsoleOutput(const QByteArray &reply)
{
    if (reply.size() < 3 || reply[0] != 'O' || reply.size() % 2 == 0)
        return false;
    for (int i = 1; i < reply.size(); ++i)
        if (!isxdigit(uint8_t(reply[i])))
            return false;
    return true;
}

} // namespace

GdbServerClientLink::GdbServerClientLink(HDataLink *link) : link(link) {}

GdbServerClientLink::~GdbServerClientLink() = default;

unsigned char GdbServerClientLink::readByte()
{
    unsigned char byte = 0;
    if (link->read(&byte, 1) != 1)
        throw HException("GDB server did not answer");
    return byte;
}

void GdbServerClientLink::writePacket(const QByteArray &text, int timeout)
{
    if (timeout >= 0)
        link->setTimeout(unsigned(timeout));
    const QByteArray packet = "$" + text + "#" + QByteArray::number(checksum(text), 16).rightJustified(2, '0');
    for (int attempt = 0; attempt <= MaxResends; ++attempt) {
        if (link->write(reinterpret_cast<const unsigned char *>(packet.constData()), packet.size()) != packet.size())
            throw HException("GDB server write failed");
        unsigned char answer;
        do
            answer = readByte();
        while (answer != '+' && answer != '-');
        if (answer == '+')
            return;
    }
    throw HException("GDB server refused packet " + text.left(64).toStdString());
}

QByteArray GdbServerClientLink::readPacket()
{
    for (int attempt = 0; attempt <= MaxResends; ++attempt) {
        while (readByte() != '$') {
        }
        QByteArray text;
        for (unsigned char c = readByte(); c != '#'; c = readByte()) {
            if (text.size() >= MaxPacket)
                throw HException("GDB server reply too long");
            text.append(char(c));
        }
        const char digits[2] = {char(readByte()), char(readByte())};
        bool ok = false;
        const unsigned sent = QByteArray(digits, 2).toUInt(&ok, 16);
        const bool matches = ok && sent == checksum(text);
        const unsigned char answer = matches || ignoreChecksumErrors ? '+' : '-';
        link->write(&answer, 1);
        if (answer == '+')
            return text;
    }
    throw HException("GDB server reply checksum error");
}

QByteArray GdbServerClientLink::receiveReply(int count)
{
    console.clear();
    QByteArray reply;
    for (int i = 0; i < count; ++i) {
        reply = readPacket();
        // "O" followed by hex digits is console output; the reply proper follows it.
        while (isConsoleOutput(reply)) {
            console += decodeHex(reply.mid(1));
            reply = readPacket();
        }
    }
    return reply;
}

QByteArray GdbServerClientLink::monitorCommand(const QByteArray &command)
{
    writePacket("qRcmd," + encodeHex(command));
    const QByteArray reply = receiveReply(1);
    if (reply.startsWith('E') || reply.isEmpty())
        throw HException("GDB server monitor command " + command.toStdString() + " failed" +
                         (reply.isEmpty() ? std::string(": not supported") : ": " + reply.toStdString()));
    return reply == "OK" ? console : console + decodeHex(reply);
}

QByteArray GdbServerClientLink::exchange(const QByteArray &text)
{
    writePacket(text);
    return receiveReply(1);
}

QByteArray GdbServerClientLink::encodeHex(const QByteArray &bytes)
{
    return bytes.toHex();
}

QByteArray GdbServerClientLink::decodeHex(const QByteArray &text)
{
    return QByteArray::fromHex(text);
}
