/*
 * Speaks the client side of the GDB remote serial protocol over a socket. The constructor
 * negotiates features and packet size, then reads the memory map and register description; later
 * calls build a command, pass it to request and judge the text left in the reply buffer. Received
 * bytes go from the input buffer through readPayload, which checks and expands them, to
 * receiveReply, which filters out stops and console text before handing on an ordinary reply. Run
 * control shares the halted, stopSeen and interruptSent flags with that filter. A transport
 * failure marks the link dead, and later requests throw.
 */
#include "GdbServerClientLink.h"

#include "GdbProtocolText.h"
#include "GdbServerClientLinkHelper.h"

#include "base/core/HException.h"
#include "base/core/SystemServices.h"
#include "base/link/DescriptorWait.h"
#include "base/xml/DomLoading.h"

#include <QHash>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <base/xml/BoundedDomContent.h>
#include <sys/socket.h>
#include <utility>

namespace {

// Resends of one packet the server keeps refusing before the link gives up.
constexpr int MaxResends = 16;
// The signal of the stop an interrupt brings.
constexpr int InterruptSignal = 2;
// Target descriptions include each other; deeper nesting is taken for a cycle.
constexpr int MaxIncludeDepth = 8;
// Includes expanded in one description; a real one has a handful.
constexpr int MaxIncludes = 64;
// A qXfer object larger than this is not a description any server sends.
constexpr int MaxXferText = 16 << 20;
constexpr int HandshakeBuffer = 1024;
// Bytes of one piece of console output handed to the owner.
constexpr int MaxConsoleText = 1023;

const char hexDigits[] = "0123456789abcdef";

// The sum of the bytes modulo 256, as a packet's trailer carries it: "OK" is 0x4F + 0x4B = 0x9A,
// sent as "9a". Unsigned wrap-around does no harm because 2^32 is a multiple of 256, and for the
// same reason readPayload may add up the checksums of separate pieces.
unsigned char checksum(const char *data, int length)
{
    // Eight bytes a step in four independent sums: every byte of a memory transfer passes here.
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    unsigned sums[4] = {};
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        sums[0] += unsigned(bytes[i]) + bytes[i + 4];
        sums[1] += unsigned(bytes[i + 1]) + bytes[i + 5];
        sums[2] += unsigned(bytes[i + 2]) + bytes[i + 6];
        sums[3] += unsigned(bytes[i + 3]) + bytes[i + 7];
    }
    unsigned sum = sums[0] + sums[1] + sums[2] + sums[3];
    for (; i < length; ++i)
        sum += bytes[i];
    return (unsigned char)sum;
}

bool isLowerHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Tables of a byte's two digits and of the byte two characters stand for (-1 for none): a memory
// transfer converts every byte of a download and of its verify.
struct HexTables {
    HexTables()
    {
        for (int c = 0; c < 256; ++c) {
            pairs[c][0] = hexDigits[c >> 4];
            pairs[c][1] = hexDigits[c & 15];
        }
        for (int high = 0; high < 256; ++high) {
            const int h = gdbHexDigit(char(high));
            for (int low = 0; low < 256; ++low) {
                const int l = gdbHexDigit(char(low));
                // The index is the first character in the high byte and the second in the low one:
                // "4f" is entry 0x3466 and holds 0x4F. One bad character makes the whole pair -1,
                // so a decoder needs a single lookup and a single test per byte.
                values[high << 8 | low] = int16_t(h < 0 || l < 0 ? -1 : h << 4 | l);
            }
        }
    }
    char pairs[256][2];
    int16_t values[65536];
};

const HexTables &hexTables()
{
    // Built at the first use and kept for the life of the program; the language makes this
    // initialization happen once even when threads race to it.
    static const HexTables tables;
    return tables;
}

void appendHex(QByteArray &out, const unsigned char *bytes, int count)
{
    const int at = out.size();
    // The buffer grows once for the whole run and the digits are then written straight into it,
    // two per byte, after whatever text it already held.
    out.resize(at + 2 * count);
    char *p = out.data() + at;
    const HexTables &tables = hexTables();
    for (int i = 0; i < count; ++i, p += 2)
        memcpy(p, tables.pairs[bytes[i]], 2);
}

// Exactly count bytes from the digits of text, or false.
bool decodeExactly(const char *text, int digits, unsigned char *bytes, int count)
{
    // Digits must match the wanted size exactly, so a short or long reply is refused before
    // anything is stored. A bad pair further on still fails the call, but the bytes before it have
    // been written by then. Null bytes means check the digits only.
    if (digits != 2 * count)
        return false;
    const int16_t *values = hexTables().values;
    const auto *digit = reinterpret_cast<const unsigned char *>(text);
    for (int i = 0; i < count; ++i, digit += 2) {
        const int value = values[digit[0] << 8 | digit[1]];
        if (value < 0)
            return false;
        if (bytes)
            bytes[i] = (unsigned char)value;
    }
    return true;
}

