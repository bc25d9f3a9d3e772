/*
 * Brings up an ARM debug port over SWD or JTAG, finds its access ports and moves target memory
 * through one of them, with the adapter record doing the wire work. Connecting identifies the
 * port, powers it up and then discovers access ports by ROM-table address for version 3 or by
 * number for other versions. The port indexes filled in through reportAccessPort steer the later
 * selections. Counted memory moves share one loop that tracks units and time, while byte ranges
 * are split into partial and whole words. The moves use whichever port is selected, so connecting
 * and selecting come first.
 */
#include "TaviskADIv5DebugInterface.h"

#include "HException.h"
#include "target/adapters/ARMDRecord.h"

#include <QElapsedTimer>
#include <cstring>

namespace {

// Debug-port register addresses.
enum : uint32_t { DPIDR = 0x0, ABORT = 0x0, CTRLSTAT = 0x4, SELECT = 0x8, RDBUFF = 0xC, TARGETSEL = 0xC };
// Register offsets of an ADIv6 access port from its base.
enum : uint32_t { AP6Registers = 0xD00, AP6BASE = 0xDF8, AP6IDR = 0xDFC, DEVARCH = 0xFBC };
// Both values are compared with the whole DEVARCH word, so a component that differs in a single
// bit is neither walked as a table nor kept as an access port.
constexpr uint32_t ROMTableArchitecture = 0x47700AF7, AccessPortArchitecture = 0x47700A17;
// Each acknowledge bit sits one above its request bit, 28 and 30, in the word that
// powerUpDebugPort writes.
constexpr uint32_t CDBGPWRUPACK = 1u << 29, CSYSPWRUPACK = 1u << 31;
// On SWD, the adapter configuration's ADIv6 bit says the SW-DP sleeps in dormant state at connect.
constexpr uint32_t DormantAtConnect = ARMDConfigJTAGDPAckCoding;
constexpr uint8_t FailedReadFill = 0xFE;
// Nested ADIv6 ROM tables deeper than this are taken for a loop.
constexpr int MaxTableDepth = 16;

// Takes bytes from the low end and pushes them in from the right: 0x11223344 gives 0x44332211, and
// the half word 0x1234 gives 0x3412. The cast to T drops what integer promotion keeps above a half
// word.
template <class T>
T swapped(T value)
{
    T out = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        out = T(out << 8 | (value >> (8 * i) & 0xFF));
    return out;
}

// Swaps a copy, so the caller's const buffer keeps its own order.
template <class T>
std::vector<T> swappedCopy(const T *data, uint32_t count)
{
    std::vector<T> out(data, data + count);
    for (T &value : out)
        value = swapped(value);
    return out;
}

} // namespace

TaviskADIv5DebugInterface::TaviskADIv5DebugInterface(ARMDRecord *adapter) : TaviskDebugInterface(adapter) {}
TaviskADIv5DebugInterface::~TaviskADIv5DebugInterface() = default;

// Leaves the adapter switched to debug-port access; a caller that wants an access port next must
// switch back.
bool TaviskADIv5DebugInterface::readDebugPort(uint32_t address, uint32_t &value)
{
    adapter->ARMD_selectAPAccess(adapter, 0);
    return adapter->ARMD_readDPAP(adapter, address, 1, &value) != 0;
}

