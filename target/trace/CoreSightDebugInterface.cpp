/*
 * Finds the CoreSight components of a target and gives access to their registers. walkComponents()
 * visits either the configured base addresses or the ROM table; identifyComponent() reads each
 * component's ID registers, and nameComponent() matches them against the tables below and records
 * the base address by kind. The register accessors, trace queries and script functions then work
 * from those recorded bases, so identification has to run before them. Accesses to components end
 * in readDebugWords() and writeDebugWords(), which by default use ordinary memory access.
 */
#include "CoreSightDebugInterface.h"

#include "HException.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetScriptCall.h"
#include "target/hardware/ARMHardwareTargetInterface.h"

#include <algorithm>
#include <iterator>

namespace {

// Component identification registers, as byte offsets from a component's base.
enum IdentificationOffset : uint32_t {
    // These are byte offsets, while readComponentWord() takes a word index, so users divide by 4:
    // PIDR4 becomes index 0x3F4.
    PIDR4 = 0xFD0, PIDR0 = 0xFE0, CIDR0 = 0xFF0, DEVARCH = 0xFBC, DEVID = 0xFC8, DEVTYPE = 0xFCC,
};
enum ComponentClass : uint32_t {
    // Complete CIDR values as identifyComponent() assembles them. Bits 12-15 hold the class:
    // 0xB105900D gives 9, a debug component.
    GenericIPClass = 0xB105E00D, PrimeCellClass = 0xB105F00D, CoreSightClass = 0xB105900D,
    ROMTableClass = 0xB105100D,
};
constexpr uint32_t DEMCR = 0xE000EDFC;
// The architecture's fixed ITM address on Cortex-M. An ITM found at another base is handled as a
// separate CoreSight ITM.
constexpr uint32_t CortexMITMBase = 0xE0000000;
// A byte offset, unlike the word indices the register accessors take.
constexpr uint32_t ETBRAMReadData = 0x10;

// What naming a component records besides the base of its kind.
enum Effect { Nothing, SetsDEMCR, CoreSightETB, TraceMemoryController, ETMv4 };

// A component that its part number alone identifies. findPart() returns the first match, so a part
// number may appear only once in a table.
struct KnownPart
{
    uint32_t part;
    const char *name;
    uint32_t kind;     // the part number whose base it records; 0 for none
    uint32_t coreKind; // a core's debug component when not 0
    Effect effect;
};

using CS = CoreSightDebugInterface;

// A core kind must not be 0, because beginCoreIdentification() takes 0 to mean that no core was
// found. Part 0x00C, for example, records core kind 3 with its base and turns on trace, while
// 0x001 records just the ITM base.
const KnownPart genericIPParts[] = {
    {0x000, "CM3-SCS", 0, 2, SetsDEMCR},        {0x001, "CM3-ITM", CS::ITMPart, 0, Nothing},
    {0x002, "DWT", 0, 0, Nothing},              {0x003, "FPB", 0, 0, Nothing},
    {0x008, "CM0-SCS", 0, 1, SetsDEMCR},        {0x00A, "CM0-DWT", 0, 0, Nothing},
    {0x00B, "CM0-FPB", 0, 0, Nothing},          {0x00C, "CM4-SCS", 0, 3, SetsDEMCR},
    {0x00E, "FPB Version 2", 0, 0, Nothing},
};

// Rows with both numbers 0, such as PTM-A9, only give the log a name; no base is kept, so the
// register accessors cannot reach those components.
const KnownPart coreSightParts[] = {
    {0x906, "CSCTI", CS::CTIPart, 0, Nothing},     {0x907, "CSETB", CS::ETBPart, 0, CoreSightETB},
    {0x908, "CSTF", CS::FunnelPart, 0, Nothing},   {0x910, "ETMCS", CS::ETMPart, 0, Nothing},
    {0x912, "TPIU", CS::TPIUPart, 0, Nothing},     {0x9A1, "TPIU", CS::TPIUPart, 0, Nothing},
    {0x913, "CSITM", CS::ITMPart, 0, Nothing},     {0x914, "CSSWO", CS::SWOPart, 0, Nothing},
    {0x920, "ETMCS11", CS::ETMPart, 0, Nothing},   {0x921, "ETM-A8", CS::ETMPart, 0, Nothing},
    {0x922, "CTI-A8", 0, 0, Nothing},              {0x923, "CM3-TPIU", CS::TPIUPart, 0, Nothing},
    {0x924, "ETM-M3", CS::ETMPart, 0, Nothing},    {0x925, "ETM-M4", CS::ETMPart, 0, Nothing},
    {0x930, "ETM-R4", CS::ETMPart, 0, Nothing},    {0x931, "ETM-R5", CS::ETMPart, 0, Nothing},
    {0x932, "MTB", CS::MTBPart, 0, Nothing},       {0x950, "PTM-A9", 0, 0, Nothing},
    {0x955, "ETM-A5", CS::ETMPart, 0, Nothing},    {0x956, "ETM-A7", CS::ETMPart, 0, Nothing},
    {0x95F, "PTM-A15", 0, 0, Nothing},             {0x961, "TMC", CS::ETBPart, 0, TraceMemoryController},
    {0x962, "STM", CS::STMPart, 0, Nothing},       {0x963, "STM", CS::STMPart, 0, Nothing},
    {0x975, "ETM-M7", CS::ETMPart, 0, ETMv4},      {0x9A0, "PMU-A9", CS::PMUPart, 0, Nothing},
    {0x9A5, "PMU-A5", CS::PMUPart, 0, Nothing},    {0x9A7, "PMU-A7", CS::PMUPart, 0, Nothing},
    {0x9A8, "CTI-A53", CS::CTIPart, 0, Nothing},   {0x9A9, "TPIU-M7", CS::TPIUPart, 0, Nothing},
    {0x9AF, "PMU-A15", CS::PMUPart, 0, Nothing},   {0x9D3, "PMU-A53", CS::PMUPart, 0, Nothing},
    {0xC05, "Cortex-A5", 0, 8, Nothing},           {0xC07, "Cortex-A7", 0, 7, Nothing},
    {0xC08, "Cortex-A8", 0, 6, Nothing},           {0xC09, "Cortex-A9", 0, 5, Nothing},
    {0xC0F, "Cortex-A15", 0, 4, Nothing},          {0xC14, "Cortex-R4", 0, 9, Nothing},
    {0xC15, "Cortex-R5", 0, 10, Nothing},          {0xD01, "Cortex-A32", 0, 15, Nothing},
    {0xD03, "Cortex-A53", 0, 17, Nothing},         {0xD04, "Cortex-A35", 0, 16, Nothing},
};

// A component that two cores have under their own names, told apart by a key: its fixed address
// or its architecture register.
struct PairedPart
{
    // The row says only whether the component is a core. The core kind comes from the caller,
    // because the two cores that share the row have different kinds.
    uint32_t key;
    const char *firstName, *secondName;
    uint32_t kind;
    bool isCore;
};
// The Cortex-M33/M23 components by their fixed addresses; anything else is the ITM.
const PairedPart armv8MParts[] = {
    {0xE000E000, "CM33-SCS", "CM23-SCS", 0, true},          {0xE0001000, "CM33-DWT", "CM23-DWT", 0, false},
    {0xE0002000, "CM33-FPB", "CM23-FPB", 0, false},         {0xE0040000, "CM33-TPIU", "CM23-TPIU", CS::TPIUPart, false},
    {0xE0041000, "CM33-ETM", "CM23-ETM", CS::ETMPart, false}, {0xE0042000, "CM33-CTI", "CM23-CTI", 0, false},
    {0xE0043000, "CM33-MTB", "CM23-MTB", CS::MTBPart, false},
};
// Components named by their architecture register: Cortex-M85/M55, and Cortex-A35/A32.
const PairedPart armv81MParts[] = {
    {0x47700A06, "CM85-PMU", "CM55-PMU", 0, false}, {0x47701A01, "CM85-ITM", "CM55-ITM", 0, false},
    {0x47701A03, "CM85-FPB", "CM55-FPB", 0, false}, {0x47701A14, "CM85-CTI", "CM55-CTI", 0, false},
    {0x47702A04, "CM85-SCS", "CM55-SCS", 0, true},  {0x47711A02, "CM85-DWT", "CM55-DWT", 0, false},
    {0x47754A13, "CM85-ETM", "CM55-ETM", 0, false},
};
// No row here is a core, so the caller passes 0 as the core kind.
const PairedPart armv8AParts[] = {
    {0x47701A14, "CTI-A35", "CTI-A32", CS::CTIPart, false},
    {0x47702A16, "PMU-A35", "PMU-A32", 0, false},
    {0x47704A13, "ETM-A35", "ETM-A32", 0, false},
};

// Matched against the whole assembled ID, revision bits included, and named for the log only: no
// base is recorded.
const struct
{
    uint32_t pid;
    const char *name;
} cs600Parts[] = {
    {0x1BB9EE, "CS600-CTI"}, {0x3BB9ED, "CS600-CTI"}, {0x2BB9EB, "CS600-CSTF"}, {0x2BB9EC, "CS600-ATBR"},
    {0x4BB9E8, "CS600-TMC-ETS"},
};

const KnownPart *findPart(const KnownPart *begin, const KnownPart *end, uint32_t part)
{
    auto found = std::find_if(begin, end, [part](const KnownPart &p) { return p.part == part; });
    return found == end ? nullptr : found;
}

const char *className(uint32_t cidr)
{
    // The class is in bits 12-15 of the component ID, so 0xB105100D gives 1, a ROM table.
    switch (cidr >> 12 & 0xF) {
    case 0x0: return "Generic verification component";
    case 0x1: return "ROM Table";
    case 0x9: return "Debug Component";
    case 0xB: return "Peripheral Test Block";
    case 0xD: return "OptimoDE Data Engine SubSystem Component";
    case 0xE: return "Generic IP component";
    case 0xF: return "PrimeCell peripheral";
    default: return "Unknown component class";
    }
}

} // namespace