// Reads an attribute such as "0x20000000" or "20000000", both as hexadecimal. Text that is empty,
// malformed or wider than 32 bits gives 0, so a region whose length cannot be read covers no
// address.
unsigned hexNumber(const QString &text)
{
    bool ok = false;
    const unsigned value = text.trimmed().toUInt(&ok, 16);
    return ok ? value : 0;
}

} // namespace

GdbServerClientLink::GdbServerClientLink(GdbServerClientLinkHelper *callback, int defaultRegisterBits, int port,
                                         const char *host, unsigned connectTimeout, unsigned sendTimeout,
                                         unsigned receiveTimeout, bool ignoreChecksumErrors, int registerAccess,
                                         const QString &logFileName, const QString &targetDescriptionFile)
    : HClientSocketLink(port, host, connectTimeout), callback(callback),
      serverName("the GDB server at " + std::string(host ? host : "") + ":" + std::to_string(port)),
      registerList(std::make_unique<GdbServerRegisters>(registerAccess)), ignoreChecksumErrors(ignoreChecksumErrors),
      targetDescriptionFile(targetDescriptionFile)
{
    setSendTimeout(sendTimeout);
    setReceiveTimeout(receiveTimeout);
    if (!logFileName.isEmpty()) {
        // The log is opened before the handshake so that its packets are recorded too; an existing
        // file is overwritten.
        log.setFileName(logFileName);
        if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            throw HException("cannot write the GDB server log " + logFileName.toStdString());
    }
    // A server that never completes a packet, or answers everything with packets of its own, must not
    // hold the connection open past the read time-out.
    if (receiveTimeout != 0)
        handshakeDeadline = QTx::monotonicTimeMilliseconds() + uint64_t(receiveTimeout) * 1000;
    // An exception from here leaves the constructor, so the destructor body does not run for a
    // link whose handshake failed.
    handshake(defaultRegisterBits);
    handshakeDeadline = 0;
}

GdbServerClientLink::~GdbServerClientLink()
{
    // A core left running is halted before the connection goes. The failure is swallowed because
    // an exception must not escape a destructor.
    if (!halted && alive) {
        try {
            interrupt(true);
        } catch (const HException &) {
        }
    }
}

void GdbServerClientLink::handshake(int defaultRegisterBits)
{
    // The server's packet size is not known yet and the reply buffer is sized by it, so the first
    // exchanges use this buffer instead.
    QByteArray small(HandshakeBuffer, '\0');
    writePacket("qSupported:vContSupported+");
    parseFeatures(QByteArray(small.constData(), receivePacket(small.data(), small.size())));
    // An unreadable PacketSize has become 0 and fails here. The chunk arithmetic below relies on
    // this floor: at 128 a memory read carries 60 bytes and a memory write 50, while much smaller
    // sizes would give zero or negative chunks.
    if (packetBytes < 128)
        throw HException("invalid packet size");
    if (packetBytes == 0x3fff)
        kind = 2;
    replyBuffer.fill('\0', int(packetBytes));
    commandBuffer.reserve(int(packetBytes));
    // The four extra bytes are the frame around a payload: '$', '#' and two checksum digits.
    frameBuffer.reserve(int(packetBytes) + 4);
    setNoDelay(true);

    // An empty reply is how a server says it does not know a packet. One that answers this packet
    // with anything else could not be trusted to report other unsupported commands.
    writePacket("vMustReplyEmpty");
    if (receivePacket(small.data(), small.size()) != 0)
        throw HException("unexpected reply");
    writePacket("QStartNoAckMode");
    const int length = receivePacket(small.data(), small.size());
    // The mode changes only after the "OK" has been received, because that reply is itself still
    // acknowledged. Any other answer leaves acknowledgements on.
    ackMode = !(length == 2 && qstrcmp(small.constData(), "OK") == 0);
    writePacket("!");
    receivePacket(small.data(), small.size());
    readMemoryMap();
    if (threadsSupported)
        request(multiprocessSupported ? "Hgp0.0" : "Hgp0");
    readRegisterDescription(defaultRegisterBits);
}

void GdbServerClientLink::parseFeatures(const QByteArray &features)
{
    for (const QByteArray &part : features.split(';')) {
        if (part == "qXfer:memory-map:read+")
            memoryMapSupported = true;
        else if (part == "qXfer:features:read+")
            featuresSupported = true;
        else if (part == "qXfer:threads:read+")
            threadsSupported = true;
        else if (part == "vContSupported+")
            vContSupported = true;
        else if (part == "multiprocess+")
            multiprocessSupported = true;
        else if (part.startsWith("PacketSize=")) {
            bool ok = false;
            // The size is hexadecimal: "PacketSize=4000" means 16384 bytes.
            packetBytes = part.mid(11).toUInt(&ok, 16);
            if (!ok)
                packetBytes = 0;
        }
    }
}

// Framing.

void GdbServerClientLink::lose(const HException &failure)
{
    // The flag is cleared before the throw, so once a caller has caught the failure, requireAlive
    // refuses further requests and writePacket sends nothing. Callers that return a value rely on
    // this method not returning.
    alive = false;
    throw HException(failure.message);
}