// With identify false, debugPortVersion keeps the value of an earlier connect and still picks the
// discovery route on SWD. A JTAG port is then only switched and reset, neither powered up nor
// scanned here. The connected flag is set last, so a connect that throws does not set it.
void TaviskADIv5DebugInterface::connectDebugPort(bool identify, bool holdInReset)
{
    ARMDRecord *a = adapter;
    minimalDebugPort = false;
    a->ARMD_setSRST(a, holdInReset ? 0 : 1);
    a->ARMD_driveTRST(a, 1);
    if (a->configFlags & ARMDConfigSWD) {
        if (!a->ARMD_switchJTAGSWD(a, 1))
            throw HException("SWD adapter not detected");
        uint32_t dpidr = 0;
        // selectTarget does its own dormant wake-up and returns the DPIDR it read, so the wake-up
        // and link reset of the other branch are not repeated for a multi-drop target.
        if (targetSelect) {
            dpidr = selectTarget(targetSelect);
        } else {
            if ((a->configFlags & DormantAtConnect) || dormantOnPowerUpReset)
                a->ARMD_wakeFromDormant(a, 0x58, 8);
            a->ARMD_resetDebugPort(a);
            if (!readDebugPort(DPIDR, dpidr))
                dpidr = 0;
        }
        if (identify) {
            // Bit 16 marks a minimal debug port and bits 15 to 12 hold the version: 0x0BC11477
            // gives minimal and version 1.
            minimalDebugPort = dpidr & (1u << 16);
            debugPortVersion = dpidr >> 12 & 0xF;
            reportDPIDR(dpidr);
        }
    } else if (identify) {
        uint32_t idcode = 0;
        // All zeros or all ones is what a data line with nobody driving it reads as, so the port
        // is reset and asked again, up to ten times. After the tenth try the last value is used as
        // it is.
        for (int attempt = 0; attempt < 10; ++attempt) {
            resetDebugInterface();
            a->ARMD_setIR(a, 0xE);
            idcode = a->ARMD_readDR32(a);
            if (idcode != 0 && idcode != 0xFFFFFFFF)
                break;
        }
        // A JTAG-DP's part number is 0xBAxx; another device is connected all the same.
        const bool jtagDP = (idcode >> 20 & 0xFF) == 0xBA;
        // For example 0x4BA00477 shifted right by 20 is 0x4BA, and its low byte 0xBA selects the
        // JTAG-DP text.
        logMessage(QString::asprintf(jtagDP ? "IDCODE: 0x%08x JTAG-DP" : "IDCODE: 0x%08x", idcode));
        uint32_t dpidr = 0;
        // A DPv0 JTAG-DP answers address 0 with its IDCODE, or not at all.
        if (readDebugPort(DPIDR, dpidr) && dpidr != idcode) {
            debugPortVersion = dpidr >> 12 & 0xF;
            minimalDebugPort = dpidr & (1u << 16);
            reportDPIDR(dpidr);
        } else {
            // Version 0 sends the discovery below to scanAccessPorts.
            debugPortVersion = 0;
            minimalDebugPort = false;
            reportDPIDR(0);
        }
    } else {
        a->ARMD_switchJTAGSWD(a, 0);
        a->ARMD_resetDebugPort(a);
    }
    if (identify || (a->configFlags & ARMDConfigSWD)) {
        // A DPv3's access ports and ROM tables lie in the debug power domain too.
        powerUpDebugPort();
        // ADIv6 access ports are reached by address and have no number to probe, so they are found
        // through ROM tables.
        if (debugPortVersion == 3)
            discoverADIv6AccessPorts();
        else
            scanAccessPorts();
    }
    // readADIv6Register leaves debug-port access on, so access-port access has to be set again
    // before the CSW is changed.
    a->ARMD_selectAPAccess(a, 1);
    if (ahbCSWClearMask || ahbCSWSetBits)
        a->ARMD_modifyCSW(a, ahbCSWClearMask, ahbCSWSetBits);
    connected = true;
}

// Wakes the wire, names one target on a shared SWD line and then proves that this target answers.
// The DPIDR read has to come straight after TARGETSEL, since it is the first access the chosen
// target acknowledges.
uint32_t TaviskADIv5DebugInterface::selectTarget(uint32_t targetSel)
{
    ARMDRecord *a = adapter;
    a->ARMD_wakeFromDormant(a, 0x58, 8);
    a->ARMD_selectAPAccess(a, 0);
    // No target drives an acknowledge for TARGETSEL.
    a->ARMD_writeDPNoAck(a, TARGETSEL, targetSel);
    uint32_t dpidr = 0, dlpidr = 0, targetid = 0;
    if (!readDebugPort(DPIDR, dpidr))
        throw HException("Failed to read dpidr");
    // Address 4 is banked by SELECT: bank 3 shows the DLPIDR there and bank 2 the TARGETID.
    a->ARMD_writeSELECT(a, 3);
    if (!readDebugPort(CTRLSTAT, dlpidr))
        throw HException("Failed to read dlpidr");
    a->ARMD_writeSELECT(a, 2);
    if (!readDebugPort(CTRLSTAT, targetid))
        throw HException("Failed to read targetid");
    // Without bank 0 the next access to address 4 would not reach CTRL/STAT, which
    // powerUpDebugPort writes and polls.
    a->ARMD_writeSELECT(a, 0);
    // The top four bits are the instance and the rest the target's identity. With 0x11002927 the
    // DLPIDR must have 1 in its top digit and the TARGETID must end in 1002927; the TARGETID's own
    // top digit is ignored.
    if ((targetSel >> 28) != (dlpidr >> 28) || (targetSel & 0x0FFFFFFF) != (targetid & 0x0FFFFFFF))
        throw HException("Target not selected");
    return dpidr;
}

