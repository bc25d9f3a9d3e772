/*
 * Drives a connector's JTAG pins as a host does, following the TAP state in its own copy. Every
 * edge goes through clock(), which keeps that copy in step with the devices; the scans build on
 * goTo() and clock().
 */
#include "JtagWireHost.h"

#include <cstddef>

namespace {

using S = JtagTapStates;
constexpr auto next = &JtagTapStates::next;

} // namespace

bool JtagWireHost::clock(bool tms, bool tdi)
{
    const bool out = connector.clockJtag(tms, tdi);
    current = next(current, tms);
    return out;
}

void JtagWireHost::reset()
{
    // Five edges with TMS high reach Test-Logic-Reset from any state, so the copy is right even if
    // the devices' state was unknown.
    for (int i = 0; i < 5; ++i)
        clock(true);
    clock(false);
}

// Sends one edge per pass and searches again from the new state. Run-Test/Idle to Shift-DR takes
// TMS 1, 0, 0; already being there takes no edge.
void JtagWireHost::goTo(State target)
{
    // Each stable state is left by the path that a breadth-first walk of the table finds first.
    for (int guard = 0; current != target && guard < 16; ++guard) {
        State seen[16];
        bool firstTms[16];
        bool visited[16] = {};
        int head = 0, tail = 0;
        visited[current] = true;
        for (bool tms : {false, true}) {
            const State s = next(current, tms);
            if (!visited[s]) {
                visited[s] = true;
                seen[tail] = s;
                firstTms[tail++] = tms;
            }
        }
        bool step = false, found = false;
        while (head < tail && !found) {
            const State s = seen[head];
            const bool tms = firstTms[head++];
            if (s == target) {
                step = tms;
                found = true;
                break;
            }
            for (bool t : {false, true}) {
                const State n = next(s, t);
                if (!visited[n]) {
                    visited[n] = true;
                    seen[tail] = n;
                    // Each queued state carries the first TMS of its path, the only step that is
                    // sent.
                    firstTms[tail++] = tms;
                }
            }
        }
        clock(step);
    }
}

void JtagWireHost::idle(unsigned cycles)
{
    // The edge that arrives in Run-Test/Idle comes on top of the requested cycles.
    goTo(S::RunTestIdle);
    for (unsigned i = 0; i < cycles; ++i)
        clock(false);
}

std::vector<bool> JtagWireHost::scan(bool instruction, const std::vector<bool> &bits, State end)
{
    goTo(instruction ? S::ShiftIR : S::ShiftDR);
    std::vector<bool> out(bits.size());
    // TMS goes high with the last bit, which is shifted on the same edge that leaves the Shift
    // state.
    for (std::size_t i = 0; i < bits.size(); ++i)
        out[i] = clock(i + 1 == bits.size(), bits[i]);
    goTo(end);
    return out;
}

std::vector<bool> JtagWireHost::shiftIR(const std::vector<bool> &bits, State end) { return scan(true, bits, end); }
std::vector<bool> JtagWireHost::shiftDR(const std::vector<bool> &bits) { return scan(false, bits); }

namespace {

// Lowest bit first, as the wire wants it: 0xA in 4 bits gives 0, 1, 0, 1. count must not exceed
// 64.
std::vector<bool> toBits(uint64_t value, unsigned count)
{
    std::vector<bool> bits(count);
    for (unsigned i = 0; i < count; ++i)
        bits[i] = (value >> i) & 1;
    return bits;
}

uint64_t fromBits(const std::vector<bool> &bits)
{
    uint64_t value = 0;
    // Bits beyond the 64th are dropped.
    for (std::size_t i = 0; i < bits.size() && i < 64; ++i)
        value |= uint64_t(bits[i]) << i;
    return value;
}

} // namespace

uint64_t JtagWireHost::shiftIR(uint64_t value, unsigned bits) { return fromBits(scan(true, toBits(value, bits))); }
uint64_t JtagWireHost::shiftDR(uint64_t value, unsigned bits, State end)
{
    return fromBits(scan(false, toBits(value, bits), end));
}