void GdbServerClientLink::requireAlive()
{
    if (!alive)
        throw HException("the connection to the GDB server was lost");
}

void GdbServerClientLink::writePacket(const char *data, int length)
{
    // On a dead link the packet is dropped without a word; callers that must know call
    // requireAlive first.
    if (!alive)
        return;
    // A negative length means that data is a NUL-terminated string to be measured here.
    if (length < 0)
        length = int(qstrlen(data));
    try {
        if (ackMode)
            sendPacket(data, length);
        else
            sendPacketNoAck(data, length);
    } catch (const HException &failure) {
        lose(failure);
    }
}

void GdbServerClientLink::sendPacket(const char *data, int length)
{
    // The framed packet stays in frameBuffer for the resends below. Nothing overwrites it while
    // the answer is awaited, since request sets no resendCommand in acknowledgement mode and
    // receiveReply therefore sends no command of its own.
    sendPacketNoAck(data, length);
    for (int resends = 0;; ++resends) {
        const unsigned char answer = readByte();
        if (answer == '+')
            return;
        if (answer != '-' && answer != '$')
            throw HException("unexpected result");
        if (answer == '$') {
            // A packet of the server's own in place of the acknowledgement: the stop reply of a
            // server that halts the core on any byte arriving while it runs (and drops the packet
            // that brought it). It is taken as any stop reply is, and the packet sent again; a
            // stop that was asked for or the program's own came before the packet, which arrived.
            --inputStart;
            receiveReply(false);
        }
        // The first sending is not counted: sixteen resends are allowed, and the seventeenth
        // answer other than '+' ends the link.
        if (resends == MaxResends)
            throw HException("the GDB server keeps refusing a packet");
        if (answer == '-' || stopDroppedPacket)
            write(reinterpret_cast<const unsigned char *>(frameBuffer.constData()), frameBuffer.size());
    }
}

void GdbServerClientLink::sendPacketNoAck(const char *data, int length)
{
    const unsigned char sum = checksum(data, length);
    frameBuffer.resize(0);
    // The payload "OK" becomes "$OK#9a". Nothing is escaped here, so a caller with binary data
    // must have done that already, as flashWrite does.
    frameBuffer.append('$').append(data, length).append('#').append(hexDigits[sum >> 4]).append(hexDigits[sum & 15]);
    if (log.isOpen())
        logLine("write: $" + gdbLogText(data, length) + "#" + frameBuffer.right(2) + "\n");
    write(reinterpret_cast<const unsigned char *>(frameBuffer.constData()), frameBuffer.size());
}

unsigned char GdbServerClientLink::readByte()
{
    // fillInput returns only with at least one byte buffered, which is what makes the unchecked
    // index below valid.
    fillInput();
    return input[inputStart++];
}

void GdbServerClientLink::fillInput()
{
    // Only an empty buffer is refilled, so unread bytes are not overwritten. The deadline is
    // tested before every receive while the handshake lasts, which bounds the handshake as a whole
    // and not merely each wait; the wait is capped at the largest int.
    while (inputStart == inputEnd) {
        if (handshakeDeadline) {
            const uint64_t now = QTx::monotonicTimeMilliseconds();
            if (now >= handshakeDeadline ||
                waitForDescriptor(socket, POLLIN, int(std::min<uint64_t>(handshakeDeadline - now, 0x7FFFFFFF))) == 0)
                throw HException(serverName + " did not complete the connection handshake in time");
        }
        const ssize_t received = recv(socket, input, sizeof input, 0);
        if (received > 0) {
            inputStart = 0;
            inputEnd = int(received);
        } else if (received == 0 || errno != EINTR) {
            receiveFailed(received);
        }
    }
}

bool GdbServerClientLink::bytesAvailable()
{
    // Bytes already in the input buffer count as well: one receive can bring several packets, and
    // the socket would then look quiet while a stop is waiting here.
    if (inputStart != inputEnd || HClientSocketLink::bytesAvailable())
        return true;
    // A server that went away leaves the socket readable with nothing to read: only a peek tells
    // that from a quiet one, and the poll for a stop must see it or a run would wait for ever.
    if (waitForDescriptor(socket, POLLIN, 0) != 1)
        return false;
    // Peeking leaves the byte in the socket for fillInput, and MSG_DONTWAIT keeps the test from
    // blocking.
    char byte;
    const ssize_t peeked = recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (peeked > 0 || (peeked < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)))
        return peeked > 0;
    try {
        receiveFailed(peeked);
    } catch (const HException &failure) {
        lose(failure);
    }
}

bool GdbServerClientLink::checkAlive()
{
    // A running core's stop poll reads the socket itself and reports a failure with its reason.
    if (alive && halted) {
        try {
            bytesAvailable();
        } catch (const HException &) {
            // bytesAvailable has marked the link dead.
        }
    }
    return alive;
}