void TaviskADIv5DebugInterface::resetDebugPortHardware()
{
    if (!targetSelect) {
        adapter->ARMD_switchJTAGSWD(adapter, (adapter->configFlags & ARMDConfigSWD) ? 1 : 0);
        adapter->ARMD_resetDebugPort(adapter);
    }
    // This leaves access port 0 selected, so a caller that works with another port must select it
    // again afterwards.
    powerUpDebugPort();
}

// Requests debug power, and system power too if systemPowerUp is set, then waits for the matching
// acknowledge bits. Access-port registers cannot be relied on before this returns. It throws when
// the acknowledge stays away for more than a second.
void TaviskADIv5DebugInterface::powerUpDebugPort()
{
    ARMDRecord *a = adapter;
    a->ARMD_selectAPAccess(a, 0);
    a->ARMD_writeDPAP(a, CTRLSTAT, systemPowerUp ? 0x50000032 : 0x10000032);
    if (a->configFlags & ARMDConfigSWD)
        a->ARMD_writeDPAP(a, ABORT, 0x1F);
    // With system power the status must have both bits of 0xA0000000 set, without it only
    // 0x20000000.
    const uint32_t wanted = CDBGPWRUPACK | (systemPowerUp ? CSYSPWRUPACK : 0);
    QElapsedTimer clock;
    clock.start();
    // The time is checked after the read, so the status is polled at least once. A failed read
    // counts as not ready and is tried again.
    do {
        uint32_t status = 0;
        if (a->ARMD_readDPAP(a, CTRLSTAT, 1, &status) && (status & wanted) == wanted) {
            a->ARMD_selectAP(a, 0, 0);
            return;
        }
    } while (clock.elapsed() <= 1000);
    throw HException("Cannot power up debug port");
}

// A TAP reset replaces the JTAG instruction, so 0xB (APACC) is loaded again. On SWD a multi-drop
// target has to be selected anew; a single target needs nothing here.
void TaviskADIv5DebugInterface::reselectAfterReset()
{
    if (!(adapter->configFlags & ARMDConfigSWD))
        adapter->ARMD_setIR(adapter, 0xB);
    else if (targetSelect)
        selectTarget(targetSelect);
}

// Reads the identification register of port 0, 1, 2 and so on, and stops at the first failed read
// or zero. Ports are thus expected to be numbered without gaps, and maxAccessPortNumber is an
// exclusive limit.
void TaviskADIv5DebugInterface::scanAccessPorts()
{
    for (uint32_t n = 0; n < maxAccessPortNumber; ++n) {
        uint32_t idr = 0;
        if (!readAccessPortRegister(n << 24 | 0xFC, idr) || idr == 0)
            return;
        reportAccessPort(n, idr, ahbAccessPort, apbAccessPort);
    }
}