CoreSightDebugInterface::CoreSightDebugInterface(ARMHardwareTargetInterface *owner) : ARMDebugInterface(owner) {}
CoreSightDebugInterface::~CoreSightDebugInterface() = default;

bool CoreSightDebugInterface::readCoreDebugRegister(uint32_t index, uint32_t &value)
{
    // The index counts 32-bit registers from the base that recordCore() stored: index 34 is at
    // byte offset 0x88.
    return readDebugWords(coreDebugBase + 4 * index, 1, &value);
}

bool CoreSightDebugInterface::writeCoreDebugRegister(uint32_t index, uint32_t value)
{
    return writeDebugWords(coreDebugBase + 4 * index, 1, &value);
}

uint32_t CoreSightDebugInterface::readETBRegister(uint32_t index) { return readComponentWord(etbBase, index); }

void CoreSightDebugInterface::readETBRAM(uint32_t count, uint32_t *words)
{
    // The address stays the same for each word, because the ETB's read-data register moves on to
    // the next RAM word by itself when it is read.
    readDebugWordsRepeated(etbBase + ETBRAMReadData, count, words);
}

void CoreSightDebugInterface::writeETBRegister(uint32_t index, uint32_t value)
{
    writeComponentWord(etbBase, index, value);
}

// This answer and the next one are opposites and say nothing about whether a buffer exists;
// usesETB() checks the base for that.
bool CoreSightDebugInterface::etbIsCoreSightETB() const { return coreSightETB; }
bool CoreSightDebugInterface::etbIsTMC() const { return !coreSightETB; }

