#pragma once
// A JTAG chain of the emulated debug hardware's TAPs on a connector of its own, and a target's
// JTAG access over it: the adapter's bit buffer shifted through the chain by TAP walks.
#include "EmulatedDebugConnector.h"
#include "JtagChain.h"
#include "JtagWireHost.h"
#include "target/jtag/TargetJTAGInterface.h"

#include <algorithm>
#include <memory>
#include <vector>

// The bit buffer of a test adapter, bit 0 first, as the JTAG interface packs and unpacks it.
struct ScanBits {
    explicit ScanBits(size_t size) : bits(size, false) {}
    unsigned unpack(unsigned lsb, unsigned msb) const
    {
        unsigned value = 0;
        for (unsigned i = msb + 1; i-- > lsb;)
            value = value << 1 | bits[i];
        return value;
    }
    void fill(bool value, unsigned lsb, unsigned msb)
    {
        for (unsigned i = lsb; i <= msb; ++i)
            bits[i] = value;
    }
    void pack(unsigned data, unsigned lsb, unsigned msb)
    {
        for (unsigned i = lsb; i <= msb; ++i)
            bits[i] = (data >> (i - lsb)) & 1;
    }

    std::vector<bool> bits;
};

// A TAP without an IDCODE register: after a reset it shows a bypass bit.
class BypassOnlyTap : public JtagTap
{
public:
    explicit BypassOnlyTap(unsigned irLength) : JtagTap(irLength, 0, 1) {}

protected:
    unsigned dataRegisterLength(uint32_t) const override { return 1; }
    uint64_t captureData(uint32_t) override { return 0; }
};

class EmulatedJTAGChain : public EmulatedDebugConnector
{
public:
    // TAPs from TDO inwards: the first is device 0, nearest TDO.
    void addDevice(std::unique_ptr<JtagTap> tap) { taps.insert(taps.begin(), std::move(tap)); rewire(); }

    bool clockJtag(bool tms, bool tdi) override
    {
        const bool out = chain.tdo();
        chain.clock(tms, tdi);
        return out;
    }
    bool tdo() const override { return chain.tdo(); }
    bool clockSwd(bool, bool) override { return true; }
    void setTestReset(bool asserted) override
    {
        if (asserted)
            chain.testReset();
    }
    void setSystemReset(bool) override {}
    bool systemReset() const override { return false; }
    double targetVoltage() const override { return 3.3; }

private:
    void rewire()
    {
        chain = JtagChain();
        // The chain lists TAPs from TDI, so the device nearest TDO comes last.
        for (auto &tap : taps)
            chain.append(tap.get());
    }

    std::vector<std::unique_ptr<JtagTap>> taps;
    JtagChain chain;
};

// The JTAG part of a target whose adapter shifts through the emulated chain.
class EmulatedChainJTAG : public TargetJTAGInterface
{
public:
    explicit EmulatedChainJTAG(EmulatedJTAGChain &board, TargetInterface *target = nullptr)
        : TargetJTAGInterface(target), host(board), buffer(maximumScanLength() + 64)
    {
    }

    void selectDevice(unsigned irPre, unsigned irPost, unsigned drPre, unsigned drPost) override
    {
        selected = {irPre, irPost, drPre, drPost};
    }
    void packScanChain(unsigned data, unsigned lsb, unsigned msb) override { buffer.pack(data, lsb, msb); }
    unsigned unpackScanChain(unsigned lsb, unsigned msb) override { return buffer.unpack(lsb, msb); }
    void fillScanChain(bool value, unsigned lsb, unsigned msb) override { buffer.fill(value, lsb, msb); }
    void scanIR(unsigned length, unsigned count) override { scan(true, length, count); }
    void scanDR(unsigned length, unsigned count) override { scan(false, length, count); }
    void setTMS(bool value) override { tms = value; }
    void setTDI(bool value) override { tdi = value; }
    bool getTDO() override { return lastTdo; }
    void clockTCK() override { lastTdo = host.clock(tms, tdi); }
    void beginScans() override { ++brackets; }
    void endScans() override { --brackets; }
    bool isDeviceTypeSupported(int type) override { return type == 6; }

    std::vector<unsigned> selected;
    // Open scan brackets; 0 once every sequence was closed.
    int brackets = 0;

private:
    void scan(bool instruction, unsigned length, unsigned count)
    {
        for (unsigned n = 0; n < count; ++n) {
            const std::vector<bool> in(buffer.bits.begin(), buffer.bits.begin() + length);
            const std::vector<bool> out = instruction ? host.shiftIR(in) : host.shiftDR(in);
            std::copy(out.begin(), out.end(), buffer.bits.begin());
        }
    }

    JtagWireHost host;
    ScanBits buffer;
    bool tms = false, tdi = false, lastTdo = true;
};