// SELECT banks 1 and 2 turn address 0 into DPIDR1 and the base pointer. A base pointer that cannot
// be read, or whose bit 0 is clear, ends discovery quietly with no ports; once a base is given, a
// missing ROM table or an empty result throws.
void TaviskADIv5DebugInterface::discoverADIv6AccessPorts()
{
    ARMDRecord *a = adapter;
    a->ARMD_writeSELECT(a, 1);
    uint32_t dpidr1 = 0;
    if (readDebugPort(0x0, dpidr1))
        logMessage(QString::asprintf("DPIDR1: 0x%08x", dpidr1));
    a->ARMD_writeSELECT(a, 2);
    uint32_t basePointer = 0;
    if (!readDebugPort(0x0, basePointer) || !(basePointer & 1))
        return;
    const uint32_t base = basePointer & ~1u;
    logMessage(QString::asprintf("BASEPTR0: 0x%08x", base));
    uint32_t architecture = 0;
    if (!readADIv6Register(base | DEVARCH, architecture) || architecture != ROMTableArchitecture)
        throw HException("ROM Table not found");
    // The list is emptied first because ahbAccessPort and apbAccessPort index it; entries of an
    // earlier connect would shift the numbering.
    accessPortBase.clear();
    accessPortCount = 0;
    walkADIv6ROMTable(base, 0);
    if (accessPortCount == 0)
        throw HException("No Memory Access ports found");
}

// Follows a table's entries depth first. The depth limit ends the recursion when tables point back
// at each other, and the port count limit doubles as the limit on entries per table.
void TaviskADIv5DebugInterface::walkADIv6ROMTable(uint32_t table, int depth)
{
    if (depth > MaxTableDepth) {
        logMessage(QString::asprintf("ROM Table 0x%08x nested too deeply, not walked", table));
        return;
    }
    for (uint32_t i = 0; i < maxAccessPortNumber; ++i) {
        // Starting at 0 makes a read that stores nothing look like the end marker, which stops
        // this table.
        uint32_t entry = 0;
        readADIv6Register(table | (4 * i), entry);
        if (entry == 0)
            return;
        // The entry holds an offset from the table, and the addition wraps at 32 bits, so offsets
        // can point backwards: table 0x80000000 with entry 0xFFFFF003 gives 0x7FFFF000.
        const uint32_t component = table + (entry & 0xFFFFF000);
        uint32_t architecture = 0;
        readADIv6Register(component | DEVARCH, architecture);
        if (architecture == AccessPortArchitecture) {
            // Every access port found is kept, however many there are.
            accessPortBase.push_back(component);
            uint32_t idr = 0;
            readADIv6Register(component | AP6IDR, idr);
            // The count equals the index just filled in accessPortBase, so the transport can store
            // it as a port index through the two references.
            reportAccessPort(accessPortCount, idr, ahbAccessPort, apbAccessPort);
            ++accessPortCount;
        } else if (architecture == ROMTableArchitecture) {
            walkADIv6ROMTable(component, depth + 1);
        }
    }
}

// Values are kept for the next connect, and some also act at once on a connected port. The CSW
// masks change only when arguments 2 and 3 are both present; otherwise the earlier masks stay in
// force.
bool TaviskADIv5DebugInterface::setDebugInterfaceProperty(const QString &name, const PropertyArguments &arguments)
{
    ARMDRecord *a = adapter;
    if (name == "set_adiv5_AHB_ap_num") {
        ahbAccessPort = arguments.signedValue(1);
        const bool withCSW = arguments.count() >= 4;
        if (withCSW) {
            ahbCSWClearMask = arguments.unsignedValue(2);
            ahbCSWSetBits = arguments.unsignedValue(3);
        }
        if (connected) {
            a->ARMD_selectAP(a, uint32_t(ahbAccessPort), 0);
            if (withCSW)
                a->ARMD_modifyCSW(a, ahbCSWClearMask, ahbCSWSetBits);
        }
    } else if (name == "set_adiv5_APB_ap_num") {
        apbAccessPort = arguments.signedValue(1);
    } else if (name == "set_adiv5_CSYSPWRUP") {
        systemPowerUp = arguments.booleanValue(1);
    } else if (name == "max_ap_num") {
        maxAccessPortNumber = arguments.unsignedValue(1);
    } else if (name == "TARGETSEL") {
        targetSelect = arguments.unsignedValue(1);
        // Before connecting, storing the value is enough, since connectDebugPort selects the
        // target itself. Zero turns multi-drop selection off.
        if (targetSelect && connected)
            selectTarget(targetSelect);
    } else if (name == "dormant_on_powerup_reset") {
        dormantOnPowerUpReset = arguments.booleanValue(1);
    } else {
        return false;
    }
    return true;
}