// The defaults pass on the memory access's own result, so that a failed read is not taken for data.
bool CoreSightDebugInterface::readDebugWords(uint32_t address, uint32_t count, uint32_t *words)
{
    return readWords(address, count, words);
}

bool CoreSightDebugInterface::writeDebugWords(uint32_t address, uint32_t count, const uint32_t *words)
{
    return writeWords(address, count, words);
}

bool CoreSightDebugInterface::readDebugWordsRepeated(uint32_t address, uint32_t count, uint32_t *words)
{
    // Reads one address count times, for registers that deliver a new word on each read; a block
    // read would run on into the neighbouring registers. On failure the words read so far stay in
    // the array.
    for (uint32_t i = 0; i < count; ++i)
        if (!readWords(address, 1, words + i))
            return false;
    return true;
}

uint32_t CoreSightDebugInterface::readETMRegister(int index) { return readComponentWord(etmBase, uint32_t(index)); }

uint32_t CoreSightDebugInterface::readETMv4Register(int index) { return readETMRegister(index); }

void CoreSightDebugInterface::writeETMRegister(int index, uint32_t value)
{
    writeComponentWord(etmBase, uint32_t(index), value);
}

bool CoreSightDebugInterface::etmTraceEnabled()
{
    // All three must hold: an ETM was found, it is switched on, and the trace goes to a sink that
    // can carry ETM data.
    return etmBase != 0 && etmEnabled() != 0 && (traceType() == TracePort || traceType() == ETB);
}

bool CoreSightDebugInterface::usesETB() { return etbBase != 0 && traceType() == ETB; }

bool CoreSightDebugInterface::itmTraceEnabled()
{
    // With SWO as the trace type the ITM counts as traced without a look at itmEnabled(); the
    // trace port and the ETB carry it only when it is enabled as well.
    return itmBase != 0 &&
           (traceType() == SWO || ((traceType() == TracePort || traceType() == ETB) && itmEnabled() != 0));
}

bool CoreSightDebugInterface::usesCoreSightITM() { return itmBase != CortexMITMBase && itmEnabled() != 0; }
bool CoreSightDebugInterface::usesMTB() { return mtbBase != 0 && traceType() == MTB; }
bool CoreSightDebugInterface::hasMTBDWT() { return mtbDwtBase != 0; }

void CoreSightDebugInterface::registerScriptFunctions(ESContext *context, ESObjectRecord *object)
{
    // Selector 52 defines "setICEBreakerRegister" (51) and 51 "getICEBreakerRegister" (52).
    registerScriptSelectors(context, object, {52, 51, 71, 72});
    ARMDebugInterface::registerScriptFunctions(context, object);
}

void CoreSightDebugInterface::callScriptFunction(ESContext *context, const TargetScriptCall &call, int id,
                                                 ESValue *result)
{
    TargetInterfaceHelperFunctions *h = helper();
    // Only 51, 52, 71 and 72 are handled here. Any other selector, for instance 60, goes to the
    // base class, as does every call when there is no helper to read the arguments.
    if (!h || id < 51 || (id > 52 && id < 71) || id > 72) {
        ARMDebugInterface::callScriptFunction(context, call, id, result);
        return;
    }
    const uint32_t first = uint32_t(h->argUnsigned(call, 0, 0));
    uint32_t value = 0;
    switch (id) {
    case 51:
        value = uint32_t(h->argUnsigned(call, 1, 0));
        // A designator with a known part number goes to that component. Otherwise the call returns
        // false and the same number is used as a core debug register index.
        if (!writeComponentRegister(first, value))
            writeCoreDebugRegister(first, value);
        break;
    case 52:
        // The same order as for writing, so that a number reaches the same register in both
        // directions.
        if (!readComponentRegister(first, value))
            readCoreDebugRegister(first, value);
        h->setNumber(result, value);
        break;
    case 71:
        // Here the argument is a plain address, not a register designator.
        readDebugWords(first, 1, &value);
        h->setNumber(result, value);
        break;
    case 72:
        value = uint32_t(h->argUnsigned(call, 1, 0));
        writeDebugWords(first, 1, &value);
        break;
    }
}

