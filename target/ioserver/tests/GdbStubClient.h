#pragma once
// Test-side client of a GDB stub (qemu's): just enough of the remote protocol to run a program to
// its debug I/O stops and reach its memory and registers; and a memory interface over it.
#include "MemorySegmentList.h"
#include "target/memory/TargetMemoryInterface.h"

#include <QByteArray>

class GdbStubClient
{
public:
    GdbStubClient() = default;
    GdbStubClient(const GdbStubClient &) = delete;
    GdbStubClient &operator=(const GdbStubClient &) = delete;
    ~GdbStubClient();

    // Tries for a few seconds while the stub comes up.
    bool connectTo(int port);
    // The reply's payload; an empty text when the link failed.
    QByteArray transact(const QByteArray &packet);
    // Continues and waits for the stop reply.
    QByteArray resume();
    uint32_t reg(int number);
    void setReg(int number, uint32_t value);
    bool readMemory(uint64_t address, uint32_t count, unsigned char *buffer);
    void writeMemory(uint64_t address, uint32_t count, const unsigned char *data);

private:
    void send(const QByteArray &packet);
    QByteArray receive();
    int readByte();

    int socket = -1;
};

class GdbStubMemory : public TargetMemoryInterface
{
public:
    explicit GdbStubMemory(GdbStubClient &client) : TargetMemoryInterface(0, 4, false), client(client) {}
    void pokeBytes(uint64_t address, uint32_t count, const unsigned char *data) override
    {
        client.writeMemory(address, count, data);
    }
    bool peekBytes(uint64_t address, uint32_t count, unsigned char *buffer) override
    {
        return client.readMemory(address, count, buffer);
    }
    MemorySegmentList &memorySegments() override { return segments; }

private:
    GdbStubClient &client;
    MemorySegmentList segments;
};