// For version 3 ahbAccessPort is an index into accessPortBase; otherwise it is the port number for
// SELECT's top byte, so port 2 gives 0x02000000. The CSW masks are applied on each selection,
// which keeps the configured access attributes after work on another port.
void TaviskADIv5DebugInterface::selectSystemAccessPort()
{
    ARMDRecord *a = adapter;
    if (debugPortVersion == 3 && ahbAccessPort >= 0 && uint32_t(ahbAccessPort) < accessPortBase.size())
        a->ARMD_writeSELECT(a, accessPortBase[size_t(ahbAccessPort)] + AP6Registers);
    else
        a->ARMD_writeSELECT(a, uint32_t(ahbAccessPort) << 24);
    a->ARMD_modifyCSW(a, ahbCSWClearMask, ahbCSWSetBits);
}

// In an ADIv6 port the register banks lie behind the port's base, so bank 1 of a port at 0x2000 is
// selected as 0x2D10. That branch tells only bank 1 from the rest.
void TaviskADIv5DebugInterface::selectDebugAccessPort(unsigned bank)
{
    ARMDRecord *a = adapter;
    if (debugPortVersion == 3 && apbAccessPort >= 0 && uint32_t(apbAccessPort) < accessPortBase.size()) {
        a->ARMD_selectAPAccess(a, 0);
        a->ARMD_writeSELECT(a, accessPortBase[size_t(apbAccessPort)] + AP6Registers + (bank == 1 ? 0x10 : 0));
        a->ARMD_selectAPAccess(a, 1);
    } else {
        a->ARMD_selectAP(a, uint32_t(apbAccessPort), bank);
    }
}

// The address packs the port in the top byte, the bank in bits 7 to 4 and the register in the low
// four bits: 0x010000F8 is port 1, bank 0xF, register 8. Afterwards the system port, or the debug
// port if there is none, is selected again, so memory moves can go on.
bool TaviskADIv5DebugInterface::readAccessPortRegister(uint32_t address, uint32_t &value)
{
    ARMDRecord *a = adapter;
    a->ARMD_selectAP(a, address >> 24, address >> 4 & 0xF);
    const bool ok = a->ARMD_readDPAP(a, address & 0xF, 1, &value) != 0;
    if (ahbAccessPort != -1)
        selectSystemAccessPort();
    else
        selectDebugAccessPort(0);
    return ok;
}

// Splits the address as readAccessPortRegister does. The result is taken before the usual port is
// selected again, so it speaks for the write alone.
bool TaviskADIv5DebugInterface::writeAccessPortRegister(uint32_t address, uint32_t value)
{
    ARMDRecord *a = adapter;
    a->ARMD_selectAP(a, address >> 24, address >> 4 & 0xF);
    const bool ok = a->ARMD_writeDPAP(a, address & 0xF, value) != 0;
    if (ahbAccessPort != -1)
        selectSystemAccessPort();
    else
        selectDebugAccessPort(0);
    return ok;
}

// The check for -1 comes first because the index is cast to unsigned below. On version 3 an index
// beyond the ports found makes at() throw.
uint32_t TaviskADIv5DebugInterface::readSystemAccessPortBase()
{
    if (ahbAccessPort == -1)
        throw HException("No AHB access point found");
    uint32_t base = 0;
    if (debugPortVersion == 3)
        readADIv6Register(accessPortBase.at(size_t(ahbAccessPort)) + AP6BASE, base);
    else
        readAccessPortRegister(uint32_t(ahbAccessPort) << 24 | 0xF8, base);
    return base;
}

uint32_t TaviskADIv5DebugInterface::readDebugAccessPortBase()
{
    if (apbAccessPort == -1)
        throw HException("No APB access point found");
    uint32_t base = 0;
    if (debugPortVersion == 3)
        readADIv6Register(accessPortBase.at(size_t(apbAccessPort)) + AP6BASE, base);
    else
        readAccessPortRegister(uint32_t(apbAccessPort) << 24 | 0xF8, base);
    return base;
}

