/*
 * Speaks the GDB remote protocol over a loopback TCP socket, one framed packet out and one reply
 * back. connectTo must have succeeded first; the register and memory methods then go through
 * transact, which consumes the whole reply before the next request can start. Values travel as
 * hexadecimal text and are converted here. A closed or silent link makes readByte throw
 * HException, which passes up through the method that was waiting.
 */
#include "GdbStubClient.h"

#include "HException.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

GdbStubClient::~GdbStubClient()
{
    if (socket >= 0)
        ::close(socket);
}

bool GdbStubClient::connectTo(int port)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(uint16_t(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
            // The limit holds for each recv, so a resumed program that stays silent for 30 seconds
            // makes readByte throw.
            timeval timeout{30, 0};
            setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
            // Every exchange is a small request and its reply: no waiting to fill segments.
            const int noDelay = 1;
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
            return true;
        }
        ::close(socket);
        // Keeps the destructor from closing a descriptor number that is already released.
        socket = -1;
        usleep(50000);
    }
    return false;
}

int GdbStubClient::readByte()
{
    unsigned char byte;
    if (::recv(socket, &byte, 1, 0) != 1)
        throw HException("GDB stub link closed or timed out");
    return byte;
}

void GdbStubClient::send(const QByteArray &packet)
{
    unsigned sum = 0;
    // The checksum is the byte sum modulo 256 in two digits: "g" is 0x67, so it goes out as
    // "$g#67".
    for (char c : packet)
        sum += uint8_t(c);
    const QByteArray framed = "$" + packet + "#" + QByteArray::number(sum & 0xFF, 16).rightJustified(2, '0');
    for (;;) {
        ::send(socket, framed.constData(), size_t(framed.size()), MSG_NOSIGNAL);
        const int ack = readByte();
        if (ack == '+')
            return;
    }
}

QByteArray GdbStubClient::receive()
{
    for (;;) {
        while (readByte() != '$') {
        }
        QByteArray payload;
        for (int c = readByte(); c != '#'; c = readByte())
            payload.append(char(c));
        // The two checksum digits must leave the stream, or they would stand before the next
        // acknowledgement.
        readByte();
        readByte();
        ::send(socket, "+", 1, MSG_NOSIGNAL);
        // Packets starting with 'O' carry console output from the running program; they are
        // acknowledged and passed over. "OK" shares the letter but is a real reply.
        if (!payload.startsWith('O') || payload == "OK")
            return payload;
    }
}

QByteArray GdbStubClient::transact(const QByteArray &packet)
{
    send(packet);
    return receive();
}

QByteArray GdbStubClient::resume()
{
    return transact("c");
}

static uint32_t littleEndianWord(const QByteArray &hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex.left(8));
    uint32_t value = 0;
    // The first byte is the lowest, so "78563412" gives 0x12345678; empty text gives 0.
    for (int i = bytes.size() - 1; i >= 0; --i)
        value = (value << 8) | uint8_t(bytes[i]);
    return value;
}

uint32_t GdbStubClient::reg(int number)
{
    // The core registers lead the 'g' reply, eight hexadecimal digits each.
    return littleEndianWord(transact("g").mid(number * 8, 8));
}

void GdbStubClient::setReg(int number, uint32_t value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (8 * i));
    // "G" writes the whole register set, so the current one is read first and only this register's
    // eight digits change.
    QByteArray all = transact("g");
    all.replace(number * 8, 8, bytes.toHex());
    transact("G" + all);
}

bool GdbStubClient::readMemory(uint64_t address, uint32_t count, unsigned char *buffer)
{
    const QByteArray reply = transact("m" + QByteArray::number(qulonglong(address), 16) + "," +
                                      QByteArray::number(count, 16));
    const QByteArray bytes = QByteArray::fromHex(reply);
    // An error or a short reply leaves the buffer untouched.
    if (reply.startsWith('E') || uint32_t(bytes.size()) != count)
        return false;
    std::copy(bytes.begin(), bytes.end(), buffer);
    return true;
}

void GdbStubClient::writeMemory(uint64_t address, uint32_t count, const unsigned char *data)
{
    const QByteArray hex = QByteArray(reinterpret_cast<const char *>(data), int(count)).toHex();
    if (transact("M" + QByteArray::number(qulonglong(address), 16) + "," + QByteArray::number(count, 16) + ":" +
                 hex) != "OK")
        throw HException("target memory write failed");
}