bool CoreSightDebugInterface::usesSoftwareITMDecoding() const
{
    return itmBase != CortexMITMBase && itmEnabled() != 0;
}

uint32_t CoreSightDebugInterface::readRegister(int index) { return readETBRegister(uint32_t(index)); }
void CoreSightDebugInterface::writeRegister(int index, uint32_t value) { writeETBRegister(uint32_t(index), value); }
void CoreSightDebugInterface::readData(int count, uint32_t *words) { readETBRAM(uint32_t(count), words); }
bool CoreSightDebugInterface::isCoreSight() const { return true; }
bool CoreSightDebugInterface::isTraceMemoryController() const { return etbIsTMC(); }

const uint8_t *CoreSightDebugInterface::getFormattedTraceData(uint32_t &length, bool &formatted)
{
    if (!usesETB())
        return ARMDebugInterface::getFormattedTraceData(length, formatted);
    // The data stays in the member so that the returned pointer remains valid until it is released
    // or the next capture replaces it. An empty capture gives a null pointer and length 0.
    bufferCapture = readTraceData(formatted);
    length = uint32_t(bufferCapture.size());
    return bufferCapture.empty() ? nullptr : bufferCapture.data();
}

void CoreSightDebugInterface::releaseFormattedTraceData(const uint8_t *data)
{
    // The pointer tells which class handed out the data. Swapping with an empty vector frees the
    // memory, which clear() would not have to do.
    if (data && data == bufferCapture.data())
        std::vector<uint8_t>().swap(bufferCapture);
    else
        ARMDebugInterface::releaseFormattedTraceData(data);
}

void CoreSightDebugInterface::logDPIDR(uint32_t dpidr)
{
    // The debug port version is in bits 12-15: 0x2BA01477 is logged as DPv1.
    logMessage(QString::asprintf("DPIDR 0x%08x DPv%u", dpidr, dpidr >> 12 & 0xF));
}

void CoreSightDebugInterface::logAccessPort(unsigned number, uint32_t idr, uint32_t &firstMemoryAP,
                                            uint32_t &firstDebugAP)
{
    static const uint32_t mdm[] = {0x1C0000, 0x1C0020, 0x1C0040};
    static const uint32_t ahb[] = {0x4770001, 0x4770008, 0x4770011, 0x4770015, 0x4770021,
                                   0x4770025, 0x4770031, 0x4770041, 0x4770051};
    static const uint32_t axi[] = {0x4770004, 0x4770017};
    static const uint32_t apb[] = {0x4770002, 0x4770006};
    // Drops the revision in the top four bits, so that 0x24770011 and 0x14770011 are both found as
    // 0x4770011.
    const uint32_t kind = idr & 0x0FFFFFFF;
    auto in = [kind](const auto &table) { return std::find(std::begin(table), std::end(table), kind) != std::end(table); };
    auto first = [number](uint32_t &slot) {
        // 0xFFFFFFFF marks a slot that is still free. The caller has to set it before the first
        // access port, and later ports do not replace the first one found.
        if (slot == 0xFFFFFFFF)
            slot = number;
    };
    // Every format chosen below must take the same two arguments, a decimal number and a 32-bit
    // hex value, since they share one call at the end.
    const char *format = "AP %d 0x%08x";
    if (in(mdm)) {
        format = "MDM-AP %d 0x%08x ";
    } else if (kind == 0x2A0000) {
        format = "DM-AP %d 0x%08x ";
    } else if (kind == 0x4760010) {
        format = "JTAG-AP %d 0x%08x ";
    } else if (in(ahb)) {
        format = "AHB-AP %d 0x%08x ";
        first(firstMemoryAP);
    } else if (in(axi)) {
        format = "AXI-AP %d 0x%08x ";
        // AHB and AXI ports share one slot, so whichever is logged first becomes the memory port.
        first(firstMemoryAP);
    } else if (in(apb)) {
        format = "APB-AP %d 0x%08x ";
        first(firstDebugAP);
    }
    logMessage(QString::asprintf(format, int(number), idr));
}

void CoreSightDebugInterface::walkROMTable(uint32_t tableAddress, int nestCount)
{
    logMessage(QString::asprintf("ROM Table 0x%08x", tableAddress));
    // Stops tables that refer to each other in a circle. The count grows by two per level, once
    // here and once in identifyComponent(): starting from 0, nested tables arrive with 2, 4 and so
    // on, 10 is still read and 12 throws.
    if (nestCount > 10)
        throw HException("ROM table nest count exceeded");
    // Reads at most 100 entries. A zero entry marks the end of the table, and a failed read ends
    // the walk in the same way, without an error.
    for (uint32_t offset = 0; offset < 400; offset += 4) {
        uint32_t entry = 0;
        if (!readDebugWords(tableAddress + offset, 1, &entry) || entry == 0)
            return;
        // Bit 0 says that the component is present. The upper 20 bits are an offset from the table
        // that may be negative, which the unsigned addition handles by wrapping: table 0xE00FF000
        // with entry 0xFFF0F003 gives 0xE000E000.
        if (entry & 1)
            identifyComponent(tableAddress + (entry & 0xFFFFF000), nestCount + 1);
        else
            logMessage(QString::asprintf("Skipping ROM Table Entry 0x%08x", entry));
    }
}

