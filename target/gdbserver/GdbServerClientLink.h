#pragma once
// The TCP client of the GDB remote serial protocol: packet framing with or without
// acknowledgements, the connection handshake, one operation per request, and what the handshake
// learns (features, packet size, memory map, register list). Every packet may go to a log file.
#include "GdbMemoryMap.h"
#include "GdbServerRegisters.h"

#include "base/link/HClientSocketLink.h"

#include <QByteArray>
#include <QDomDocument>
#include <QFile>
#include <QString>
#include <memory>
#include <string>

class GdbServerClientLinkHelper;
class HException;

class GdbServerClientLink : public HClientSocketLink
{
public:
    // Connects and negotiates; throws HException when either fails. Time-outs are seconds.
    GdbServerClientLink(GdbServerClientLinkHelper *callback, int defaultRegisterBits, int port, const char *host,
                        unsigned connectTimeout, unsigned sendTimeout, unsigned receiveTimeout,
                        bool ignoreChecksumErrors, int registerAccess, const QString &logFileName,
                        const QString &targetDescriptionFile);
    ~GdbServerClientLink() override;

    // Framing. A dead link sends and reads nothing.
    void writePacket(const char *data, int length = -1);
    // The payload length, run-length encoding expanded and NUL-terminated in the buffer; what
    // does not fit is cut off.
    int receivePacket(char *buffer, int size);
    // Reads packets into the reply buffer until one is a reply (stop replies, exit notices and
    // console output are consumed on the way); without wait a consumed packet ends the call with 0.
    int receiveReply(bool wait);
    // One request and its reply in the reply buffer; the reply's length.
    int request(const QByteArray &command);

    bool readMemory(unsigned long address, int length, unsigned char *bytes);
    bool writeMemory(unsigned long address, int length, const unsigned char *bytes);
    bool readRegister(int regnum, unsigned char *bytes, int length);
    bool writeRegister(int regnum, const unsigned char *bytes, unsigned length);
    // The bytes the "g" reply held (0 for a refusal).
    int readRegisters(unsigned char *bytes, int length);
    // The reply length when the server accepted the registers, else 0.
    int writeRegisters(const unsigned char *bytes, unsigned length);

    void resume();
    void step(bool wait);
    void interrupt(bool wait);
    bool pollStopped(bool &justStopped);

    // The server's reply is left in reply().
    void monitorCommand(const char *command);
    QString readXferObject(const QString &object, const QString &annex);
    QDomDocument readTargetDescription(const QString &object, const QString &annex);
    bool readMemoryMap();
    void parseMemoryMap(const QDomDocument &document);
    bool readRegisterDescription(int defaultRegisterBits);

    bool flashErase(unsigned long address, int length);
    bool flashWrite(unsigned long address, int length, const unsigned char *bytes);
    bool flashDone();

    bool isAlive() const { return alive; }
    // isAlive, after a look at the socket while the core stands halted: a server that went away
    // then, with nothing asked of it, is seen now rather than at the next request.
    bool checkAlive();
    bool isHalted() const { return halted; }
    // The last stop reply named a watchpoint ("watch", "rwatch", "awatch"): the core stands
    // before the access that hit it.
    bool stoppedAtWatchpoint() const { return watchpointStop; }
    // The data address that stop reply gave.
    uint64_t watchpointAddress() const { return watchedAddress; }
    unsigned packetSize() const { return packetBytes; }
    int serverKind() const { return kind; }
    int byteOrder() const { return order; }
    void setByteOrder(int byteOrder) { order = byteOrder; }
    void setAllowMemoryAccessWhileRunning(bool on) { allowMemoryAccessWhileRunning = on; }
    bool allowsMemoryAccessWhileRunning() const { return allowMemoryAccessWhileRunning; }
    // The signal number of the last stop reply (2 for an interrupt).
    int stopSignal() const { return lastStopSignal; }
    // An interrupt went out and its stop has not been taken yet.
    bool interruptPending() const { return interruptSent; }
    bool hasMemoryMap() const { return memoryMapSupported; }
    bool hasRegisterDescription() const { return featuresSupported && !registerList->empty(); }
    const GdbMemoryMap &memoryRegions() const { return regions; }
    GdbServerRegisters &registers() { return *registerList; }
    // The payload of the last packet read, NUL-terminated.
    const char *reply() const { return replyBuffer.constData(); }
    int replyLength() const { return replySize; }
    bool replyIs(const char *text) const { return replySize == int(qstrlen(text)) && qstrcmp(reply(), text) == 0; }
    // "E" and two digits, or "E." and a message.
    bool replyIsError() const;
    // True when bytes wait, buffered here or on the socket; a server that has closed the connection
    // marks the link dead and throws, where the plain socket link answers false.
    bool bytesAvailable() override;