// Access-port reads are posted: the first read only starts the access, and RDBUFF then delivers
// its value without starting another. The adapter is left in debug-port access.
bool TaviskADIv5DebugInterface::readADIv6Register(uint32_t address, uint32_t &value)
{
    ARMDRecord *a = adapter;
    a->ARMD_selectAPAccess(a, 0);
    a->ARMD_writeSELECT(a, address & ~3u);
    a->ARMD_selectAPAccess(a, 1);
    a->ARMD_readDPAP(a, address & 0xF, 2, &value);
    a->ARMD_selectAPAccess(a, 0);
    return a->ARMD_readDPAP(a, RDBUFF, 0, &value) != 0;
}

void TaviskADIv5DebugInterface::writeDebugPortRegister(uint32_t address, uint32_t value)
{
    if (!adapter->ARMD_writeDPAP(adapter, address, value))
        throw HException("Cannot set debug register");
}

// Calls transfer until all units are done, advancing address and buffer by what each call reports.
// The clock covers the whole move and is not restarted by progress. It is looked at only while
// units remain, so a move that completes late still succeeds.
template <class Transfer>
bool TaviskADIv5DebugInterface::transferLoop(uint32_t address, uint32_t count, uint8_t *bytes, Unit unit, bool read,
                                             uint32_t timeoutMs, Transfer transfer)
{
    QElapsedTimer clock;
    clock.start();
    uint32_t remaining = count;
    while (remaining > 0) {
        // A negative answer is an error, while zero is only lack of progress and is retried until
        // the timeout. If 4 of 10 words arrive and the next call fails, the 24 bytes from offset
        // 16 on are filled.
        const int done = transfer(address, remaining, bytes);
        if (done < 0) {
            // A failed transfer is an error; the units it did not bring are marked, never data.
            if (read)
                std::memset(bytes, FailedReadFill, size_t(remaining) * unit);
            return false;
        }
        // The limit keeps the unsigned count from wrapping if more units are reported than were
        // asked for.
        remaining -= std::min(uint32_t(done), remaining);
        if (remaining == 0)
            break;
        if (uint64_t(clock.elapsed()) > timeoutMs) {
            const char *what = unit == Bytes ? "bytes" : unit == HalfWords ? "half words" : "words";
            QString text;
            if (unit == Words && remaining == 1)
                text = QString::asprintf(read ? "Read word from address 0x%08x timed out"
                                              : "Write word to address 0x%08x timed out", address);
            else
                text = QString::asprintf(read ? "Read %u %s from address 0x%08x timed out"
                                              : "Write %u %s to address 0x%08x timed out", remaining, what, address);
            throw HException(text.toStdString());
        }
        address += uint32_t(done) * unit;
        bytes += size_t(done) * unit;
    }
    return true;
}

bool TaviskADIv5DebugInterface::apWriteBytes(uint32_t address, uint32_t count, const uint8_t *data, uint32_t timeoutMs)
{
    // The cast only fits the shared loop's signature; the loop itself stores into the buffer
    // solely when read is true.
    return transferLoop(address, count, const_cast<uint8_t *>(data), Bytes, false, timeoutMs,
                        [this](uint32_t at, uint32_t n, uint8_t *p) { return adapter->ARMD_apWriteBytes(adapter, at, n, p); });
}

bool TaviskADIv5DebugInterface::apReadBytes(uint32_t address, uint32_t count, uint8_t *data, uint32_t timeoutMs)
{
    return transferLoop(address, count, data, Bytes, true, timeoutMs,
                        [this](uint32_t at, uint32_t n, uint8_t *p) { return adapter->ARMD_apReadBytes(adapter, at, n, p); });
}