int GdbServerClientLink::receivePacket(char *buffer, int size)
{
    // Zero is returned for a dead link as well as for an empty packet, which is why receiveReply
    // checks the link around this call.
    if (!alive || size < 1)
        return 0;
    try {
        return ackMode ? readPacket(buffer, size) : readPacketNoAck(buffer, size);
    } catch (const HException &failure) {
        lose(failure);
    }
}

int GdbServerClientLink::readPacket(char *buffer, int size)
{
    for (;;) {
        unsigned char start = readByte();
        // One acknowledgement left over from a send.
        if (start == '+')
            start = readByte();
        const int length = readPayload(start, buffer, size);
        // A negative length is a notification, which the protocol does not acknowledge; reading
        // goes on with the next packet.
        if (length < 0)
            continue;
        write(reinterpret_cast<const unsigned char *>("+"), 1);
        return length;
    }
}

int GdbServerClientLink::readPacketNoAck(char *buffer, int size)
{
    for (;;) {
        unsigned char start = readByte();
        while (start == '-')
            start = readByte();
        const int length = readPayload(start, buffer, size);
        if (length >= 0)
            return length;
    }
}

int GdbServerClientLink::readPayload(unsigned char start, char *buffer, int size)
{
    if (start != '$' && start != '%')
        throw HException("$ or % expected");
    // What does not fit is dropped, but the checksum covers every byte that came.
    payload.reserve(size);
    payload.resize(0);
    unsigned sum = 0;
    // Whole runs of received bytes at a time: a memory read's reply fills most of a packet.
    for (bool ended = false; !ended;) {
        fillInput();
        const unsigned char *from = input + inputStart;
        const void *mark = memchr(from, '#', size_t(inputEnd - inputStart));
        ended = mark != nullptr;
        const int count = ended ? int(static_cast<const unsigned char *>(mark) - from) : inputEnd - inputStart;
        sum += checksum(reinterpret_cast<const char *>(from), count);
        // One byte is kept back for the terminating NUL. With a size of 1024 and 1000 bytes
        // stored, a run of 50 adds 23, and once the buffer is full the clamp gives 0; the sum
        // above still covers all 50.
        payload.append(reinterpret_cast<const char *>(from), std::clamp(size - 1 - payload.size(), 0, count));
        inputStart += count + (ended ? 1 : 0);
    }
    sum &= 0xFF;
    // The braces matter: an initializer list is evaluated left to right, so the high digit is read
    // first.
    const char sent[2] = {char(readByte()), char(readByte())};
    if (log.isOpen())
        logLine(QString("read: ") + char(start) + gdbLogText(payload.constData(), int(qstrlen(payload.constData()))) +
                "#" + QString::fromLatin1(sent, 2) + "\n");
    if (gdbHexDigit(sent[0]) != int(sum >> 4) || gdbHexDigit(sent[1]) != int(sum & 15)) {
        if (log.isOpen())
            logLine(QString::asprintf("checksum error: expected %02x but received %c%c (%02X %02X)\n", sum, sent[0],
                                      sent[1], (unsigned char)sent[0], (unsigned char)sent[1]));
        if (!ignoreChecksumErrors)
            throw HException("checksum error");
    }
    // A notification is read to its end and checked like a packet, so the stream stays in step,
    // and only then dropped.
    if (start == '%')
        return -1;
    // Expansion comes after the checksum, which covers the bytes as sent. Payloads without '*'
    // skip it.
    const QByteArray expanded =
        memchr(payload.constData(), '*', size_t(payload.size())) ? gdbExpandRunLength(payload.constData(), payload.size())
                                                                 : payload;
    // The expanded text can be longer than what was received, so it is cut once more to the
    // caller's buffer.
    const int stored = std::min(expanded.size(), size - 1);
    memcpy(buffer, expanded.constData(), size_t(stored));
    buffer[stored] = '\0';
    return stored;
}