void CoreSightDebugInterface::identifyComponent(uint32_t base, int nestCount)
{
    // An ID is spread over four consecutive registers that carry one byte each, lowest first:
    // 0x0D, 0x90, 0x05, 0xB1 become 0xB105900D.
    auto lowBytes = [&](uint32_t offset) {
        uint32_t value = 0;
        for (uint32_t i = 0; i < 4; ++i)
            value |= (readComponentWord(base, offset / 4 + i) & 0xFF) << (8 * i);
        return value;
    };
    const uint32_t cidr = lowBytes(CIDR0), pid = lowBytes(PIDR0), pidr4 = readComponentWord(base, PIDR4 / 4);
    // For an ID of 0xBB907 this gives part 0x907 and designer identity 0x3B.
    const uint32_t part = pid & 0xFFF, identity = pid >> 12 & 0x3F;
    // Arm's JEP106 code is identity 0x3B with continuation code 4. Comparing the whole register
    // also requires its size field, bits 4-7, to be 0.
    const bool arm = pidr4 == 4 && identity == 0x3B;
    // This call does more than look up a name: it records the component's base and core kind, so
    // it has to run even if nothing were logged.
    if (const char *name = nameComponent(base, cidr, pid, pidr4)) {
        logMessage(QString::asprintf("%s Rev %u Base Address 0x%08x", name, pid >> 20 & 0xF, base));
    } else if (cidr == ROMTableClass && arm && (part == 0x4CB || part == 0x4C9)) {
        logMessage(part == 0x4CB ? "ROM Table CM23" : "ROM Table CM33");
    } else {
        QString line = QString::asprintf("%s ID 0x%08x Base Address 0x%08x", className(cidr), cidr, base);
        line += QString::asprintf(" Peripheral ID 0x%02x%08x", pidr4, pid);
        // The field is a power of two: 0 means one 4KB block, and a PIDR4 of 0x14 means two.
        line += QString::asprintf(" 4KB Count = %u", 1u << (pidr4 >> 4 & 0xF));
        line += QString::asprintf(" JEP 106 code = 0x%x 0x%x", pidr4 & 0xF, identity);
        if (!(pid & 0x80000))
            line += " not used";
        line += QString::asprintf(" RevAnd 0x%x Customer Modified 0x%x Rev %u Part Number 0x%03x", pid >> 28,
                                  pid >> 24 & 0xF, pid >> 20 & 0xF, part);
        line += QString::asprintf(" Device ID 0x%02x Device Type 0x%02x", readComponentWord(base, DEVID / 4) & 0xFF,
                                  readComponentWord(base, DEVTYPE / 4) & 0xFF);
        logMessage(line);
    }
    // Decided by the class alone, so a nested ROM table is followed whether or not it was
    // recognised by name.
    if ((cidr >> 12 & 0xF) == 1)
        walkROMTable(base, nestCount + 1);
}

// Returns null for a component it does not know, which makes the caller log the raw ID fields
// instead. A returned name is a literal and stays valid.
const char *CoreSightDebugInterface::nameComponent(uint32_t base, uint32_t cidr, uint32_t pid, uint32_t pidr4)
{
    const uint32_t part = pid & 0xFFF;
    const bool arm = pidr4 == 4 && (pid >> 12 & 0x3F) == 0x3B;
    const KnownPart *known = nullptr;
    if (cidr == GenericIPClass && arm)
        known = findPart(std::begin(genericIPParts), std::end(genericIPParts), part);
    else if (cidr == PrimeCellClass && arm && part == 0x101)
        return "CSTSG";
    else if (cidr == CoreSightClass && arm) {
        known = findPart(std::begin(coreSightParts), std::end(coreSightParts), part);
        // Parts missing from the table are those whose part number is not enough to tell the
        // component, or which need the complete ID.
        if (!known)
            return nameARMCoreSightComponent(base, pid);
    } else if (cidr == CoreSightClass && pidr4 == 0) {
        if ((pid >> 12 & 0x3F) == 0x17 && part == 0x120) {
            record(base, STMPart);
            return "STM";
        }
        if (pid == 0x8E000) {
            // Kept in a field of its own, outside the part-number scheme of baseOf(); hasMTBDWT()
            // reports it.
            mtbDwtBase = base;
            return "MTB-DWT";
        }
    }
    if (!known)
        return nullptr;
    // Harmless for rows with kind 0, for which baseOf() returns null and nothing is stored.
    record(base, known->kind);
    if (known->coreKind)
        recordCore(base, known->coreKind);
    switch (known->effect) {
    case SetsDEMCR: {
        // Bit 24 of DEMCR is the global trace enable, without which the DWT and ITM do not work.
        // It is set as soon as the core's system control space is recognised.
        const uint32_t enableTrace = 0x01000000;
        writeDebugWords(DEMCR, 1, &enableTrace);
        break;
    }
    // Both buffer types store their base in etbBase; this flag is what tells them apart later in
    // etbIsTMC().
    case CoreSightETB: coreSightETB = true; break;
    case TraceMemoryController: coreSightETB = false; break;
    case ETMv4: etmV4 = true; break;
    case Nothing: break;
    }
    return known->name;
}