bool TaviskADIv5DebugInterface::apWriteHalfWords(uint32_t address, uint32_t count, const uint16_t *data,
                                                 uint32_t timeoutMs, bool bigEndian)
{
    // The units are swapped before the first transfer, in a copy, so a partly finished move
    // continues in the same order.
    std::vector<uint16_t> lanes = bigEndian ? swappedCopy(data, count) : std::vector<uint16_t>(data, data + count);
    return transferLoop(address, count, reinterpret_cast<uint8_t *>(lanes.data()), HalfWords, false, timeoutMs,
                        [this](uint32_t at, uint32_t n, uint8_t *p) {
                            return adapter->ARMD_apWriteHalfWords(adapter, at, n, reinterpret_cast<uint16_t *>(p));
                        });
}

bool TaviskADIv5DebugInterface::apReadHalfWords(uint32_t address, uint32_t count, uint16_t *data, uint32_t timeoutMs,
                                                bool bigEndian)
{
    const bool ok = transferLoop(address, count, reinterpret_cast<uint8_t *>(data), HalfWords, true, timeoutMs,
                                 [this](uint32_t at, uint32_t n, uint8_t *p) {
                                     return adapter->ARMD_apReadHalfWords(adapter, at, n, reinterpret_cast<uint16_t *>(p));
                                 });
    // This also runs after a failed read; the fill survives it because 0xFEFE reads the same both
    // ways.
    if (bigEndian)
        for (uint32_t i = 0; i < count; ++i)
            data[i] = swapped(data[i]);
    return ok;
}

bool TaviskADIv5DebugInterface::apWriteWords(uint32_t address, uint32_t count, const uint32_t *data,
                                             uint32_t timeoutMs, bool bigEndian)
{
    std::vector<uint32_t> lanes = bigEndian ? swappedCopy(data, count) : std::vector<uint32_t>(data, data + count);
    return transferLoop(address, count, reinterpret_cast<uint8_t *>(lanes.data()), Words, false, timeoutMs,
                        [this](uint32_t at, uint32_t n, uint8_t *p) {
                            return adapter->ARMD_apWriteWords(adapter, at, n, reinterpret_cast<uint32_t *>(p));
                        });
}

bool TaviskADIv5DebugInterface::apReadWords(uint32_t address, uint32_t count, uint32_t *data, uint32_t timeoutMs,
                                            bool bigEndian)
{
    const bool ok = transferLoop(address, count, reinterpret_cast<uint8_t *>(data), Words, true, timeoutMs,
                                 [this](uint32_t at, uint32_t n, uint8_t *p) {
                                     return adapter->ARMD_apReadWords(adapter, at, n, reinterpret_cast<uint32_t *>(p));
                                 });
    if (bigEndian)
        for (uint32_t i = 0; i < count; ++i)
            data[i] = swapped(data[i]);
    return ok;
}

namespace {
// The bit position of byte k of a word in the target's byte order.
unsigned laneShift(uint32_t k, bool bigEndian)
{
    // k must be 0 to 3. Byte 1 lies at bit 8 in little-endian order and at bit 16 in big-endian
    // order.
    return bigEndian ? 24 - 8 * k : 8 * k;
}
} // namespace

// Changes n bytes inside one aligned word by reading, patching and writing it back, with the
// neighbours written as they were read. The offset in the word plus n must not exceed 4, or the
// shift leaves the word. Two bytes at 0x2002 use shifts 16 and 24, or 8 and 0 in big-endian order.
bool TaviskADIv5DebugInterface::apPokePartialWord(uint32_t address, uint32_t n, const uint8_t *data, bool bigEndian)
{
    uint32_t word = 0;
    if (adapter->ARMD_apReadWords(adapter, address & ~3u, 1, &word) != 1)
        return false;
    for (uint32_t i = 0; i < n; ++i) {
        const unsigned shift = laneShift((address & 3) + i, bigEndian);
        word = (word & ~(0xFFu << shift)) | uint32_t(data[i]) << shift;
    }
    return adapter->ARMD_apWriteWords(adapter, address & ~3u, 1, &word) == 1;
}

// Has the same limit on offset and n as apPokePartialWord. On failure data is left untouched.
bool TaviskADIv5DebugInterface::apPeekPartialWord(uint32_t address, uint32_t n, uint8_t *data, bool bigEndian)
{
    uint32_t word = 0;
    if (adapter->ARMD_apReadWords(adapter, address & ~3u, 1, &word) != 1)
        return false;
    for (uint32_t i = 0; i < n; ++i)
        data[i] = uint8_t(word >> laneShift((address & 3) + i, bigEndian));
    return true;
}