// Reads packets and acts on those that are not answers to a command: stops, exits and console
// output. With wait it goes on until an ordinary reply arrives; without, it returns after one
// packet, and 0 then means either a handled packet or an empty reply. Callers waiting for a stop
// therefore look at stopSeen and not at the result.
int GdbServerClientLink::receiveReply(bool wait)
{
    for (;;) {
        requireAlive();
        const int length = receivePacket(replyBuffer.data(), replyBuffer.size());
        requireAlive();
        replySize = length;
        const char *p = replyBuffer.constData();
        const char first = length > 0 ? p[0] : '\0';
        bool consumed = false;
        // "T05watch:20000010;" gives signal 5 and leaves "watch:20000010;" from the fourth
        // character for readWatchpointField. The digit test keeps other replies that start with
        // the same letter from passing as stops.
        if ((first == 'S' || first == 'T') && length >= 3 && isLowerHex(p[1]) && isLowerHex(p[2])) {
            lastStopSignal = gdbHexDigit(p[1]) << 4 | gdbHexDigit(p[2]);
            // Signal 2 without an interrupt of ours means that the packet just sent halted the
            // core.
            stopDroppedPacket = !interruptSent && lastStopSignal == InterruptSignal;
            // Such a halt during a memory access is a side effect and not the program's stop. It
            // is kept out of stopSeen, so pollStopped does not report it, and accessWhileRunning
            // sets the core going again.
            if (runningAccess && stopDroppedPacket) {
                accessHalted = true;
                if (!resendCommand.isEmpty()) {
                    // The command is taken out before it is sent again, so a second stop cannot
                    // send it twice.
                    const QByteArray again = std::exchange(resendCommand, QByteArray());
                    writePacket(again.constData(), again.size());
                }
            } else {
                stopSeen = true;
                watchpointStop = first == 'T' && readWatchpointField(QByteArray::fromRawData(p + 3, length - 3));
            }
            consumed = true;
        } else if ((first == 'W' || first == 'X' || first == 'w') && length >= 3 && isLowerHex(p[1]) &&
                   isLowerHex(p[2])) {
            consumed = true;
        } else if ((first == 'N' || first == 'O') && length == 1) {
            // "OK" does not get this far into the console branch: its second character is no
            // hexadecimal digit, so it stays an ordinary reply.
            consumed = true;
        } else if (first == 'O' && isLowerHex(p[1])) {
            const QByteArray text = consoleText(p + 1, length - 1);
            if (callback)
                callback->output(text.constData());
            consumed = true;
        } else if (first == 'F') {
            consumed = true;
        }
        // Replies nobody claimed belong to the command that was sent, errors and empty ones
        // included.
        if (!consumed)
            return length;
        if (!wait)
            return 0;
    }
}

bool GdbServerClientLink::readWatchpointField(const QByteArray &fields)
{
    // "watch", "rwatch" or "awatch" with the data address that was accessed.
    for (const QByteArray &field : fields.split(';')) {
        const int colon = field.indexOf(':');
        const QByteArray name = field.left(colon);
        if (colon < 0 || (name != "watch" && name != "rwatch" && name != "awatch"))
            continue;
        // The address is hexadecimal without a prefix: "watch:20000010" gives 0x20000010. The
        // first matching field decides.
        watchedAddress = field.mid(colon + 1).toULongLong(nullptr, 16);
        return true;
    }
    return false;
}

QByteArray GdbServerClientLink::consoleText(const char *digits, int count) const
{
    // A lone last digit is the high half of its byte.
    QByteArray text(std::min((count + 1) / 2, MaxConsoleText), '\0');
    for (int i = 0; i < text.size(); ++i) {
        const int high = gdbHexDigit(digits[2 * i]);
        const int low = 2 * i + 1 < count ? gdbHexDigit(digits[2 * i + 1]) : 0;
        if (high < 0 || low < 0)
            throw HException(serverName + " sent console output that is not hexadecimal");
        text[i] = char(high << 4 | low);
    }
    return text;
}

bool GdbServerClientLink::replyIsError() const
{
    const char *p = reply();
    // Either "E01" in exactly three characters or "E." with a message. The length test keeps
    // longer data that happens to start with E from being taken for an error; the NUL after a
    // short reply makes looking at the second character valid.
    return p[0] == 'E' && ((replySize == 3 && gdbHexDigit(p[1]) >= 0 && gdbHexDigit(p[2]) >= 0) || p[1] == '.');
}

// Sends one command and waits for its reply, which stays in the reply buffer until the next packet
// is received. The result is its length, 0 for an empty reply.
int GdbServerClientLink::request(const QByteArray &command)
{
    requireAlive();
    writePacket(command.constData(), command.size());
    // With acknowledgements the stop comes in place of the '+' and the framing sends again.
    if (runningAccess && !ackMode && !accessHalted)
        resendCommand = command;
    const int length = receiveReply(true);
    // Once the reply is in, the command has been carried out, and a later stop must not send it
    // again.
    resendCommand.clear();
    return length;
}

// Runs a memory access whatever the core is doing. Halted, it is a plain call; running, it is
// refused unless allowed, and otherwise runningAccess tells receiveReply to treat a halt caused by
// the access as temporary. A breakpoint hit meanwhile still sets stopSeen and waits for
// pollStopped.
template <class Access> bool GdbServerClientLink::accessWhileRunning(Access access)
{
    if (halted)
        return access();
    if (!allowMemoryAccessWhileRunning)
        return false;
    runningAccess = true;
    accessHalted = false;
    bool done = false;
    try {
        done = access();
    } catch (...) {
        runningAccess = false;
        throw;
    }
    runningAccess = false;
    // The core is continued even when the access failed, since its halt was only a side effect. A
    // server that reads memory without halting the core leaves accessHalted false, and no continue
    // is sent.
    if (accessHalted) {
        accessHalted = false;
        writePacket(vContSupported ? "vCont;c:0" : "c");
    }
    return done;
}

// Memory and registers.

int GdbServerClientLink::readChunkSize(unsigned packetSize)
{
    // Each byte comes back as two digits: 128 gives 60 bytes, so 120 digits with 8 characters to
    // spare.
    return int(packetSize / 2 - 4);
}

