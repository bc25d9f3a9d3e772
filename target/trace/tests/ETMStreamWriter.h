/*
 * Atoms are queued rather than written at once, because one packet byte can carry several of them.
 * Each method that emits another packet flushes the queue first, which keeps the atoms ahead of it
 * in stream order. Atoms still queued are absent from bytes, so a stream that ends in atoms needs
 * a final flushAtoms().
 */
#pragma once
// Writes ETMv3 and ETMv4 trace streams the way an M-profile trace unit emits them, from walks
// through a ThumbProgram: synchronisation, addresses, atoms, exceptions and timestamps.
#include "ThumbProgram.h"

#include <cstdint>
#include <vector>

class ETMv4StreamWriter
{
public:
    void async()
    {
        flushAtoms();
        bytes.insert(bytes.end(), 11, 0x00);
        bytes.push_back(0x80);
    }
    void traceInfo()
    {
        flushAtoms();
        bytes.insert(bytes.end(), {0x01, 0x00});
    }
    // A stream's opening: synchronisation, trace info and the first address.
    void start(uint32_t a)
    {
        async();
        traceInfo();
        address(a);
    }
    // Bit 0 is dropped, so 0x2000 and 0x2001 write the same packet.
    void address(uint32_t a)
    {
        flushAtoms();
        bytes.insert(bytes.end(), {0x83, uint8_t((a >> 1) & 0x7F), uint8_t(a >> 8),
                                   uint8_t(a >> 16), uint8_t(a >> 24), 0x00});
    }
    // Always eight bytes, so that every packet carries the whole value.
    void timestamp(uint64_t value)
    {
        flushAtoms();
        bytes.push_back(0x02);
        // Seven bits a byte, lowest first, with bit 7 set on all but the last: 300 gives 0xAC,
        // 0x82, five times 0x80, then 0x00. Bits from 56 up are lost.
        for (int k = 0; k < 8; ++k)
            bytes.push_back(uint8_t(((value >> (7 * k)) & 0x7F) | (k < 7 ? 0x80 : 0)));
    }
    // The type takes one byte up to 0x1F and two up to 0x3FF: 0x25 gives 0x8B, 0x01. The return
    // address follows as a packet of its own.
    void exception(uint32_t type, uint32_t returnAddress)
    {
        flushAtoms();
        bytes.push_back(0x06);
        bytes.push_back(uint8_t(0x01 | (type & 0x1F) << 1 | (type > 0x1F ? 0x80 : 0)));
        if (type > 0x1F)
            bytes.push_back(uint8_t((type >> 5) & 0x1F));
        address(returnAddress);
    }
    void exceptionReturn()
    {
        flushAtoms();
        bytes.push_back(0x07);
    }
    void atom(bool executed) { atoms.push_back(executed); }
    // Steps that aren't waypoints write nothing, and the atoms stay queued after the call.
    void walk(const std::vector<ThumbProgram::Step> &steps)
    {
        for (const ThumbProgram::Step &s : steps)
            if (s.waypoint)
                atom(s.executed);
    }

    void flushAtoms()
    {
        size_t i = 0;
        while (i < atoms.size()) {
            const size_t left = atoms.size() - i;
            size_t run = 0;
            while (run < left && atoms[i + run])
                ++run;
            // The N has to be there, hence run < left; a run that reaches the end of the queue is
            // left to the branches below.
            if (run >= 3 && run <= 23 && run < left) { // format 6: E x run, then N
                bytes.push_back(uint8_t(0xE0 | (run - 3)));
                i += run + 1;
            } else if (run >= 4) { // format 6: E x k, then E
                // One packet takes k + 1 E atoms, 24 at most, and the loop handles the rest: 30 E
                // and an N become 0xD4 for 24 E, then 0xE3 for 6 E and the N.
                const size_t k = run - 1 < 23 ? run - 1 : 23;
                bytes.push_back(uint8_t(0xC0 | (k - 3)));
                i += k + 1;
            } else if (left >= 3) {
                // The oldest atom sits in bit 0, so E N E gives 0xFD. Three atoms are taken even
                // if the third begins a longer run.
                bytes.push_back(uint8_t(0xF8 | atoms[i] | atoms[i + 1] << 1 | atoms[i + 2] << 2));
                i += 3;
            } else if (left == 2) {
                bytes.push_back(uint8_t(0xD8 | atoms[i] | atoms[i + 1] << 1));
                i += 2;
            } else {
                bytes.push_back(uint8_t(0xF6 | atoms[i]));
                i += 1;
            }
        }
        atoms.clear();
    }

