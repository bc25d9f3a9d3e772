// The Brisel commands for the ADIv5 debug port over SWD or JTAG, MEM-AP memory, the Cortex-M,
// ARMv7-A/R and ARM11 cores, the adapter queries and SWO capture.
#include "ARMDBriselOperations.h"

#include "HException.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace ARMDBriselOperations {

namespace {

// --- Debug port and access-port selection ---------------------------------------------------

int switchJTAGSWD(R *r, int toSWD)
{
    // Firmware before 2.13 has no switch command. Asking it for JTAG succeeds without any traffic,
    // and asking for SWD throws.
    if (firmwareAtLeast(r, 2, 13))
        return int(wordQuery(r, BriselRequest(0x5A).u32(uint32_t(toSWD))));
    if (toSWD)
        throw HException("SWD not supported");
    return 1;
}

void resetDebugPort(R *r)
{
    if (firmwareAtLeast(r, 2, 13)) {
        BriselRequest(0x5B).send(r);
        return;
    }
    // Older firmware gets a TAP reset followed by idle clocks, through the record's own slots, so
    // that the installed JTAG operations are used.
    r->ARMD_resetTAP(r);
    r->ARMD_idleClock(r);
}

int wakeFromDormant(R *r, uint32_t code, unsigned codeBits)
{
    // The dormant-state commands depend on a capability bit, not on a version number; without the
    // bit the host default does the work.
    if (!capable(r, BriselCapDormant))
        return defaults().ARMD_wakeFromDormant(r, code, codeBits);
    return int(wordQuery(r, BriselRequest(0x82).u32(code).u32(codeBits)));
}

// The JTAG instruction register values that select debug port or access port transfers, needed
// only where the probe has no command for the choice.
constexpr unsigned IR_DPACC = 10, IR_APACC = 11;

void selectAPAccess(R *r, int ap)
{
    if (firmwareAtLeast(r, 2, 13))
        BriselRequest(0x5C).u32(uint32_t(ap)).send(r);
    else
        r->ARMD_setIR(r, ap ? IR_APACC : IR_DPACC);
}

int writeSELECT(R *r, uint32_t select)
{
    if (firmwareAtLeast(r, 3, 3)) {
        BriselRequest(0x87).u32(select).send(r);
    } else {
        // SELECT is a debug port register at address 8, so the older path switches to debug port
        // access, writes it, and switches back. Leaving out the last step would send the following
        // access port transfers to the debug port.
        r->ARMD_selectAPAccess(r, 0);
        r->ARMD_writeDPAP(r, 8, select);
        r->ARMD_selectAPAccess(r, 1);
    }
    // CSW belongs to an access port, and SELECT may have picked another one. A stale cached value
    // could make later code skip a CSW write that the new port needs.
    r->cachedCSW = ARMDCSWUnknown;
    return 1;
}

int selectAP(R *r, unsigned ap, unsigned bank)
{
    // The host default receives this record, so the SELECT write it needs is made on r and not on
    // the defaults record.
    if (!firmwareAtLeast(r, 2, 16)) {
        defaults().ARMD_selectAP(r, ap, bank);
        return 1;
    }
    BriselRequest(0x6C).u32(ap).u32(bank).send(r);
    // As in writeSELECT, the cached CSW may describe the port selected before.
    r->cachedCSW = ARMDCSWUnknown;
    return 1;
}

// The probe answers with one word, which is returned as the result of the transfer.
int writeDPAP(R *r, unsigned reg, uint32_t value) { return int(wordQuery(r, BriselRequest(0x42).u32(reg).u32(value))); }

int writeDPNoAck(R *r, unsigned reg, uint32_t value)
{
    if (!capable(r, BriselCapDormant))
        return defaults().ARMD_writeDPNoAck(r, reg, value);
    return int(wordQuery(r, BriselRequest(0x83).u32(reg).u32(value)));
}

int readDPAP(R *r, unsigned reg, unsigned mode, uint32_t *value)
{
    // Older firmware knows no posted read: it always answers the value too.
    const bool modes = firmwareAtLeast(r, 2, 14);
    // Bit 1 of the mode asks for a reply without the value. It must be masked off for older
    // firmware, or the host would expect one word while the probe sends two. Mode 3 goes out as 3
    // from firmware 2.14 on, with one word read; before that it goes out as 1, with two words
    // read.
    const unsigned sent = modes ? mode : mode & 1;
    BriselRequest(0x43).u32(reg).u32(sent).send(r);
    const bool withValue = !(sent & 2);
    uint32_t words[2] = {};
    receiveWords(r, words, withValue ? 2 : 1);
    // The reply is the result and then the value. In a read without a value the caller's variable
    // is left unchanged.
    if (withValue && value)
        *value = words[1];
    return int(words[0]);
}

int modifyCSW(R *r, uint32_t clear, uint32_t set)
{
    // There is no host fallback: 0 tells the caller that the probe did not make the change.
    if (!firmwareAtLeast(r, 2, 16))
        return 0;
    return int(wordQuery(r, BriselRequest(0x81).u32(clear).u32(set)));
}

// --- MEM-AP memory ------------------------------------------------------------------------------

template <typename T>
int countedElements(R *r, uint8_t command, uint32_t addr, unsigned count, T *data)
{
    // The count is in elements of T, not in bytes, and T also fixes the element size of the reply.
    return countedReply(r, BriselRequest(command).u32(addr).u32(count), count, data);
}

// Six commands in a row from 0x45: for bytes, half-words and words in turn, a write and then the
// matching read. The write helper and the read helper both take counts in elements.
int apWriteBytes(R *r, uint32_t addr, unsigned count, const uint8_t *data) { return writeElementsChecked(r, 0x45, addr, count, data); }
int apReadBytes(R *r, uint32_t addr, unsigned count, uint8_t *data) { return countedElements(r, 0x46, addr, count, data); }
int apWriteHalfWords(R *r, uint32_t addr, unsigned count, const uint16_t *data) { return writeElementsChecked(r, 0x47, addr, count, data); }
int apReadHalfWords(R *r, uint32_t addr, unsigned count, uint16_t *data) { return countedElements(r, 0x48, addr, count, data); }
int apWriteWords(R *r, uint32_t addr, unsigned count, const uint32_t *data) { return writeElementsChecked(r, 0x49, addr, count, data); }
int apReadWords(R *r, uint32_t addr, unsigned count, uint32_t *data) { return countedElements(r, 0x4A, addr, count, data); }

int apReadWordsFixed(R *r, uint32_t addr, unsigned count, uint32_t *data)
{
    // The repeated read of this kind has its own command from 2.16; the ordinary 0x4A command is
    // not used in its place.
    if (!firmwareAtLeast(r, 2, 16))
        return defaults().ARMD_apReadWordsFixed(r, addr, count, data);
    return countedElements(r, 0x6D, addr, count, data);
}

// Read-back bounded to 1024 words a request, so that one fixed buffer serves every chunk.
constexpr unsigned verifyChunk = 1024;

int apVerifyWords(R *r, uint32_t addr, unsigned count, const uint32_t *expected)
{
    // Newer firmware receives the expected words and compares them itself, which saves reading the
    // memory back over the link.
    if (firmwareAtLeast(r, 2, 13))
        return writeElementsChecked(r, 0x5D, addr, count, expected);
    while (count > 0) {
        uint32_t chunk[verifyChunk];
        // A count of 2500 is read as 1024, 1024 and 452 words when the requests are answered in
        // full. A count of 0 skips the loop and verifies as 1.
        const unsigned n = std::min(count, verifyChunk);
        const int t = countedElements(r, 0x4A, addr, n, chunk);
        // A result below 1 is a failed read, and stopping on it also keeps the loop from running
        // without progress. Only the t words that arrived are compared.
        if (t < 1 || std::memcmp(chunk, expected, 4 * size_t(t)) != 0)
            return 0;
        // Advance by what was read, not by what was asked, so that a short reply is continued from
        // its end. The address moves 4 bytes a word, while expected is a word pointer and moves by
        // t.
        count -= unsigned(t);
        addr += 4 * unsigned(t);
        expected += t;
    }
    return 1;
}

// --- Cortex-M core and repeated AP access ------------------------------------------------------

constexpr unsigned cortexMRegisters = 20;

int cmReadRegisters(R *r, uint32_t *values)
{
    BriselRequest(0x4B).send(r);
    // One result word and 20 registers, 84 bytes, are read even when the result reports failure,
    // so that no part of this reply is left to be taken for the next one.
    uint32_t block[1 + cortexMRegisters];
    receiveWords(r, block, 1 + cortexMRegisters);
    // The caller's 20 words are written only for result 1; otherwise they keep their old contents.
    if (block[0] == 1)
        std::copy(block + 1, block + 1 + cortexMRegisters, values);
    return int(block[0]);
}

int cmRestoreRegisters(R *r, const uint32_t *values, int step)
{
    // The step flag travels as a single byte ahead of the 20 register words. The probe's result
    // word is read only after the payload is out.
    sendWithPayload(r, BriselRequest(0x4C).u8(unsigned(step)), values, cortexMRegisters);
    return int(receiveWord(r));
}

// A reply of the value (stored) and then the result (returned).
int valueThenResult(R *r, const BriselRequest &request, uint32_t *value)
{
    request.send(r);
    uint32_t words[2];
    // The order is the reverse of readDPAP, which gets the result first. Swapping the two words
    // would return register contents as a status.
    receiveWords(r, words, 2);
    if (value)
        *value = words[0];
    return int(words[1]);
}

int cmReadRegister(R *r, unsigned reg, uint32_t *value)
{
    // Single register access has a command from 2.14; before that the host default carries it out
    // on this record.
    if (!firmwareAtLeast(r, 2, 14))
        return defaults().ARMD_cmReadRegister(r, reg, value);
    return valueThenResult(r, BriselRequest(0x5F).u32(reg), value);
}

int cmWriteRegister(R *r, unsigned reg, uint32_t value)
{
    if (!firmwareAtLeast(r, 2, 14))
        return defaults().ARMD_cmWriteRegister(r, reg, value);
    return int(wordQuery(r, BriselRequest(0x60).u32(reg).u32(value)));
}

int readAPRepeated(R *r, unsigned reg, unsigned count, uint32_t *values)
{
    if (!firmwareAtLeast(r, 2, 14))
        return defaults().ARMD_readAPRepeated(r, reg, count, values);
    // The words and the result in a single read.
    return int(readElements(r, 0x61, reg, count, values, true));
}

int writeAPRepeated(R *r, unsigned reg, unsigned count, const uint32_t *values)
{
    // Here the register number takes the place that the address has in memory writes, and count is
    // the number of words written to that one register.
    if (!firmwareAtLeast(r, 2, 14))
        return defaults().ARMD_writeAPRepeated(r, reg, count, values);
    return writeElementsChecked(r, 0x62, reg, count, values);
}

// --- ARMv7-A/R and ARM11 cores ----------------------------------------------------------------

constexpr unsigned maskSlots = 18;

// The 76-byte reply of a register read by mask: the result, then 18 slots of which only those
// in the mask are copied.
int readRegistersByMask(R *r, uint8_t command, unsigned mask, uint32_t *values)
{
    BriselRequest(command).u32(mask).send(r);
    uint32_t words[1 + maskSlots];
    receiveWords(r, words, 1 + maskSlots);
    // Slots keep their register positions: mask 0x8001 copies words[1] to values[0] and words[16]
    // to values[15] and leaves the entries between alone. The array must therefore reach the
    // highest set bit, not just the number of set bits. Bits above 17 are ignored.
    for (unsigned i = 0; i < maskSlots; ++i)
        if (mask & (1u << i))
            values[i] = words[1 + i];
    return int(words[0]);
}

// One core family's memory commands: write bytes, read bytes, and so on up to read words.
struct CoreMemory {
    // Without this bit in the probe's mask the family's operations go to the host defaults.
    uint32_t capability;
    uint8_t firstCommand;