// Names Arm components whose part number is shared by several units of one core. The unit follows
// from the base address or the architecture register, the core from the part number.
const char *CoreSightDebugInterface::nameARMCoreSightComponent(uint32_t base, uint32_t pid)
{
    const uint32_t part = pid & 0xFFF;
    const bool bit0 = part & 1;
    auto paired = [&](const PairedPart *begin, const PairedPart *end, uint32_t key, bool first,
                      uint32_t coreKind) -> const char * {
        auto found = std::find_if(begin, end, [key](const PairedPart &p) { return p.key == key; });
        if (found == end)
            return nullptr;
        record(base, found->kind);
        // An ETM in these tables with a recorded base uses the ETMv4 register layout. Rows with
        // kind 0 leave the flag alone.
        if (found->kind == ETMPart)
            etmV4 = true;
        if (found->isCore)
            recordCore(base, coreKind);
        return first ? found->firstName : found->secondName;
    };
    auto byArchitecture = [&](const PairedPart *begin, const PairedPart *end, bool first, uint32_t coreKind) {
        // DEVARCH names the architecture of the unit, which differs between the units even though
        // they share a part number.
        return paired(begin, end, readComponentWord(base, DEVARCH / 4), first, coreKind);
    };
    if (part == 0x9DA || part == 0x9DB)
        return byArchitecture(std::begin(armv8AParts), std::end(armv8AParts), part == 0x9DA, 0);
    if (part == 0xD20 || part == 0xD21) {
        // The odd part number, 0xD21, is the Cortex-M33 with core kind 12; 0xD20 is the Cortex-M23
        // with kind 11. The address is the key here, so DEVARCH is not read.
        if (const char *name = paired(std::begin(armv8MParts), std::end(armv8MParts), base, bit0, bit0 ? 12 : 11))
            return name;
        record(base, ITMPart);
        return bit0 ? "CM33-ITM" : "CM23-ITM";
    }
    for (const auto &cs600 : cs600Parts)
        if (pid == cs600.pid)
            return cs600.name;
    // Bit 0 and everything above bit 19 are ignored: 0xBBD22 and 0x1BBD23 both pass, the first as
    // CM55 and the second as CM85.
    if ((pid & 0xFFFFE) == (0xBBD22 & 0xFFFFE))
        return byArchitecture(std::begin(armv81MParts), std::end(armv81MParts), bit0, bit0 ? 14 : 13);
    return nullptr;
}

void CoreSightDebugInterface::record(uint32_t base, uint32_t kindPart)
{
    // Only one base is kept per kind, so with several components of a kind the last one identified
    // wins.
    if (uint32_t CoreSightDebugInterface::*field = baseOf(kindPart))
        this->*field = base;
}

void CoreSightDebugInterface::recordCore(uint32_t base, uint32_t kind)
{
    // Also overwritten by each further core, so kind and base belong to the same, last identified
    // core.
    coreKind = kind;
    coreDebugBase = base;
}

// In these accessors the index counts 32-bit registers, not bytes. The component must have been
// identified first: with a base of 0 the access would go to address 4 * i.
uint32_t CoreSightDebugInterface::readITMRegister(uint32_t i) { return readComponentWord(itmBase, i); }
void CoreSightDebugInterface::writeITMRegister(uint32_t i, uint32_t v) { writeComponentWord(itmBase, i, v); }
uint32_t CoreSightDebugInterface::readFunnelRegister(uint32_t i) { return readComponentWord(funnelBase, i); }
void CoreSightDebugInterface::writeFunnelRegister(uint32_t i, uint32_t v) { writeComponentWord(funnelBase, i, v); }
uint32_t CoreSightDebugInterface::readTPIURegister(uint32_t i) { return readComponentWord(tpiuBase, i); }
void CoreSightDebugInterface::writeTPIURegister(uint32_t i, uint32_t v) { writeComponentWord(tpiuBase, i, v); }
uint32_t CoreSightDebugInterface::readSTMRegister(uint32_t i) { return readComponentWord(stmBase, i); }
void CoreSightDebugInterface::writeSTMRegister(uint32_t i, uint32_t v) { writeComponentWord(stmBase, i, v); }
uint32_t CoreSightDebugInterface::readCTIRegister(uint32_t i) { return readComponentWord(ctiBase, i); }
void CoreSightDebugInterface::writeCTIRegister(uint32_t i, uint32_t v) { writeComponentWord(ctiBase, i, v); }
uint32_t CoreSightDebugInterface::readPMURegister(uint32_t i) { return readComponentWord(pmuBase, i); }
void CoreSightDebugInterface::writePMURegister(uint32_t i, uint32_t v) { writeComponentWord(pmuBase, i, v); }
uint32_t CoreSightDebugInterface::readSWORegister(uint32_t i) { return readComponentWord(swoBase, i); }
void CoreSightDebugInterface::writeSWORegister(uint32_t i, uint32_t v) { writeComponentWord(swoBase, i, v); }

void CoreSightDebugInterface::setETMRegisterBit(int index, int bit)
{
    // A read and a separate write on the target, so the other bits keep the values they had at the
    // read.
    writeETMRegister(index, readETMRegister(index) | 1u << bit);
}

void CoreSightDebugInterface::clearETMRegisterBit(int index, int bit)
{
    writeETMRegister(index, readETMRegister(index) & ~(1u << bit));
}