int GdbServerClientLink::writeChunkSize(unsigned packetSize)
{
    // The usual 64-byte reserve leaves nothing at the smallest packet sizes; the longest "M"
    // prefix and the NUL take 28 bytes.
    const int usual = int(packetSize / 2) - 64;
    return usual > 0 ? usual : int(packetSize - 28) / 2;
}

bool GdbServerClientLink::readMemory(unsigned long address, int length, unsigned char *bytes)
{
    return accessWhileRunning([&] { return readMemoryChunks(address, length, bytes); });
}

bool GdbServerClientLink::readMemoryChunks(unsigned long address, int length, unsigned char *bytes)
{
    // A length of 0 or less succeeds without asking the server. When a later chunk fails, the
    // bytes of the earlier ones are already in the caller's buffer.
    while (length > 0) {
        const int chunk = std::min(length, readChunkSize(packetBytes));
        const int reply = request(QByteArray("m") + QByteArray::number(qulonglong(address), 16) + "," +
                                  QByteArray::number(chunk, 16));
        // A short reply is what the server could read; an empty, odd or over-long one is no data.
        if (replyIsError() || reply == 0 || reply % 2 != 0 || reply > 2 * chunk ||
            !decodeExactly(this->reply(), reply, bytes, reply / 2))
            return false;
        // The next request starts where this reply ended, not where the chunk would have. The
        // checks above guarantee at least one byte, so the loop makes progress.
        const int got = reply / 2;
        address += unsigned(got);
        if (bytes)
            bytes += got;
        length -= got;
    }
    return true;
}

bool GdbServerClientLink::writeMemory(unsigned long address, int length, const unsigned char *bytes)
{
    return accessWhileRunning([&] { return writeMemoryChunks(address, length, bytes); });
}

bool GdbServerClientLink::writeMemoryChunks(unsigned long address, int length, const unsigned char *bytes)
{
    const int chunkSize = writeChunkSize(packetBytes);
    while (length > 0) {
        const int chunk = std::min(length, chunkSize);
        // Emptying by resize keeps the capacity reserved in the handshake, so a long download does
        // not allocate the buffer anew for each chunk.
        commandBuffer.resize(0);
        commandBuffer.append('M').append(QByteArray::number(qulonglong(address), 16)).append(',');
        commandBuffer.append(QByteArray::number(chunk, 16)).append(':');
        appendHex(commandBuffer, bytes, chunk);
        request(commandBuffer);
        // Chunks accepted before a refusal stay written; false does not mean that memory is
        // unchanged.
        if (!replyIs("OK"))
            return false;
        address += unsigned(chunk);
        bytes += chunk;
        length -= chunk;
    }
    return true;
}

bool GdbServerClientLink::readRegister(int regnum, unsigned char *bytes, int length)
{
    request("p" + QByteArray::number(regnum, 16));
    // Anything but the register's own digits ("E01", "xxxxxxxx" for unavailable) is no value.
    return !replyIsError() && decodeExactly(reply(), replySize, bytes, length);
}

bool GdbServerClientLink::writeRegister(int regnum, const unsigned char *bytes, unsigned length)
{
    commandBuffer.resize(0);
    commandBuffer.append('P').append(QByteArray::number(regnum, 16)).append('=');
    appendHex(commandBuffer, bytes, int(length));
    request(commandBuffer);
    return replyIs("OK");
}

int GdbServerClientLink::readRegisters(unsigned char *bytes, int length)
{
    // An error reply gives 0, while text that is not hexadecimal throws.
    request("g");
    if (replyIsError())
        return 0;
    const int decoded = hexToBytes(bytes, reply(), std::max(length, 0));
    if (decoded < 0)
        throw HException(serverName + " sent register values that are not hexadecimal");
    return decoded;
}

int GdbServerClientLink::writeRegisters(const unsigned char *bytes, unsigned length)
{
    // Room is left for the 'G' and the NUL: at 128 bytes, 63 register bytes make 126 digits and a
    // command of 127 characters. Bytes that do not fit are not sent.
    const unsigned fits = std::min(length, (packetBytes - 2) / 2);
    commandBuffer.resize(0);
    commandBuffer.append('G');
    appendHex(commandBuffer, bytes, int(fits));
    const int reply = request(commandBuffer);
    return replyIs("OK") ? reply : 0;
}

// Run control.

void GdbServerClientLink::resume()
{
    if (!halted)
        return;
    requireAlive();
    // Nothing is read here: the reply to a continue is the next stop, which pollStopped collects.
    // The state changes after the write, so a failed send leaves the core marked as halted.
    writePacket(vContSupported ? "vCont;c:0" : "c");
    halted = false;
}

void GdbServerClientLink::step(bool wait)
{
    if (!halted)
        return;
    requireAlive();
    writePacket(vContSupported ? "vCont;s:0" : "s");
    // Without waiting, the core counts as running and pollStopped reports the end of the step.
    // With waiting, halted stays true throughout and the stop is used up here, so no later poll
    // sees it.
    if (!wait) {
        halted = false;
        return;
    }
    while (!stopSeen)
        receiveReply(false);
    stopSeen = false;
}

