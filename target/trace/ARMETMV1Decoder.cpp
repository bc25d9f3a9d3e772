/*
 * decode walks the records, one per cycle, and lets the status choose a handler, which reports the
 * instruction at pc and moves pc on with the help of the program image. Addresses and data come
 * from the packet bits of nearby records through PacketReader, so a handler may look ahead and say
 * in resume where the walk continues. No instruction or data access is reported until a branch
 * address has been read and synchronised is set.
 */
#include "ARMETMV1Decoder.h"

// Turns records into bytes. The position is the record index plus, on the 16-bit port, whether the
// upper byte of that record comes next.
class ARMETMV1Decoder::PacketReader
{
public:
    PacketReader(const ETMCycleRecord *records, size_t count, int port, size_t start)
        : records(records), count(count), port(port), index(start)
    {
    }

    bool next(uint8_t &byte)
    {
        if (index >= count)
            return false;
        if (port == Port4Bit) {
            // The low nibble comes first: packets 0x5 and 0xA make 0xA5. If the records end after
            // the first, the upper nibble is 0.
            byte = records[index++].tracepkt & 0x0F;
            if (index < count)
                byte |= (records[index++].tracepkt & 0x0F) << 4;
        } else if (port == Port16Bit) {
            byte = uint8_t(records[index].tracepkt >> (upper ? 8 : 0));
            if (upper)
                ++index;
            upper = !upper;
        } else {
            byte = uint8_t(records[index++].tracepkt);
        }
        return true;
    }

    // The first record after the bytes read so far.
    size_t end() const { return upper ? index + 1 : index; }

    // Branch and data addresses: seven bits a byte, the fifth byte the top four.
    size_t readAddress(uint32_t &address, size_t start)
    {
        size_t bytes = 0;
        for (int k = 0; k < 5; ++k) {
            uint8_t byte;
            if (!next(byte))
                break;
            ++bytes;
            address = withAddressByte(address, k, byte);
            if (!(byte & 0x80))
                break;
        }
        // The result is the number of records used, or 0 if no byte could be read. Three bytes on
        // the 16-bit port use two records.
        return bytes == 0 ? 0 : end() - start;
    }

private:
    const ETMCycleRecord *records;
    size_t count;
    int port;
    size_t index;
    bool upper = false;
};

ARMETMV1Decoder::ARMETMV1Decoder(uint32_t architecture, uint32_t coreType)
    : arch(architecture), core(coreType)
{
}

int ARMETMV1Decoder::status(size_t index) const
{
    const ETMCycleRecord &record = records[index];
    // A trigger carries the real status in its packet bits; a trigger there again counts as
    // nothing, so that a corrupt record cannot hold the decoder on one cycle.
    return record.pipestat == TR ? record.tracepkt & 7 : record.pipestat & 7;
}

uint32_t ARMETMV1Decoder::advance() const
{
    return pc + ((pc & 1) ? 2 : 4);
}

// If the image cannot be read, pc stays where it is.
void ARMETMV1Decoder::executed()
{
    uint32_t word;
    if (!(pc & 1)) {
        if (!readInstruction(pc, true, word))
            return;
        if (((word >> 25) & 7) == 5)
            pc = armBranchTarget(pc, word);
        else
            pc += 4;
        return;
    }
    uint32_t a, h;
    if (!readThumbHalfword(pc, a, h))
        return;
    uint32_t next;
    if ((h & 0xF000) == 0xD000) {
        next = thumbBranchTarget(a, h, 8);
    } else if ((h & 0xF800) == 0xE000) {
        next = thumbBranchTarget(a, h, 11);
    } else if ((h & 0xF800) == 0xF000) {
        uint32_t g;
        if (!readInstruction(a + 2, false, g))
            return;
        // Both halves of the pair form the target: 0xF001 and 0xF802 at 0x8000 give 0x8000 + 4 + 4
        // + 4096 = 0x9008.
        next = a + 4 + 2 * (g & 0x7FF) + 4096 * signExtend(h & 0x7FF, 11);
        if ((g & 0xF800) == 0xE800)
            next &= ~3u;
        // The second half of the pair has a cycle of its own.
        skipNext = true;
    } else {
        next = a + 2;
    }
    pc = next | 1;
}