// Writes a partial word up to alignment, then whole words, then the remainder. Six bytes at 0x1003
// become one byte at 0x1003, one word at 0x1004 and one byte at 0x1008. Each call stands left of
// "&& ok", so later parts are still written after a failure and the result reports it.
bool TaviskADIv5DebugInterface::apPokeBytes(uint32_t address, uint32_t length, const uint8_t *data,
                                            uint32_t timeoutMs, bool bigEndian)
{
    bool ok = true;
    if (length && (address & 3)) {
        // The minimum with length covers a range that ends inside its first word: two bytes at
        // 0x1001 give 2, not 3.
        const uint32_t n = std::min(4 - (address & 3), length);
        ok = apPokePartialWord(address, n, data, bigEndian) && ok;
        address += n, data += n, length -= n;
    }
    if (length >= 4) {
        // The copy gives the words proper alignment, which the caller's byte pointer need not
        // have.
        std::vector<uint32_t> words(length / 4);
        std::memcpy(words.data(), data, words.size() * 4);
        ok = apWriteWords(address, uint32_t(words.size()), words.data(), timeoutMs, bigEndian) && ok;
        address += uint32_t(words.size()) * 4, data += words.size() * 4, length -= uint32_t(words.size()) * 4;
    }
    if (length)
        ok = apPokePartialWord(address, length, data, bigEndian) && ok;
    return ok;
}

// Splits the range as apPokeBytes does and also carries on after a failure. A partial word that
// cannot be read leaves its bytes in data unchanged, so the result has to be checked.
bool TaviskADIv5DebugInterface::apPeekBytes(uint32_t address, uint32_t length, uint8_t *data, uint32_t timeoutMs,
                                            bool bigEndian)
{
    bool ok = true;
    if (length && (address & 3)) {
        const uint32_t n = std::min(4 - (address & 3), length);
        ok = apPeekPartialWord(address, n, data, bigEndian) && ok;
        address += n, data += n, length -= n;
    }
    if (length >= 4) {
        std::vector<uint32_t> words(length / 4);
        ok = apReadWords(address, uint32_t(words.size()), words.data(), timeoutMs, bigEndian) && ok;
        // Copied even after a failure, so the 0xFE fill reaches the caller.
        std::memcpy(data, words.data(), words.size() * 4);
        address += uint32_t(words.size()) * 4, data += words.size() * 4, length -= uint32_t(words.size()) * 4;
    }
    if (length)
        ok = apPeekPartialWord(address, length, data, bigEndian) && ok;
    return ok;
}

// Stops at the first part that differs. False means a mismatch or a failed read alike, and an
// empty range compares as equal.
bool TaviskADIv5DebugInterface::apVerifyBytes(uint32_t address, uint32_t length, const uint8_t *data, bool bigEndian)
{
    uint8_t partial[4];
    if (length && (address & 3)) {
        const uint32_t n = std::min(4 - (address & 3), length);
        if (!apPeekPartialWord(address, n, partial, bigEndian) || std::memcmp(partial, data, n) != 0)
            return false;
        address += n, data += n, length -= n;
    }
    if (length >= 4) {
        std::vector<uint32_t> words(length / 4);
        std::memcpy(words.data(), data, words.size() * 4);
        if (bigEndian)
            for (uint32_t &w : words)
                w = swapped(w);
        // The adapter compares the words itself, so they must already be in the target's order; an
        // answer other than 1 counts as a difference.
        if (adapter->ARMD_apVerifyWords(adapter, address, uint32_t(words.size()), words.data()) != 1)
            return false;
        address += uint32_t(words.size()) * 4, data += words.size() * 4, length -= uint32_t(words.size()) * 4;
    }
    if (length)
        return apPeekPartialWord(address, length, partial, bigEndian) && std::memcmp(partial, data, length) == 0;
    return true;
}