    bool fallback(R *r) const { return !capable(r, capability); }
    template <typename T>
    int write(R *r, unsigned size, uint32_t addr, unsigned count, const T *data) const
    {
        // Write commands lie two apart, with the matching read one above. For firstCommand 0x71,
        // half-words have index 1, so the write is 0x71 + 2 = 0x73 and the read is 0x74.
        return writeElementsChecked(r, uint8_t(firstCommand + 2 * sizeIndex(size)), addr, count, data);
    }
    template <typename T>
    int read(R *r, unsigned size, uint32_t addr, unsigned count, T *data) const
    {
        return int(readElements(r, uint8_t(firstCommand + 2 * sizeIndex(size) + 1), addr, count, data, true));
    }
    // Any size other than 1 or 2 counts as a word; the callers here pass sizeof(T) for 8, 16 and
    // 32-bit types.
    static unsigned sizeIndex(unsigned size) { return size == 1 ? 0 : size == 2 ? 1 : 2; }
};

// The ranges follow from the first command: 0x71 to 0x76 for ARMv7-A/R and 0x7B to 0x80 for ARM11.
// Moving a base would make a family overlap other commands.
constexpr CoreMemory v7Memory{BriselCapCortexAR, 0x71}, arm11Memory{BriselCapARM11, 0x7B};

int v7ReadCoreRegister(R *r, unsigned reg, uint32_t *value)
{
    // The register operations share the capability bit of the family's memory commands, so both
    // sides switch to the host together.
    if (v7Memory.fallback(r))
        return defaults().ARMD_v7ReadCoreRegister(r, reg, value);
    return valueThenResult(r, BriselRequest(0x6E).u32(reg), value);
}

int v7WriteCoreRegister(R *r, unsigned reg, uint32_t value)
{
    if (v7Memory.fallback(r))
        return defaults().ARMD_v7WriteCoreRegister(r, reg, value);
    return int(wordQuery(r, BriselRequest(0x6F).u32(reg).u32(value)));
}

int v7ReadCoreRegisters(R *r, unsigned mask, uint32_t *values)
{
    if (v7Memory.fallback(r))
        return defaults().ARMD_v7ReadCoreRegisters(r, mask, values);
    return readRegistersByMask(r, 0x70, mask, values);
}

// A core family's memory operation: its command, or the slot's default without the capability.
template <typename T>
int coreWrite(R *r, const CoreMemory &family, int (*fallback)(R *, uint32_t, unsigned, const T *), uint32_t addr,
              unsigned count, const T *data)
{
    // T is deduced from both the fallback and the data pointer, so a default for another element
    // size does not compile. The same T gives the size that picks the probe command.
    return family.fallback(r) ? fallback(r, addr, count, data) : family.write(r, sizeof(T), addr, count, data);
}

template <typename T>
int coreRead(R *r, const CoreMemory &family, int (*fallback)(R *, uint32_t, unsigned, T *), uint32_t addr,
             unsigned count, T *data)
{
    return family.fallback(r) ? fallback(r, addr, count, data) : family.read(r, sizeof(T), addr, count, data);
}

// The wrappers below only bind a family and a default slot to the function type that the record
// expects. A wrong pairing within one element size would still compile, so check family and slot
// name together when adding one.
int v7WriteBytes(R *r, uint32_t a, unsigned n, const uint8_t *d) { return coreWrite(r, v7Memory, defaults().ARMD_v7WriteBytes, a, n, d); }
int v7ReadBytes(R *r, uint32_t a, unsigned n, uint8_t *d) { return coreRead(r, v7Memory, defaults().ARMD_v7ReadBytes, a, n, d); }
int v7WriteHalfWords(R *r, uint32_t a, unsigned n, const uint16_t *d) { return coreWrite(r, v7Memory, defaults().ARMD_v7WriteHalfWords, a, n, d); }
int v7ReadHalfWords(R *r, uint32_t a, unsigned n, uint16_t *d) { return coreRead(r, v7Memory, defaults().ARMD_v7ReadHalfWords, a, n, d); }
int v7WriteWords(R *r, uint32_t a, unsigned n, const uint32_t *d) { return coreWrite(r, v7Memory, defaults().ARMD_v7WriteWords, a, n, d); }
int v7ReadWords(R *r, uint32_t a, unsigned n, uint32_t *d) { return coreRead(r, v7Memory, defaults().ARMD_v7ReadWords, a, n, d); }
int arm11WriteBytes(R *r, uint32_t a, unsigned n, const uint8_t *d) { return coreWrite(r, arm11Memory, defaults().ARMD_arm11WriteBytes, a, n, d); }
int arm11ReadBytes(R *r, uint32_t a, unsigned n, uint8_t *d) { return coreRead(r, arm11Memory, defaults().ARMD_arm11ReadBytes, a, n, d); }
int arm11WriteHalfWords(R *r, uint32_t a, unsigned n, const uint16_t *d) { return coreWrite(r, arm11Memory, defaults().ARMD_arm11WriteHalfWords, a, n, d); }
int arm11ReadHalfWords(R *r, uint32_t a, unsigned n, uint16_t *d) { return coreRead(r, arm11Memory, defaults().ARMD_arm11ReadHalfWords, a, n, d); }
int arm11WriteWords(R *r, uint32_t a, unsigned n, const uint32_t *d) { return coreWrite(r, arm11Memory, defaults().ARMD_arm11WriteWords, a, n, d); }
int arm11ReadWords(R *r, uint32_t a, unsigned n, uint32_t *d) { return coreRead(r, arm11Memory, defaults().ARMD_arm11ReadWords, a, n, d); }

int arm11ExecuteInstruction(R *r, uint32_t instruction)
{
    if (arm11Memory.fallback(r))
        return defaults().ARMD_arm11ExecuteInstruction(r, instruction);
    // The probe sends no reply here, so 1 means that the request went out, not that the
    // instruction has completed.
    BriselRequest(0x77).u32(instruction).send(r);
    return 1;
}

int arm11ReadCoreRegister(R *r, unsigned reg, uint32_t *value)
{
    if (arm11Memory.fallback(r))
        return defaults().ARMD_arm11ReadCoreRegister(r, reg, value);
    // The reply is the register value alone, with no result word, unlike the ARMv7 command. A link
    // failure shows up as an exception.
    const uint32_t word = wordQuery(r, BriselRequest(0x78).u32(reg));
    if (value)
        *value = word;
    return 1;
}

int arm11WriteCoreRegister(R *r, unsigned reg, uint32_t value)
{
    if (arm11Memory.fallback(r))
        return defaults().ARMD_arm11WriteCoreRegister(r, reg, value);
    // Sent without waiting for an answer; reading a result word here would time out or take bytes
    // of a later reply.
    BriselRequest(0x79).u32(reg).u32(value).send(r);
    return 1;
}

int arm11ReadCoreRegisters(R *r, unsigned mask, uint32_t *values)
{
    if (arm11Memory.fallback(r))
        return defaults().ARMD_arm11ReadCoreRegisters(r, mask, values);
    // Same reply layout as the ARMv7 command, so the masked copy is shared and only the command
    // byte differs.
    return readRegistersByMask(r, 0x7A, mask, values);
}

// --- Adapter queries ----------------------------------------------------------------------------

int selectDebugInterface(R *r, unsigned code)
{
    // Firmware before 2.0 is not asked: codes 1 to 5 are accepted on the host and others give 0.
    if (!firmwareAtLeast(r, 2, 0))
        return code >= 1 && code <= 5 ? 1 : 0;
    return int(wordQuery(r, BriselRequest(0x4D).u32(code)));
}

unsigned getClockFrequency(R *r, unsigned *auxOut)
{
    // Without the capability the answer is 0 and auxOut is not written.
    if (!capable(r, BriselCapClockQuery))
        return 0;
    BriselRequest(0x85).send(r);
    uint32_t words[2];
    receiveWords(r, words, 2);
    // Both words are read in any case; a null auxOut only drops the second.
    if (auxOut)
        *auxOut = words[1];
    return words[0];
}

unsigned readAdapterWords(R *r, unsigned index, unsigned count, uint32_t *values)
{
    if (!capable(r, BriselCapClockQuery))
        return 0;
    BriselRequest(0x86).u32(index).u32(count).send(r);
    // values must have room for count words. The return value is count, or 0 when the probe lacks
    // the capability and nothing was stored.
    receiveWords(r, values, count);
    return count;
}

int statusByte(R *r, uint8_t command)
{
    // A real answer is a byte from 0 to 255, so -1 cannot be mistaken for one.
    if (!capable(r, BriselCapStatusBytes))
        return -1;
    return byteQuery(r, BriselRequest(command));
}

int readStatusByteA(R *r) { return statusByte(r, 0x6A); }
int readStatusByteB(R *r) { return statusByte(r, 0x6B); }

int getTargetVoltage(R *r)
{
    // -1 means that the probe cannot measure; otherwise its reply word is passed on unscaled.
    if (!capable(r, BriselCapVoltage))
        return -1;
    return int(wordQuery(r, BriselRequest(0x59)));
}

// --- SWO capture --------------------------------------------------------------------------------

int swoConfigure(R *r, unsigned *baud, unsigned *prescaler)
{
    if (!capable(r, BriselCapSWO))
        return 0;
    // Both parameters are in and out: the requested values are sent, then replaced by the two
    // words of the reply. The pointers must not be null. Without the capability they stay
    // unchanged and the result is 0.
    BriselRequest(0x63).u32(*baud).u32(*prescaler).send(r);
    uint32_t words[2];
    receiveWords(r, words, 2);
    *baud = words[0];
    *prescaler = words[1];
    return 1;
}

int swoCommand(R *r, uint8_t command)
{
    if (!capable(r, BriselCapSWO))
        return 0;
    // Stop, start and flush have no reply, so 1 only says that the command was sent.
    BriselRequest(command).send(r);
    return 1;
}

int swoStop(R *r) { return swoCommand(r, 0x64); }
int swoStart(R *r) { return swoCommand(r, 0x65); }
int swoFlush(R *r) { return swoCommand(r, 0x66); }

unsigned swoQuery(R *r, unsigned what)
{
    // 0 is returned without the capability, but the probe may answer 0 as well, so the value alone
    // does not show whether SWO is supported.
    if (!capable(r, BriselCapSWO))
        return 0;
    return wordQuery(r, BriselRequest(0x67).u32(what));
}

// More than a probe could have buffered: a count this large is a garbled reply, never an
// allocation.
constexpr uint32_t maxSwoBytes = 16u << 20;

uint8_t *swoRead(R *r, unsigned *size)
{
    if (!capable(r, BriselCapSWO))
        return nullptr;
    // The byte count comes first as a word of its own; the data follows only when it is not 0.
    const uint32_t n = wordQuery(r, BriselRequest(0x68));
    if (n > maxSwoBytes)
        throw HException("hardware error: target JTAG adapter SWO reply is garbled");
    *size = n;
    // An empty buffer gives a null pointer with *size = 0. A null pointer without the capability
    // leaves *size as it was.
    if (n == 0)
        return nullptr;
    // The unique_ptr frees the buffer if the receive throws. On success the caller takes over the
    // array and must release it with delete[].
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[n]);
    ARMD_briselReceive(r, bytes.get(), int(n));
    return bytes.release();
}

} // namespace