void GdbServerClientLink::interrupt(bool wait)
{
    if (halted)
        return;
    requireAlive();
    if (log.isOpen())
        logLine("write: [0x03]\n");
    try {
        // The break is a bare byte outside any packet, with no frame, checksum or acknowledgement.
        const unsigned char breakByte = 0x03;
        write(&breakByte, 1);
        // Tells receiveReply that a signal 2 from now on was asked for and is not the mark of a
        // dropped packet.
        interruptSent = true;
    } catch (const HException &failure) {
        lose(failure);
    }
    // Without waiting, halted stays false until pollStopped has seen the stop.
    if (!wait)
        return;
    while (!stopSeen)
        receiveReply(false);
    halted = true;
    stopSeen = false;
    // Cleared with the stop it belonged to, so that a later signal 2 is judged afresh.
    interruptSent = false;
}

// Collects what has arrived without waiting for a packet to begin. The result says whether the
// core is halted, while justStopped is true only in the call that notices the change, so a caller
// can handle each stop once.
bool GdbServerClientLink::pollStopped(bool &justStopped)
{
    justStopped = false;
    if (!alive)
        return false;
    if (halted)
        return true;
    // Console output ahead of the stop is passed on in the same loop. Reading ends at the stop,
    // and later packets stay buffered.
    while (!stopSeen && bytesAvailable())
        receiveReply(false);
    if (!stopSeen)
        return false;
    halted = true;
    stopSeen = false;
    interruptSent = false;
    justStopped = true;
    return true;
}

// Monitor commands and qXfer objects.

void GdbServerClientLink::monitorCommand(const char *command)
{
    const int length = int(qstrlen(command));
    // "qRcmd," takes 6 characters, the command two per byte and the NUL one: at 128 bytes a
    // command of 60 makes 127 and fits, one of 61 makes 129 and is refused.
    if (6 + 2 * length + 1 > int(packetBytes))
        throw HException("remote command too long");
    commandBuffer.resize(0);
    commandBuffer.append("qRcmd,");
    appendHex(commandBuffer, reinterpret_cast<const unsigned char *>(command), length);
    // Output the server sends as console packets meanwhile goes to the callback; the final reply
    // is left in the reply buffer.
    request(commandBuffer);
}

QString GdbServerClientLink::readXferObject(const QString &object, const QString &annex)
{
    QByteArray text;
    for (;;) {
        // The offset counts the bytes after unescaping, since that is how the server numbers the
        // object; counting received characters would skip data wherever an escape occurred.
        const QByteArray command = "qXfer:" + object.toLatin1() + ":read:" + annex.toLatin1() + ":" +
                                   QByteArray::number(text.size(), 16) + "," +
                                   QByteArray::number(packetBytes - 2, 16);
        const int length = request(command);
        const char kind = length > 0 ? reply()[0] : '\0';
        // 'm' announces more and 'l' the last part. Any other reply, an error included, ends the
        // reading with what has been gathered, which may be nothing.
        if (kind != 'm' && kind != 'l')
            break;
        const QByteArray part = gdbUnescapeBinary(QByteArray(reply() + 1, length - 1));
        text += part;
        // An "m" that brings nothing would ask for the same offset for ever.
        if (kind == 'l' || part.isEmpty() || text.size() > MaxXferText)
            break;
    }
    return QString::fromLatin1(text.constData(), int(qstrlen(text.constData())));
}

// The documents one description has fetched so far, and how many includes it has expanded.
struct GdbServerClientLink::IncludeReading {
    QHash<QString, QString> texts;
    int expanded = 0;
};

QDomDocument GdbServerClientLink::readTargetDescription(const QString &object, const QString &annex)
{
    IncludeReading reading;
    return readTargetDescription(object, annex, 0, reading);
}

QDomDocument GdbServerClientLink::readTargetDescription(const QString &object, const QString &annex, int depth,
                                                        IncludeReading &reading)
{
    // Texts are keyed by annex alone because one reading stays with one object. An annex included
    // twice is fetched once but parsed for each place. The iterator is not used after the parse
    // below, as the recursive calls may insert into the hash and invalidate it.
    auto known = reading.texts.find(annex);
    if (known == reading.texts.end())
        known = reading.texts.insert(annex, readXferObject(object, annex));
    QDomDocument document;
    if (!setBoundedDomContent(document, known.value()))
        return QDomDocument();
    // The list follows the document: replacing or removing an element takes it out, so the first
    // entry is the next one to handle. The recursive call has already dealt with the includes
    // inside a fetched document.
    const QDomNodeList includes = document.elementsByTagName("xi:include");
    // Includes that are not expanded (no href, too deep, too many) are removed so the list always shrinks.
    while (!includes.isEmpty()) {
        QDomElement include = includes.at(0).toElement();
        const QString href = include.attribute("href");
        QDomNode parent = include.parentNode();
        // The outermost document has depth 0, so one that includes itself is expanded eight levels
        // deep, and the include found at depth 8 is removed. The second limit bounds the total
        // when many includes branch at each level.
        if (!href.isEmpty() && depth < MaxIncludeDepth && reading.expanded < MaxIncludes) {
            ++reading.expanded;
            const QDomDocument included = readTargetDescription(object, href, depth + 1, reading);
            if (!included.documentElement().isNull()) {
                parent.replaceChild(document.importNode(included.documentElement(), true), include);
                continue;
            }
        }
        parent.removeChild(include);
    }
    return document;
}