namespace {
enum ETMv4Register {
    TRCPRGCTLR = 1, TRCCONFIGR = 4, TRCEVENTCTL0R = 8, TRCEVENTCTL1R = 9, TRCSTALLCTLR = 11, TRCTSCTLR = 12,
    TRCSYNCPR = 13, TRCTRACEIDR = 16, TRCVICTLR = 32, TRCVIIECTLR = 33, TRCVIPCSSCTLR = 35, TRCPDCR = 196,
    TRCPDSR = 197,
};
}

void CoreSightDebugInterface::powerUpETMv4()
{
    // Bit 0 of TRCPDSR tells that the trace unit has power. Only if it is clear is power
    // requested, through bit 3 of TRCPDCR.
    if (!(readETMRegister(TRCPDSR) & 1))
        writeETMRegister(TRCPDCR, 8);
}

void CoreSightDebugInterface::stopETMv4() { writeETMRegister(TRCPRGCTLR, 0); }

// Expects a powered and stopped trace unit, since an ETMv4 must not be reprogrammed while it is
// enabled: powerUpETMv4() and stopETMv4() come first.
void CoreSightDebugInterface::programETMv4(unsigned traceID, bool timestamps)
{
    // The two values differ in bit 11, which adds global timestamps to the trace; bit 12 turns on
    // the return stack in both.
    writeETMRegister(TRCCONFIGR, timestamps ? 0x1800 : 0x1000);
    writeETMRegister(TRCEVENTCTL0R, 0);
    writeETMRegister(TRCEVENTCTL1R, 0);
    writeETMRegister(TRCSTALLCTLR, 0);
    writeETMRegister(TRCSYNCPR, 12);
    writeETMRegister(TRCTRACEIDR, traceID);
    writeETMRegister(TRCTSCTLR, 0);
    // Selects the resource that is always true and sets the start/stop logic to started, so
    // tracing runs from the beginning unless a tracepoint changes it.
    writeETMRegister(TRCVICTLR, 0x201);
    writeETMRegister(TRCVIIECTLR, 0);
    // Written whole, so that start and stop points of an earlier session do not linger.
    uint32_t startStop = 0;
    for (const auto &tracepoint : tracepointList()) {
        if (!isComparatorTracepoint(tracepoint.get()))
            continue;
        const int comparator = tracepointComparator(tracepoint.get());
        // Start points use bits 0-15 and stop points bits 16-31: comparator 3 sets bit 3 as a
        // start and bit 19 as a stop. The range check keeps the shift within the 32 bits and a
        // start out of the stop half.
        if (tracepoint->isStartOrStop() && comparator >= 0 && comparator < 16)
            startStop |= 1u << (comparator + (tracepoint->flags & ARMBreakpoint::TraceStop ? 16 : 0));
        tracepoint->insertIntoTarget();
    }
    writeETMRegister(TRCVIPCSSCTLR, startStop);
    // Enables the unit last, when all of its settings and comparators are in place.
    writeETMRegister(TRCPRGCTLR, 1);
}

// Returns a pointer to member, so that one mapping serves both storing and reading a base. Null
// means that no base is kept for the part number.
uint32_t CoreSightDebugInterface::*CoreSightDebugInterface::baseOf(uint32_t partNumber)
{
    switch (partNumber) {
    case STMPart: return &CoreSightDebugInterface::stmBase;
    case CTIPart: return &CoreSightDebugInterface::ctiBase;
    case ETBPart: return &CoreSightDebugInterface::etbBase;
    case FunnelPart: return &CoreSightDebugInterface::funnelBase;
    case ETMPart: return &CoreSightDebugInterface::etmBase;
    case TPIUPart: return &CoreSightDebugInterface::tpiuBase;
    case ITMPart: return &CoreSightDebugInterface::itmBase;
    case SWOPart: return &CoreSightDebugInterface::swoBase;
    case MTBPart: return &CoreSightDebugInterface::mtbBase;
    case PMUPart: return &CoreSightDebugInterface::pmuBase;
    default: return nullptr;
    }
}

uint32_t CoreSightDebugInterface::componentBase(uint32_t partNumber) const
{
    uint32_t CoreSightDebugInterface::*field = baseOf(partNumber);
    return field ? this->*field : 0;
}

bool CoreSightDebugInterface::readComponentRegister(uint32_t designator, uint32_t &value)
{
    // Bits 16-27 hold the part number and the low half the register index: 0x09130380 splits into
    // part 0x913 and index 0x380.
    const uint32_t part = designator >> 16 & 0xFFF, index = designator & 0xFFFF;
    value = 0;
    if (part == ETMPart) {
        // The class name is needed because readRegister() in this class reads the trace buffer,
        // not the ETM.
        ARMETMInterface::readRegister(int(index), value);
        return true;
    }
    if (part == ETBPart) {
        value = readETBRegister(index);
        return true;
    }
    // The MTB has a base but no register access by designator. False lets the caller try the
    // number as a core debug register.
    if (part == MTBPart || !baseOf(part))
        return false;
    value = readComponentWord(componentBase(part), index);
    return true;
}

