#pragma once
// The CPU-emulator process: the installation's "bin/uc" started with the emulator library and a
// memory layout, driven over its standard input and output with the emulator byte protocol.
#include "Process.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

class UC : public Process
{
public:
    struct Region
    {
        uint64_t start;
        uint64_t end;  // inclusive
    };
    // A reply may list at most this many values; a longer count is a broken emulator.
    static constexpr uint32_t MaximumListed = 0x100000;

    // `text` goes to the program unchanged (its CPU mode: "arm", "thumb" or "mclass").
    UC(const QString &text, const std::vector<Region> &regions);
    ~UC() override;

    // "0x<start>;0x<size>" per region, joined with ";"; sizes in whole 0x10000 blocks, at least one.
    static QString regionText(const std::vector<Region> &regions);

    void writeMemory(uint64_t address, const QByteArray &bytes);            // 1
    QByteArray readMemory(uint64_t address, uint32_t length);               // 2
    void writeRegister(uint32_t number, uint64_t value);                    // 3
    uint64_t readRegister(uint32_t number);                                 // 4
    // Coprocessor, CRn, CRm, opcode 1, opcode 2.
    void writeCoprocessor(const uint32_t selector[5], uint64_t value);      // 5
    uint64_t readCoprocessor(const uint32_t selector[5]);                   // 6
    void reset();                                                           // 7
    void step();                                                            // 8
    void run();                                                             // 9
    void addBreakpoint(uint64_t address);                                   // 10
    void removeBreakpoint(uint64_t address);                                // 11
    bool stoppedAtBreakpoint();                                             // 12
    uint64_t instructionCount();                                            // 13
    void clearBreakpoints();                                                // 14
    void breakpoints(std::vector<uint64_t> &addresses);                     // 15
    void stop();                                                            // 16
    // The program counter after one instruction; the memory writes it made are appended.
    uint64_t stepTraced(std::vector<std::pair<uint64_t, uint64_t>> &writes); // 17

protected:
    void output(bool, const char *) override {}

private:
    void send(uint8_t code);
    void sendWord(uint32_t value);
    void sendLong(uint64_t value);
    void sendBytes(const void *bytes, uint32_t count);
    void receive(void *buffer, uint32_t size);
    uint32_t receiveWord();
    uint64_t receiveLong();
    uint32_t receiveCount();
};