bool GdbServerClientLink::readMemoryMap()
{
    regions.clear();
    if (memoryMapSupported)
        parseMemoryMap(readTargetDescription("memory-map", QString()));
    return memoryMapSupported;
}

void GdbServerClientLink::parseMemoryMap(const QDomDocument &document)
{
    const QDomNodeList memories = document.elementsByTagName("memory");
    for (int i = 0; i < memories.size(); ++i) {
        const QDomElement memory = memories.at(i).toElement();
        GdbMemoryRegion region;
        const QString type = memory.attribute("type");
        // Types other than these two, such as "rom", become Other. Regions keep the document's
        // order, on which regionAt depends when they overlap.
        region.type = type == "ram" ? GdbMemoryRegion::Ram
                                    : type == "flash" ? GdbMemoryRegion::Flash : GdbMemoryRegion::Other;
        if (region.type == GdbMemoryRegion::Flash) {
            const QDomNodeList properties = memory.elementsByTagName("property");
            for (int j = 0; j < properties.size(); ++j)
                if (properties.at(j).toElement().attribute("name") == "blocksize")
                    region.blockSize = hexNumber(properties.at(j).toElement().text());
        }
        region.start = hexNumber(memory.attribute("start"));
        region.length = hexNumber(memory.attribute("length"));
        regions.push_back(region);
    }
}

bool GdbServerClientLink::readRegisterDescription(int defaultRegisterBits)
{
    registerList->clear();
    if (!featuresSupported)
        return false;
    QDomDocument description;
    // A description file given by the user takes the place of the server's, but only with a server
    // that offers features; otherwise the register list stays empty.
    if (!targetDescriptionFile.isEmpty())
        loadDomDocument(description, targetDescriptionFile, QString());
    else
        description = readTargetDescription("features", "target.xml");
    registerList->parseTargetDescription(description, defaultRegisterBits);
    return true;
}

// Flash.

bool GdbServerClientLink::flashErase(unsigned long address, int length)
{
    if (!memoryMapSupported)
        return false;
    request(QByteArray::number(qulonglong(address), 16).prepend("vFlashErase:") + "," + QByteArray::number(length, 16));
    // A refusal must not let the load go on to write into unerased flash.
    return replyIs("OK");
}

bool GdbServerClientLink::flashWrite(unsigned long address, int length, const unsigned char *bytes)
{
    if (!memoryMapSupported)
        return false;
    const int chunkSize = std::max(writeChunkSize(packetBytes), 1);
    while (length > 0) {
        commandBuffer.resize(0);
        commandBuffer.append("vFlashWrite:").append(QByteArray::number(qulonglong(address), 16)).append(':');
        // The prefix grows with the address, so the room is worked out for each packet. At 128
        // bytes and address 8000000 the prefix takes 20 characters, which leaves 128 - 20 - 1 =
        // 107.
        const int room = int(packetBytes) - commandBuffer.size() - 1;
        const int chunk = std::min(length, chunkSize);
        int sent = 0, used = 0;
        while (sent < chunk) {
            const unsigned char c = bytes[sent];
            const bool escape = c == '#' || c == '$' || c == '*' || c == '}';
            // An escaped byte takes two places, and the pair must not be split between packets.
            // '#' is 0x23 and goes out as '}' and 0x03.
            if (used + (escape ? 2 : 1) > room)
                break;
            if (escape)
                commandBuffer.append('}').append(char(c ^ 0x20));
            else
                commandBuffer.append(char(c));
            used += escape ? 2 : 1;
            ++sent;
        }
        request(commandBuffer);
        if (!replyIs("OK"))
            return false;
        // Fewer bytes than the chunk may have gone out when escapes filled the packet, so the
        // position moves by what was sent. With packets of at least 128 bytes at least one byte
        // fits, so the loop ends.
        address += unsigned(sent);
        bytes += sent;
        length -= sent;
    }
    return true;
}

bool GdbServerClientLink::flashDone()
{
    if (!memoryMapSupported)
        return false;
    // Ends the sequence of erases and writes. A server may put the flash work off until this
    // packet, so a failure can show up here first.
    request("vFlashDone");
    return replyIs("OK");
}

void GdbServerClientLink::logLine(const QString &line)
{
    log.write(line.toUtf8());
    // Flushing each line keeps the log complete up to the last packet if the program ends
    // abruptly.
    log.flush();
}