bool CoreSightDebugInterface::writeComponentRegister(uint32_t designator, uint32_t value)
{
    const uint32_t part = designator >> 16 & 0xFFF, index = designator & 0xFFFF;
    if (part == ETMPart)
        setRegister(int(index), value);
    else if (part == ETBPart)
        writeETBRegister(index, value);
    else if (part == MTBPart || !baseOf(part))
        return false;
    else
        writeComponentWord(componentBase(part), index, value);
    // True means that the designator named a component, not that the write reached the target.
    return true;
}

uint32_t CoreSightDebugInterface::readComponentWord(uint32_t base, uint32_t index)
{
    // Starts at 0, so that a read that fails without storing anything yields 0. Callers get no
    // other sign of the failure.
    uint32_t value = 0;
    readDebugWords(base + 4 * index, 1, &value);
    return value;
}

void CoreSightDebugInterface::writeComponentWord(uint32_t base, uint32_t index, uint32_t value)
{
    writeDebugWords(base + 4 * index, 1, &value);
}

void CoreSightDebugInterface::unlockTraceComponents()
{
    constexpr uint32_t LockAccess = 0xFB0, LockStatus = 0xFB4, UnlockKey = 0xC5ACCE55, PowerDownStatus = 0x314;
    uint32_t status = 0;
    if (etmBase)
        readDebugWords(etmBase + PowerDownStatus, 1, &status);
    for (uint32_t base : {etmBase, etbBase, funnelBase, tpiuBase, itmBase}) {
        if (base == 0)
            continue;
        readDebugWords(base + LockStatus, 1, &status);
        // CoreSight components with a software lock ignore register writes until this key is
        // written to their lock access register.
        writeDebugWords(base + LockAccess, 1, &UnlockKey);
    }
}

void CoreSightDebugInterface::stopAndReset(uint32_t) {}
void CoreSightDebugInterface::haltAfterReset(uint32_t) {}
bool CoreSightDebugInterface::readADIv5Register(uint32_t, uint32_t &) { return false; }
bool CoreSightDebugInterface::writeADIv5Register(uint32_t, uint32_t) { return false; }

// Returns true when it has dealt with the selector, and false when the caller still has to handle
// it.
bool CoreSightDebugInterface::callResetAndPortScriptFunction(const TargetScriptCall &call, int id, ESValue *result)
{
    TargetInterfaceHelperFunctions *h = helper();
    if (!h)
        return false;
    auto arg = [&](int i) { return uint32_t(h->argUnsigned(call, i, 0)); };
    uint32_t value = 0;
    switch (id) {
    case 62:
        stopAndReset(arg(0));
        return true;
    case 63:
        haltAfterReset(arg(0));
        return true;
    case 69:
        // The script gets undefined for a failed access, which it can tell apart from a register
        // that holds 0.
        if (readADIv5Register(arg(0), value))
            h->setNumber(result, value);
        else
            h->setUndefined(result);
        return true;
    case 70:
        if (writeADIv5Register(arg(0), arg(1)))
            h->setNumber(result, arg(1));
        else
            h->setUndefined(result);
        return true;
    case 66:
        // Other options under this selector are left to the caller.
        if (h->argString(call, 0) != "component_base")
            return false;
        // Bases add up over several calls. A single one is enough to make walkComponents() use the
        // list in place of the ROM table.
        componentBaseList.push_back(arg(1));
        return true;
    default:
        return false;
    }
}

void CoreSightDebugInterface::startCoreSightITM(unsigned traceBusID, int timestamping, uint32_t enableMask)
{
    // Word indices for writeITMRegister(): 896 is byte offset 0xE00 and 928 is 0xE80.
    constexpr uint32_t TER = 896, TCR = 928;
    const uint32_t control = timestamping == 1 ? 0xB : timestamping == 2 ? 0xC0B : 9;
    // The trace bus ID starts at bit 16: ID 1 with timestamping 1 writes 0x1000B. The ITM is thus
    // configured before the mask opens its stimulus ports.
    writeITMRegister(TCR, traceBusID << 16 | control);
    writeITMRegister(TER, enableMask);
}

void CoreSightDebugInterface::stopCoreSightITM() { writeITMRegister(928, 0); }

void CoreSightDebugInterface::walkComponents()
{
    // The low two bits of the ROM base register are flags, not address bits: 0xE00FF003 means a
    // table at 0xE00FF000.
    if (componentBaseList.empty())
        walkROMTable(readROMTableBase() & 0xFFFFFFFC, 0);
    else
        for (uint32_t base : componentBaseList)
            identifyComponent(base, 0);
}

// Runs the component walk and returns the core's name, or throws if no usable core was found. On
// success the log group stays open for the caller to end.
const char *CoreSightDebugInterface::beginCoreIdentification(const char *(*nameOfKind)(uint32_t), QString &partName)
{
    partName = owner ? owner->runGetPartNameScript() : QString();
    TargetInterfaceHelperFunctions *h = helper();
    if (h)
        h->beginGroup("Identifying", false, false, false);
    walkComponents();
    // Called before the check for 0, so the function passed in has to accept kind 0. It returns
    // null for a core that its debug interface does not support.
    const char *name = nameOfKind(coreKind);
    if (coreKind == 0 || !name) {
        // The group is closed before the throw, because the caller does not get the chance to end
        // it.
        if (h)
            h->endGroup(QString());
        throw HException(coreKind == 0 ? "Cannot find debug component in ROM Table"
                                       : "Detected core type doesn't agree with debug interface type project property");
    }
    return name;
}