    std::vector<uint8_t> bytes;

private:
    std::vector<bool> atoms;
};

class ETMv3StreamWriter
{
public:
    void async()
    {
        flushAtoms();
        bytes.insert(bytes.end(), 5, 0x00);
        bytes.push_back(0x80);
    }
    // Unlike the ETMv4 address(), this keeps bit 0, which ETMv3 reads as the Thumb state.
    void isync(uint32_t address)
    {
        flushAtoms();
        bytes.insert(bytes.end(), {0x08, 0x20, uint8_t(address), uint8_t(address >> 8),
                                   uint8_t(address >> 16), uint8_t(address >> 24)});
    }
    // Thumb state, alternative encoding: all five bytes, the last one announcing an exception
    // when there is one.
    void branchAddress(uint32_t a, int exceptionNumber = 0)
    {
        flushAtoms();
        // Bits 1 to 6 go here, seven more in each of the next three bytes and the top four in the
        // fifth: 0x2000 gives 0x81, 0xC0, 0x80, 0x80, 0x10.
        bytes.push_back(uint8_t(0x81 | ((a >> 1) & 0x3F) << 1));
        bytes.push_back(uint8_t(0x80 | ((a >> 7) & 0x7F)));
        bytes.push_back(uint8_t(0x80 | ((a >> 14) & 0x7F)));
        bytes.push_back(uint8_t(0x80 | ((a >> 21) & 0x7F)));
        bytes.push_back(uint8_t(0x10 | ((a >> 28) & 0x0F) | (exceptionNumber ? 0x40 : 0)));
        if (exceptionNumber) {
            // Four bits fit in the first exception byte, five more in the second: 18 gives 0x84,
            // 0x01.
            const bool more = exceptionNumber > 15;
            bytes.push_back(uint8_t((exceptionNumber & 0xF) << 1 | (more ? 0x80 : 0)));
            if (more)
                bytes.push_back(uint8_t((exceptionNumber >> 4) & 0x1F));
        }
    }
    void timestamp(uint64_t value)
    {
        flushAtoms();
        bytes.push_back(0x42);
        // Always seven bytes, so 49 bits of the value are kept.
        for (int k = 0; k < 7; ++k)
            bytes.push_back(uint8_t(((value >> (7 * k)) & 0x7F) | (k < 6 ? 0x80 : 0)));
    }
    void exceptionExit()
    {
        flushAtoms();
        bytes.push_back(0x76);
    }
    void atom(bool executed) { atoms.push_back(executed); }

    // Format 1 P-headers: up to 15 E atoms and then at most one N.
    void flushAtoms()
    {
        size_t i = 0;
        while (i < atoms.size()) {
            size_t run = 0;
            while (i + run < atoms.size() && atoms[i + run] && run < 15)
                ++run;
            // An empty run means the next atom is N, so every pass consumes something. E E N gives
            // 0xC8; 17 E give 0xBC, then 0x88.
            const bool n = i + run < atoms.size() && !atoms[i + run];
            bytes.push_back(uint8_t(0x80 | run << 2 | (n ? 0x40 : 0)));
            i += run + n;
        }
        atoms.clear();
    }

    std::vector<uint8_t> bytes;

private:
    std::vector<bool> atoms;
};