    // Words per chunk for memory reads and writes of this packet size; never 0.
    static int readChunkSize(unsigned packetSize);
    static int writeChunkSize(unsigned packetSize);

private:
    void sendPacket(const char *data, int length);
    void sendPacketNoAck(const char *data, int length);
    int readPacket(char *buffer, int size);
    int readPacketNoAck(char *buffer, int size);
    // Steps common to both framings after the start byte: the stored length, or -1 for a
    // notification.
    int readPayload(unsigned char start, char *buffer, int size);
    unsigned char readByte();
    // Waits until received bytes are at hand.
    void fillInput();
    // A memory access while the core runs. A server that halts the core on any byte arriving then
    // drops the packet that brought it and sends an interrupt stop in its place: that stop is the
    // access's own, not the program's, so the packet goes again and the core runs on afterwards.
    template <class Access> bool accessWhileRunning(Access access);
    bool readMemoryChunks(unsigned long address, int length, unsigned char *bytes);
    bool writeMemoryChunks(unsigned long address, int length, const unsigned char *bytes);
    // The text of an "O" packet's digits.
    QByteArray consoleText(const char *digits, int count) const;
    // Takes the watchpoint field of a stop reply's "name:value;" fields; false without one.
    bool readWatchpointField(const QByteArray &fields);
    void handshake(int defaultRegisterBits);
    void parseFeatures(const QByteArray &features);
    struct IncludeReading;
    QDomDocument readTargetDescription(const QString &object, const QString &annex, int depth,
                                       IncludeReading &reading);
    void logLine(const QString &line);
    [[noreturn]] void lose(const HException &failure);
    void requireAlive();

    GdbServerClientLinkHelper *callback;
    // "the GDB server at host:port", for the failures of the packet layer.
    std::string serverName;
    GdbMemoryMap regions;
    std::unique_ptr<GdbServerRegisters> registerList;
    unsigned packetBytes = 0;
    int order = 0;
    bool stopSeen = false;
    int lastStopSignal = 0;
    // The last stop was an interrupt nobody asked for: the byte that halted the core was lost.
    bool stopDroppedPacket = false;
    bool interruptSent = false;
    // Set while a memory access runs against a running core; the stop its packet caused.
    bool runningAccess = false;
    bool accessHalted = false;
    // The packet to send again when its stop arrives in place of its reply (no-acknowledgement mode).
    QByteArray resendCommand;
    bool watchpointStop = false;
    uint64_t watchedAddress = 0;
    bool alive = true;
    bool halted = true;
    QByteArray replyBuffer;
    int replySize = 0;
    QByteArray commandBuffer;
    QByteArray frameBuffer;
    QByteArray payload;
    bool memoryMapSupported = false, featuresSupported = false, threadsSupported = false, vContSupported = false,
         multiprocessSupported = false;
    int kind = 0;
    bool ignoreChecksumErrors;
    bool allowMemoryAccessWhileRunning = true;
    bool ackMode = true;
    // While the handshake runs: when it must have ended (monotonic milliseconds), else 0.
    uint64_t handshakeDeadline = 0;
    QString targetDescriptionFile;
    QFile log;
    // Received bytes not yet taken by the framing.
    unsigned char input[8192];
    int inputStart = 0, inputEnd = 0;
};