// The packets start at the first wait cycle noted, or at this cycle if there was none. One reader
// takes the address and then the value, because the value begins where the address ends.
void ARMETMV1Decoder::dataExecuted(size_t b, size_t &resume)
{
    instruction(pc, true);
    bool isLoad = false;
    int size = 4;
    classifyDataAccess(pc, isLoad, size);
    const size_t start = dataStart != 0 ? dataStart : b;
    PacketReader reader(records, count, port, start);
    reader.readAddress(dataAddress, start);
    uint32_t value = 0;
    for (int k = 0; k < size; ++k) {
        uint8_t byte;
        if (!reader.next(byte))
            break;
        value |= uint32_t(byte) << (8 * k);
    }
    dataAccess(isLoad, dataAddress, size, value);
    pc = advance();
    const size_t end = reader.end();
    // Wait cycles whose packets were used up here are passed over, or they would be noted as the
    // start of the next data.
    while (resume < end && resume < count && status(resume) == WT)
        ++resume;
}

// Returns false, which ends decoding, when the two statuses that follow the branch are no longer
// in the records.
bool ARMETMV1Decoder::branchExecuted(size_t b, size_t &resume)
{
    if (count - b < 3)
        return false;
    // A further branch status in the next two cycles takes over: decoding resumes there and no
    // address is read for this one.
    for (size_t r = b + 1; r <= b + 2; ++r) {
        const int s = status(r);
        if (s == BE || s == BD) {
            resume = r;
            return true;
        }
    }
    if (synchronised)
        instruction(pc, true);
    // The two statuses tell how many tracesync records to pass over. Statuses 1 and then 0 give 0
    // * 4 + 1 = 1, so the address starts at the second such record, counted from b.
    int n = status(b + 2) * 4 + status(b + 1);
    bool read = false;
    for (size_t r = b; r < count; ++r) {
        if (!records[r].tracesync)
            continue;
        if (n-- > 0)
            continue;
        PacketReader reader(records, count, port, r);
        read = reader.readAddress(branchAddress, r) != 0;
        break;
    }
    // Without an address pc is unknown, so reporting stops until a later branch supplies one.
    synchronised = read;
    if (read)
        pc = branchAddress;
    // The two cycles after the branch served as the count and are not instructions of their own.
    resume = b + 3;
    return true;
}

// All state is reset, so each call decodes its records independently. The array is not copied and
// must last until the call returns.
void ARMETMV1Decoder::decode(int portKind, const ETMCycleRecord *recordArray, size_t recordCount)
{
    port = portKind;
    records = recordArray;
    count = recordCount;
    pc = branchAddress = dataAddress = 0;
    synchronised = false;
    dataStart = 0;
    skipNext = false;
    size_t b = 0;
    while (b < count) {
        progress(b);
        if (skipNext) {
            skipNext = false;
            ++b;
            continue;
        }
        size_t resume = b + 1;
        switch (status(b)) {
        case IE:
            if (synchronised)
                instruction(pc, true);
            executed();
            dataStart = 0;
            break;
        case DE:
            if (synchronised)
                dataExecuted(b, resume);
            dataStart = 0;
            break;
        case IN:
            if (synchronised) {
                instruction(pc, false);
                pc = advance();
            }
            break;
        case WT:
            // Only the first wait cycle of a run is kept, since the packets may begin there.
            if (dataStart == 0)
                dataStart = b;
            break;
        case BE:
            if (!branchExecuted(b, resume))
                return;
            dataStart = 0;
            break;
        default: // BD, TD, and a trigger whose real status is a trigger again
            break;
        }
        b = resume;
    }
}
