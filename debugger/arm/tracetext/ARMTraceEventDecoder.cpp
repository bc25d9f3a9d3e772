/*
 * Reads trace records in order and turns them into numbered events with a kind, address and text,
 * adding call and return events of its own between them. decodeTraceEvent does this work;
 * counting, seeking and stepping are loops around it. When one record yields a second event, or an
 * event needs the record after it, the rest waits in the pending members, which the next call uses
 * up before it fetches anything new. Events the kind mask rejects are still decoded and numbered,
 * only flagged hidden, so the mask doesn't change the numbering. Seeking and counting both rewind
 * first.
 */
#include "ARMTraceEventDecoder.h"

#include "base/link/NumberText.h"

namespace {

// All ones can't be a 32-bit target address, so it marks events without one while address 0 stays
// usable.
constexpr uint64_t noAddress = ~uint64_t(0);

// The digit count is a minimum: 0x1f in four digits gives 001f, and a longer value isn't cut.
QString hex(uint64_t value, int digits) { return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')); }

// The record's value in as many digits as its size holds.
QString valueHex(const ARMTraceRecord &record) { return hex(record.value, int(2 * record.size)); }

// Indexed by exception number; the null slots are shown as "Unknown".
const char *const arExceptionNames[16] = {"None",   "HaltingDebug", "SMC",           "HypMode",
                                          "AsyncDataAbort", "Jazelle", nullptr, nullptr,
                                          "Reset",  "Undef",        "SVC",           "PrefetchAbort",
                                          "SyncDataAbort", "GenericException", "IRQ", "FIQ"};

// Names the fixed M-profile exceptions and the negative pseudo numbers. Null sends the caller on
// to the vector table, which is how external interrupts get their names.
const char *mExceptionName(int n)
{
    switch (n) {
    case 0: return "Execution";
    case 1: return "Reset";
    case 2: return "NMI";
    case 3: return "HardFault";
    case 4: return "MemManage";
    case 5: return "BusFault";
    case 6: return "UsageFault";
    case 7: return "SecureFault";
    case 11: return "SVCall";
    case 12: return "DebugMonitor";
    case 14: return "PendSV";
    case 15: return "SysTick";
    case -1: return "Exception";
    case -2: return "Debug halt";
    case -3: return "Lazy FP push";
    case -4: return "Lockup";
    default: return nullptr;
    }
}

} // namespace

ARMTraceEventDecoder::ARMTraceEventDecoder(ARMTraceEnvironment *environment, bool isMProfile, int selectedCoreId)
    : environment(environment), isMProfile(isMProfile), selectedCoreId(selectedCoreId)
{
}

// Drops everything carried from one event to the next, so a half-finished call or a read-ahead
// record from an earlier pass can't surface in the new one. Cached exception names go too, as they
// were looked up through the old vector base.
void ARMTraceEventDecoder::rewind()
{
    environment->rewindTrace();
    vectorBase = environment->vectorBase();
    exceptionNameCache.clear();
    pendingRecord.reset();
    pendingCallName.clear();
    pendingReturnName.clear();
    traceEventNumber = 0;
    indirectCallPending = false;
}

// Counts the visible events only, while event numbers include the hidden ones. The pass runs to
// the last record, so a listing has to seek again afterwards.
int ARMTraceEventDecoder::traceEventCount(int filter)
{
    seekTraceEvent(filter, 0);
    int count = 0;
    uint64_t address, timestamp;
    QString text;
    int kind, number;
    bool hidden;
    while (decodeTraceEvent(filter, address, timestamp, text, kind, number, true, hidden))
        if (!hidden)
            ++count;
    return count;
}

void ARMTraceEventDecoder::seekTraceEvent(int filter, int position)
{
    rewind();
    uint64_t address, timestamp;
    QString text;
    int kind, number = 0;
    bool hidden;
    // Records can't simply be skipped, because call and return events take numbers too. For
    // position 7 the loop ends once event 6 is decoded, and the next one decoded is 7.
    while (number < position - 1 && decodeTraceEvent(filter, address, timestamp, text, kind, number, true, hidden)) {
    }
}

bool ARMTraceEventDecoder::nextTraceEvent(int filter, uint64_t &address, uint64_t &timestamp, QString &text,
                                          int &kind, int &number)
{
    bool hidden = false, decoded;
    // Hidden events are stepped over here. When false is returned the records have run out and the
    // outputs describe no event.
    do
        decoded = decodeTraceEvent(filter, address, timestamp, text, kind, number, false, hidden);
    while (decoded && hidden);
    return decoded;
}

bool ARMTraceEventDecoder::finishPending(QString &name, const char *suffix, int bit, uint64_t &address,
                                         QString &text, int &kind, int &number, bool countOnly, int filter,
                                         bool &hidden)
{
    address = noAddress;
    // The text is built before the clear below, since name refers to the pending member itself.
    if (!countOnly)
        text = name + QLatin1String(suffix);
    // Clearing the name is what ends the pending state; otherwise each later call would produce
    // the same line again.
    name.clear();
    kind = bit;
    hidden = !(filter & bit);
    number = traceEventNumber++;
    return true;
}

bool ARMTraceEventDecoder::decodeTraceEvent(int filter, uint64_t &address, uint64_t &timestamp, QString &text,
                                            int &kind, int &number, bool countOnly, bool &hidden)
{
    ARMTraceRecord record;
    // A record put back comes first. Next come the call and return lines left by the previous
    // instruction, so they stand directly after it, and only then a new record.
    if (pendingRecord) {
        record = *pendingRecord;
        pendingRecord.reset();
    } else if (!pendingCallName.isEmpty()) {
        return finishPending(pendingCallName, " Called", FunctionCalled, address, text, kind, number, countOnly,
                             filter, hidden);
    } else if (!pendingReturnName.isEmpty()) {
        return finishPending(pendingReturnName, " Returned", FunctionReturned, address, text, kind, number,
                             countOnly, filter, hidden);
    } else {
        const ARMTraceRecord *next = environment->nextTraceRecord();
        if (!next)
            return false;
        record = *next;
    }
    // The target of a call through a register isn't in the instruction, so the address of the
    // record that follows it is taken as the callee.
    if (indirectCallPending) {
        indirectCallPending = false;
        pendingCallName = environment->symbolAt(record.address & ~1u);
        // The record was only needed for its address. It is put back so that the next call decodes
        // it as an event of its own, after the "Called" line.
        pendingRecord = record;
        timestamp = record.timestamp;
        return finishPending(pendingCallName, " Called", FunctionCalled, address, text, kind, number, countOnly,
                             filter, hidden);
    }
    address = noAddress;
    timestamp = record.timestamp;
    text.clear();
    number = traceEventNumber;
    kind = Other;
    // Core 0 selects all cores. Records of other cores skip the switch, so their instructions
    // never produce call or return events.
    hidden = selectedCoreId != 0 && selectedCoreId != record.context;
    if (!hidden) {
        switch (record.kind) {
        case 0:
        case 1:
            decodeInstruction(record, address, text, kind, countOnly, hidden);
            break;
        case 2:
            kind = DataWrite;
            address = record.address;
            if (!countOnly)
                text = QStringLiteral("Write 0x%1 to 0x%2").arg(valueHex(record), hex(record.address, 8));
            break;
        case 3:
            kind = DataRead;
            address = record.address;
            if (!countOnly)
                text = QStringLiteral("Read 0x%1 from 0x%2").arg(valueHex(record), hex(record.address, 8));
            break;
        case 4:
            text = instrumentationText(record, address, kind);
            break;
        case 5:
        case 6:
        case 7: {
            static const char *const suffixes[] = {" Entered", " Exited", " Resumed"};
            static const int kinds[] = {ExceptionEntered, ExceptionExited, ExceptionResumed};
            // Record kinds 5, 6 and 7 index both tables from 0: kind 6 picks " Exited" and
            // ExceptionExited.
            kind = kinds[record.kind - 5];
            address = record.address;
            if (!countOnly)
                text = traceExceptionName(int(record.value)) + QLatin1String(suffixes[record.kind - 5]);
            break;
        }
        case 8: {
            kind = Sleeping;
            text = QStringLiteral("Sleeping");
            const ARMTraceRecord *next;
            // A run of sleep records becomes one event. The loop has to read one record too far to
            // find the end of the run, and that record is kept for the next call.
            while ((next = environment->nextTraceRecord()) && next->kind == 8) {
            }
            if (next)
                pendingRecord = *next;
            break;
        }
        case 9:
            kind = Invalid;
            if (!record.value) {
                text = QStringLiteral("Trace Overflow");
            } else {
                static const char *const counters[] = {" CPI", " EXCCNT", " SLEEPCNT", " LSUCNT", " FOLDCNT", " POSTCNT"};
                text = QStringLiteral("Event:");
                // Each set bit adds its counter's name: value 5 has bits 0 and 2 and gives "Event:
                // CPI SLEEPCNT".
                for (int bit = 0; bit < 6; ++bit)
                    if (record.value & (1u << bit))
                        text += QLatin1String(counters[bit]);
            }
            break;
        case 10:
            kind = DataRead;
            text = QStringLiteral("Address 0x%1 accessed").arg(hex(record.address, int(2 * record.size)));
            break;
        default:
            // Kind 11 and kinds no bit is assigned to: an event of no text.
            kind = Other;
            break;
        }
        // An instruction hidden by the function filter must stay hidden, so the kind mask is
        // applied only to events still visible.
        if (!hidden)
            hidden = !(filter & kind);
    }
    // Hidden events use up a number as well, which seekTraceEvent relies on.
    ++traceEventNumber;
    return true;
}

void ARMTraceEventDecoder::decodeInstruction(const ARMTraceRecord &record, uint64_t &address, QString &text,
                                             int &kind, bool countOnly, bool &hidden)
{
    // Tested before bit 0 is masked off, which would turn the value into 0xFFFFFFFE.
    if (record.address == 0xFFFFFFFF) {
        kind = Invalid;
        text = QStringLiteral("***Invalid PC****");
        return;
    }
    kind = Instruction;
    const uint32_t pc = record.address & ~1u;
    address = pc;
    // Leaving here also means that calls and returns made by a filtered-out function get no lines.
    if (environment->isFilteredOut(pc)) {
        hidden = true;
        return;
    }
    const bool thumb = environment->instructionSetAt(pc) == 2;
    // Thumb calls and returns may be 32-bit: their second halfword is read when it is there.
    uint8_t bytes[4] = {};
    // Without the program's bytes the event keeps its address and kind but has no text, and no
    // call or return is looked for.
    if (!environment->programCode(pc, thumb ? 2 : 4, bytes))
        return;
    if (thumb)
        environment->programCode(pc + 2, 2, bytes + 2);
    // Kind 1 is an instruction that was not executed, so it can neither call nor return. The
    // search runs even when the mask hides instructions, so call lines can be listed on their own.
    // A call is named after its target, a return after the function holding the instruction; an
    // empty name gives no line.
    if (record.kind == 0) {
        uint32_t target = 0;
        if (directCallTarget(pc, bytes, thumb, target))
            pendingCallName = environment->symbolAt(target);
        else if (isReturn(bytes, thumb))
            pendingReturnName = environment->symbolAt(pc);
        else if (isIndirectCall(bytes, thumb))
            indirectCallPending = true;
    }
    if (!countOnly) {
        text = environment->disassemble(pc, bytes, thumb);
        if (record.kind == 1)
            text += QLatin1String(" (Instruction Not Executed)");
    }
}

// Gives ports 28 to 31 a special reading for 4-byte writes only. When no name is found, the write
// is shown in the general form: 0x8001 on port 30 becomes "#30 0x00008001".
QString ARMTraceEventDecoder::instrumentationText(const ARMTraceRecord &record, uint64_t &address, int &kind)
{
    kind = Instrumentation;
    const uint32_t port = record.address;
    if (record.size == 4) {
        if (port == 28) {
            address = record.value & ~1u;
            return QStringLiteral("28");
        }
        if (port == 29 || port == 30) {
            const QString name = environment->symbolAt(record.value & ~1u);
            if (!name.isEmpty()) {
                kind = port == 30 ? FunctionCalled : FunctionReturned;
                return name + QLatin1String(port == 30 ? " Called" : " Returned");
            }
        } else if (port == 31) {
            const QString name = environment->taskName(record.value);
            if (!name.isEmpty()) {
                kind = TaskSwitch;
                return name + QLatin1String(" Scheduled");
            }
        }
    }
    // Single printable ASCII characters are shown as such: 0x41 on port 0 gives "#0 A", while 0x0a
    // gives "#0 0x0a".
    if (record.size == 1 && record.value >= 0x20 && record.value < 0x7F)
        return QStringLiteral("#%1 %2").arg(port).arg(QChar(char(record.value)));
    return QStringLiteral("#%1 0x%2").arg(port).arg(valueHex(record));
}

// Fixed names come first, then the symbol of the handler in the vector table, then a numbered
// fallback. With no symbol, exception 21 becomes "ExtIRQ 5".
QString ARMTraceEventDecoder::traceExceptionName(int n)
{
    if (!isMProfile) {
        const char *name = n >= 0 && n < 16 ? arExceptionNames[n] : nullptr;
        return QLatin1String(name ? name : "Unknown");
    }
    if (const char *name = mExceptionName(n))
        return QLatin1String(name);
    const auto cached = exceptionNameCache.find(n);
    if (cached != exceptionNameCache.end())
        return cached->second;
    QString text;
    if (n >= 0) {
        const uint32_t entryAddress = vectorBase + 4 * uint32_t(n);
        uint32_t entry = 0;
        // The load image is asked first; target memory is read only when the image has no entry
        // there or a zero one. Exception 21 has its entry at vectorBase + 84.
        if (!environment->programWord(entryAddress, entry) || !entry)
            entry = environment->peekWord(entryAddress);
        if (entry)
            text = environment->symbolAt(entry & ~1u);
    }
    if (text.isEmpty())
        text = n >= 16 ? QStringLiteral("ExtIRQ %1").arg(n - 16) : QStringLiteral("Reserved %1").arg(n);
    // The fallback is cached as well, so an unnamed exception costs one lookup in each pass.
    exceptionNameCache[n] = text;
    return text;
}

Endian::EndianType ARMTraceEventDecoder::codeOrder() const
{
    return environment->codeIsLittleEndian() ? Endian::LittleEndian : Endian::BigEndian;
}

uint16_t ARMTraceEventDecoder::halfword(const uint8_t *bytes) const
{
    return uint16_t(Endian::unpackNumber(bytes, 0, 2, codeOrder()));
}

uint32_t ARMTraceEventDecoder::word(const uint8_t *bytes) const
{
    return uint32_t(Endian::unpackNumber(bytes, 0, 4, codeOrder()));
}

bool ARMTraceEventDecoder::directCallTarget(uint32_t address, const uint8_t *bytes, bool thumb,
                                            uint32_t &target) const
{
    if (thumb) {
        const uint32_t h = halfword(bytes), h2 = halfword(bytes + 2);
        if ((h & 0xF800) != 0xF000 || !((h2 & 0xD000) == 0xD000 || (h2 & 0xD001) == 0xC000))
            return false;
        // J1 and J2 carry offset bits 23 and 22 combined with the sign. For F000 F802 at 0x8000, S
        // is 0 and both J bits are 1, so I1 and I2 are 0, the offset is 4 and the target 0x8008.
        const uint32_t S = (h >> 10) & 1, J1 = (h2 >> 13) & 1, J2 = (h2 >> 11) & 1;
        const uint32_t I1 = !(J1 ^ S), I2 = !(J2 ^ S);
        const uint32_t offset = (S << 24) | (I1 << 23) | (I2 << 22) | ((h & 0x3FF) << 12) | ((h2 & 0x7FF) << 1);
        // BLX switches to ARM code, whose base is the word-aligned pc.
        const bool exchange = (h2 & 0xD001) == 0xC000;
        target = ((address + 4) & (exchange ? ~3u : ~0u)) + uint32_t(signExtend(24, offset));
        return true;
    }
    const uint32_t w = word(bytes);
    // BLX has condition 1111 and uses bit 24 as H, so only the top seven bits are compared: FA and
    // FB both match. At 0x8000, EB000001 calls 0x800C and FB000001 calls 0x800E.
    const bool exchange = (w >> 25) == 0x7D;
    if (((w >> 24) & 0xF) != 0xB && !exchange)
        return false;
    // BLX's H bit is the halfword of its Thumb target.
    target = address + 8 + (uint32_t(signExtend(23, w & 0xFFFFFF)) << 2) + (exchange ? ((w >> 24) & 1) << 1 : 0);
    return true;
}

bool ARMTraceEventDecoder::isIndirectCall(const uint8_t *bytes, bool thumb) const
{
    // The register bits are masked out, and for ARM the condition too: 0x4798, blx r3, matches
    // 0x4780.
    return thumb ? (halfword(bytes) & 0xFF80) == 0x4780 : (word(bytes) & 0x0FFFFFF0) == 0x012FFF30;
}

bool ARMTraceEventDecoder::isReturn(const uint8_t *bytes, bool thumb) const
{
    if (thumb) {
        const uint32_t h = halfword(bytes), h2 = halfword(bytes + 2);
        // Accepts bx, pop with pc in its list (0xBD10 is pop {r4, pc}), the 32-bit ldr pc, [sp],
        // #4, and the 32-bit pop whose bit 15 selects pc.
        return (h & 0xFF80) == 0x4700 || (h >> 8) == 0xBD || (h == 0xF85D && h2 == 0xFB04)
               || (h == 0xE8BD && (h2 & 0x8000));
    }
    const uint32_t w = word(bytes);
    // The ARM forms under any condition: bx, a pop that includes pc, a post-indexed load of pc
    // from the stack, and mov pc, lr. E8BD8010, pop {r4, pc}, matches the second.
    return (w & 0x0FFFFFF0) == 0x012FFF10 || (w & 0x0FFF8000) == 0x08BD8000 || (w & 0x0FFFF004) == 0x049DF004
           || (w & 0x0FE0F00E) == 0x01A0F00E;
}
