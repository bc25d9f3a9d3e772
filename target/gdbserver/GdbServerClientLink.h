#pragma once
// The framing of the GDB remote serial protocol over a byte link: packets with their checksums
// and acknowledgements, replies with console output, and monitor commands.
#include <QByteArray>
#include <memory>

class HDataLink;

class GdbServerClientLink
{
public:
    // Takes the link, which is open.
    explicit GdbServerClientLink(HDataLink *link);
    ~GdbServerClientLink();
    GdbServerClientLink(const GdbServerClientLink &) = delete;
    GdbServerClientLink &operator=(const GdbServerClientLink &) = delete;

    // Sends "$text#checksum" and waits for the server's acknowledgement, resending on "-";
    // a timeout below 0 keeps the link's own.
    void writePacket(const QByteArray &text, int timeout = -1);
    // The next reply packet's text; console output packets ("O...") are collected on the way.
    // A checksum that does not match is an error unless checksum errors are ignored.
    QByteArray receiveReply(int count = 1);
    // Runs a command of the server's own ("monitor reset"); its console output, or the
    // failure as an HException.
    QByteArray monitorCommand(const QByteArray &command);
    // A packet and its reply.
    QByteArray exchange(const QByteArray &text);

    void setIgnoreChecksumErrors(bool on) { ignoreChecksumErrors = on; }
    // Console output collected by the last receiveReply.
    const QByteArray &consoleOutput() const { return console; }

    static QByteArray encodeHex(const QByteArray &bytes);
    static QByteArray decodeHex(const QByteArray &text);

private:
    unsigned char readByte();
    QByteArray readPacket();

    std::unique_ptr<HDataLink> link;
    bool ignoreChecksumErrors = false;
    QByteArray console;
};