// Runs after ARMD_init, so slots not assigned here keep what that or an earlier installer put in
// them. A new operation has to be added to this list, or calls through the record will go on
// reaching the previous function.
void installDebugPort(R *r)
{
    r->ARMD_switchJTAGSWD = switchJTAGSWD;
    r->ARMD_resetDebugPort = resetDebugPort;
    r->ARMD_wakeFromDormant = wakeFromDormant;
    r->ARMD_selectAPAccess = selectAPAccess;
    r->ARMD_writeSELECT = writeSELECT;
    r->ARMD_selectAP = selectAP;
    r->ARMD_writeDPAP = writeDPAP;
    r->ARMD_writeDPNoAck = writeDPNoAck;
    r->ARMD_readDPAP = readDPAP;
    r->ARMD_modifyCSW = modifyCSW;
    r->ARMD_apWriteBytes = apWriteBytes;
    r->ARMD_apReadBytes = apReadBytes;
    r->ARMD_apWriteHalfWords = apWriteHalfWords;
    r->ARMD_apReadHalfWords = apReadHalfWords;
    r->ARMD_apWriteWords = apWriteWords;
    r->ARMD_apReadWords = apReadWords;
    r->ARMD_apReadWordsFixed = apReadWordsFixed;
    r->ARMD_apVerifyWords = apVerifyWords;
    r->ARMD_cmReadRegisters = cmReadRegisters;
    r->ARMD_cmRestoreRegisters = cmRestoreRegisters;
    r->ARMD_readAPRepeated = readAPRepeated;
    r->ARMD_writeAPRepeated = writeAPRepeated;
    r->ARMD_v7ReadCoreRegisters = v7ReadCoreRegisters;
    r->ARMD_cmReadRegister = cmReadRegister;
    r->ARMD_cmWriteRegister = cmWriteRegister;
    r->ARMD_v7ReadCoreRegister = v7ReadCoreRegister;
    r->ARMD_v7WriteCoreRegister = v7WriteCoreRegister;
    r->ARMD_v7WriteBytes = v7WriteBytes;
    r->ARMD_v7ReadBytes = v7ReadBytes;
    r->ARMD_v7WriteHalfWords = v7WriteHalfWords;
    r->ARMD_v7ReadHalfWords = v7ReadHalfWords;
    r->ARMD_v7WriteWords = v7WriteWords;
    r->ARMD_v7ReadWords = v7ReadWords;
    r->ARMD_arm11ExecuteInstruction = arm11ExecuteInstruction;
    r->ARMD_arm11ReadCoreRegister = arm11ReadCoreRegister;
    r->ARMD_arm11WriteCoreRegister = arm11WriteCoreRegister;
    r->ARMD_arm11ReadCoreRegisters = arm11ReadCoreRegisters;
    r->ARMD_arm11WriteBytes = arm11WriteBytes;
    r->ARMD_arm11ReadBytes = arm11ReadBytes;
    r->ARMD_arm11WriteHalfWords = arm11WriteHalfWords;
    r->ARMD_arm11ReadHalfWords = arm11ReadHalfWords;
    r->ARMD_arm11WriteWords = arm11WriteWords;
    r->ARMD_arm11ReadWords = arm11ReadWords;
    r->ARMD_selectDebugInterface = selectDebugInterface;
    r->ARMD_getClockFrequency = getClockFrequency;
    r->ARMD_readAdapterWords = readAdapterWords;
    r->ARMD_readStatusByteA = readStatusByteA;
    r->ARMD_readStatusByteB = readStatusByteB;
    r->ARMD_getTargetVoltage = getTargetVoltage;
    r->ARMD_swoConfigure = swoConfigure;
    r->ARMD_swoStop = swoStop;
    r->ARMD_swoStart = swoStart;
    r->ARMD_swoFlush = swoFlush;
    r->ARMD_swoQuery = swoQuery;
    r->ARMD_swoRead = swoRead;
}

} // namespace ARMDBriselOperations
