/*
 * Builds and completes the register tree of a Cortex-M core in memory. Core number, priority bits,
 * unit flags and interrupt names are gathered first, by the second constructor, readCpu or the
 * setters; addMissingCorePeripherals then looks up each core group by name and adds those the tree
 * lacks. The NVIC is laid out here element by element because its registers depend on the named
 * interrupts, while SysTick and other fixed groups are tables passed to a CoreGroupWriter. The
 * names must therefore be set, and a root must exist, before groups are added.
 */
#include "CortexMSVDFile.h"
#include "CoreGroupWriter.h"
#include "SvdNumber.h"
#include "XMLElement.h"

#include <cstdlib>
#include <cstring>

// The OR sets bit 17, so 0xE000ED00 becomes "0xE002ED00" and an address already in the alias
// window stays as it is. The prefix is joined after toUpper and keeps its small x.
QString CortexMSVDFile::hexAddress(uint32_t address, bool nonSecure)
{
    return "0x" + QString::number(nonSecure ? address | 0x20000u : address, 16).toUpper();
}

QString CortexMSVDFile::nsName(const QString &name, bool nonSecure)
{
    return nonSecure ? name + "_NS" : name;
}

CortexMSVDFile::CortexMSVDFile(SystemMacros *context) : SVDFile(context) {}

CortexMSVDFile::CortexMSVDFile(SystemMacros *context, ARMCoreType coreType, unsigned priorityBits,
                               const QStringList &interruptNames, bool mpu, bool fpu, bool securityExtension)
    : SVDFile(context)
{
    fpuPresent = fpu;
    mpuPresent = mpu;
    nvicPrioBits = int(priorityBits);
    setInterruptNames(interruptNames);
    // Cortex_M0 and Cortex_M0plus share number 0, so every later choice between them needs the
    // m0Plus flag as well.
    static const struct
    {
        ARMCoreType type;
        int number;
        bool m0Plus;
        int defaultBits;
    } cores[] = {
        {Cortex_M0, 0, false, 2},  {Cortex_M0plus, 0, true, 2}, {Cortex_M1, 1, false, 2}, {Cortex_M23, 23, false, 3},
        {Cortex_M3, 3, false, 3},  {Cortex_M33, 33, false, 3},  {Cortex_M4, 4, false, 3}, {Cortex_M55, 55, false, 3},
        {Cortex_M7, 7, false, 3},  {Cortex_M85, 85, false, 3},
    };
    const auto *core = std::find_if(std::begin(cores), std::end(cores), [&](const auto &c) { return c.type == coreType; });
    if (core == std::end(cores))
        return;
    coreNumber = core->number;
    isCortexM0Plus = core->m0Plus;
    if (nvicPrioBits == 0)
        nvicPrioBits = core->defaultBits;
    // The root has to exist before the groups are added, because addNVIC appends to it; sizes are
    // resolved last, over the finished tree.
    root = new MemoryMapElement("Processor", readOnly);
    addMissingCorePeripherals(securityExtension);
    resolveStartAndSize(rootElement(), 0);
}

CortexMSVDFile::~CortexMSVDFile()
{
    clearInterruptNames();
}

// An unknown core name leaves coreNumber and isCortexM0Plus as they were. The name is matched
// before the flags are read because the test on fpuPresent below depends on the core number.
void CortexMSVDFile::readCpu(XMLElement *cpu)
{
    const QByteArray name = childText(cpu, "name");
    static const struct
    {
        const char *name;
        int number;
        bool m0Plus;
    } names[] = {{"CM0", 0, false},  {"CM0PLUS", 0, true}, {"CM0+", 0, true},  {"CM3", 3, false},
                 {"CM4", 4, false},  {"CM7", 7, false},    {"CM23", 23, false}, {"CM33", 33, false},
                 {"CM55", 55, false}};
    for (const auto &known : names) {
        if (name == known.name) {
            coreNumber = known.number;
            isCortexM0Plus = known.m0Plus;
        }
    }
    auto flag = [&](const char *tag) {
        const QByteArray text = childText(cpu, tag).trimmed();
        return text == "1" || text == "true";
    };
    mpuPresent = flag("mpuPresent");
    // Cores 0 and 3 keep the earlier fpuPresent, false by default, whatever the file says about a
    // floating-point unit.
    if (coreNumber > 3)
        fpuPresent = flag("fpuPresent");
    // A count that does not read is no reason to refuse the device's description.
    uint64_t bits = 0;
    // The cap at 32 keeps the cast to int in range; addNVIC narrows the value further to 8.
    nvicPrioBits = SvdNumber::parse(childText(cpu, "nvicPrioBits"), &bits) ? int(qMin<uint64_t>(bits, 32)) : 0;
}

int CortexMSVDFile::interruptLimit()
{
    return kInterruptSlots;
}

// Stores a private copy made by strndup, which clearInterruptName releases with free. Numbers out
// of range, empty names and taken slots are ignored without a report. highestInterrupt follows the
// largest accepted number and decides how many registers addNVIC creates.
void CortexMSVDFile::setInterruptName(int number, const QByteArray &name)
{
    if (number < 0 || number >= kInterruptSlots || name.isEmpty() || interruptNames[number])
        return;
    interruptNames[number] = strndup(name.constData(), size_t(name.size()));
    highestInterrupt = qMax(highestInterrupt, number);
}

// The table is cleared first because setInterruptName refuses a taken slot. Empty entries are
// skipped but still count as positions: a list of "A", "" and "B" names interrupts 0 and 2.
void CortexMSVDFile::setInterruptNames(const QStringList &names)
{
    clearInterruptNames();
    for (int i = 0; i < names.size() && i < kInterruptSlots; ++i)
        if (!names[i].isEmpty())
            setInterruptName(i, names[i].toLatin1());
}

void CortexMSVDFile::clearInterruptName(int slot)
{
    if (slot < 0 || slot >= kInterruptSlots)
        return;
    std::free(interruptNames[slot]);
    // The null marks the slot as free for a new name and makes a second clear harmless.
    interruptNames[slot] = nullptr;
}

void CortexMSVDFile::clearInterruptNames()
{
    for (int slot = 0; slot < kInterruptSlots; ++slot)
        clearInterruptName(slot);
}

// Only stores the values and builds nothing, so it has to run before addMissingCorePeripherals to
// have an effect on the groups.
void CortexMSVDFile::setCoreParameters(int core, bool cortexM0Plus, int priorityBits, bool mpu, bool fpu)
{
    coreNumber = core;
    isCortexM0Plus = cortexM0Plus;
    nvicPrioBits = priorityBits;
    mpuPresent = mpu;
    fpuPresent = fpu;
}

bool CortexMSVDFile::hasGroup(const char *name) const
{
    return findElement(rootElement(), MemoryMapElement::RegisterGroup, "name", name, false);
}

void CortexMSVDFile::addMissingCorePeripherals(bool securityExtension)
{
    // Only the secure names are looked for: a description with its own "NVIC" gets no built-in view.
    const bool views[] = {false, true};
    const int viewCount = securityExtension ? 2 : 1;
    // The lookup stands outside the loop on purpose: after the first pass the tree holds the
    // secure "NVIC", and a test inside would then skip the non-secure view. The same holds for the
    // groups below.
    if (!hasGroup("NVIC"))
        for (int v = 0; v < viewCount; ++v)
            addNVIC(coreNumber, nvicPrioBits, 0, true, views[v]);
    if (!hasGroup("SysTick"))
        for (int v = 0; v < viewCount; ++v)
            addSysTick(views[v]);
    // This lookup also governs the ICB group, which addSCB writes along with the SCB.
    if (!hasGroup("SCB"))
        for (int v = 0; v < viewCount; ++v)
            addSCB(coreNumber, nvicPrioBits, views[v]);
    if (fpuPresent && !hasGroup("FPU"))
        for (int v = 0; v < viewCount; ++v)
            addFPU(coreNumber, views[v]);
    if (mpuPresent && !hasGroup("MPU")) {
        addMPU(coreNumber, false);
        if (securityExtension) {
            addMPU(coreNumber, true);
            addSAU();
        }
    }
}

// Creates the group under the root, then one register per 32 interrupts for each bit bank and one
// per 4 interrupts for the priorities. firstSlot shifts only where names are taken from; bit
// positions and addresses follow n.
void CortexMSVDFile::addNVIC(int core, int prioBits, int firstSlot, bool withDescriptions, bool nonSecure)
{
    const uint32_t base = nonSecure ? 0xE002E100u : 0xE000E100u;
    const QString suffix = nonSecure ? "_NS" : "";
    auto named = [&](int n) -> const char * {
        // The sum is taken in 64 bits so that a large firstSlot cannot overflow before the range
        // check.
        const int64_t slot = int64_t(firstSlot) + n;
        return slot >= 0 && slot < kInterruptSlots ? interruptNames[slot] : nullptr;
    };
    auto address = [](uint32_t value) { return QString::asprintf("0x%08X", value); };
    auto *group = static_cast<MemoryMapElement *>(createElement("RegisterGroup"));
    root->appendChild(group);
    group->setAttribute("name", nonSecure ? "NVIC_NS" : "NVIC");
    group->setAttribute("start", nonSecure ? "0xE002E100" : "0xE000E100");
    if (withDescriptions)
        group->setAttribute("description", "Nested Vectored Interrupt Controller");
    auto addRegisterElement = [&](const QString &name, uint32_t start, const QString &description, bool readOnly) {
        auto *reg = static_cast<MemoryMapElement *>(createElement("Register"));
        group->appendChild(reg);
        reg->setAttribute("name", name.toUtf8().constData());
        if (withDescriptions)
            reg->setAttribute("description", description.toUtf8().constData());
        reg->setAttribute("start", address(start).toUtf8().constData());
        if (readOnly)
            reg->setAttribute("access", "ReadOnly");
        return reg;
    };
    auto addField = [&](MemoryMapElement *reg, const char *name, int start, int size) {
        auto *field = static_cast<MemoryMapElement *>(createElement("BitField"));
        reg->appendChild(field);
        field->setAttribute("name", name);
        field->setAttribute("start", QByteArray::number(start).constData());
        field->setAttribute("size", QByteArray::number(size).constData());
    };
    static const struct
    {
        const char *bank;
        uint32_t offset;
        const char *title;
    } banks[] = {
        {"ISER", 0x000, "Interrupt Set-Enable Register"},   {"ICER", 0x080, "Interrupt Clear-Enable Register"},
        {"ISPR", 0x100, "Interrupt Set-Pending Register"},  {"ICPR", 0x180, "Interrupt Clear-Pending Register"},
        {"IABR", 0x200, "Interrupt Active Bit Register"},   {"ITNS", 0x280, "Interrupt Target Non-secure Register"},
    };
    const bool hasTargets = !nonSecure && (core == 23 || core == 33 || core == 55);
    for (const auto &bank : banks) {
        if (!std::strcmp(bank.bank, "ITNS") && !hasTargets)
            continue;
        MemoryMapElement *reg = nullptr;
        // Register 0 is created at n = 0, so reg is set before a field needs it, and a register
        // appears even if none of its 32 interrupts has a name. Interrupt 37 lands in NVIC_ISER1
        // at base + 4, bit 5. With no names at all highestInterrupt is -1 and the group stays
        // empty.
        for (int n = 0; n <= highestInterrupt; ++n) {
            if (n % 32 == 0)
                reg = addRegisterElement(QString("NVIC_%1%2%3").arg(bank.bank).arg(n / 32).arg(suffix), base + bank.offset + n / 8,
                                         QString("%1 %2").arg(bank.title).arg(n / 32), !std::strcmp(bank.bank, "IABR"));
            if (const char *name = named(n))
                addField(reg, name, n % 32, 1);
        }
    }
    // The implemented priority bits are the top bits of each interrupt's byte.
    const int bits = qBound(0, prioBits, 8);
    MemoryMapElement *reg = nullptr;
    for (int n = 0; n <= highestInterrupt; ++n) {
        if (n % 4 == 0)
            reg = addRegisterElement(QString("NVIC_IPR%1%2").arg(n / 4).arg(suffix), base + 0x300 + uint32_t(n / 4) * 4,
                                     QString("Interrupt Priority Register %1").arg(n / 4), false);
        // With 3 priority bits, interrupt 6 is byte 2 of NVIC_IPR1 at 0xE000E404: the field starts
        // at 8 * 2 + 8 - 3 = 21 and covers bits 21 to 23.
        if (const char *name = named(n))
            addField(reg, name, 8 * (n % 4) + 8 - bits, bits);
    }
}

// The timer's registers are described alike for every core, so no core number is needed and the
// writer gets the full mask.
void CortexMSVDFile::addSysTick(bool nonSecure)
{
    CoreGroupWriter writer(*this, kCoresAll, 0, nonSecure);
    writer.add(writer.group("SysTick", 0xE000E010, "24-bit System Timer"),
               {{"SYST_CSR", 0xE000E010, "SysTick Control and Status Register",
                 {{"COUNTFLAG", 16, 1, "Counter Flag"},
                  {"CLKSOURCE", 2, 1, "Timer Clock Source"},
                  {"TICKINT", 1, 1, "Tick Interrupt Enable"},
                  {"ENABLE", 0, 1, "Enable SysTick Timer"}}},
                {"SYST_RVR", 0xE000E014, "SysTick Reload Value Register",
                 {{"RELOAD", 0, 24, "Value to load into the SYST_CVR when the counter is enabled and when it reaches 0"}}},
                {"SYST_CVR", 0xE000E018, "SysTick Current Value Register Register",
                 {{"CURRENT", 0, 24, "The current value of the SysTick counter"}}},
                {"SYST_CALIB", 0xE000E01C, "SysTick Calibration Value Register",
                 {{"NOREF", 31, 1, "Indicates whether the device provides a reference clock to the processor"},
                  {"SKEW", 30, 1, "Indicates whether the TENMS value is exact"},
                  {"TENMS", 0, 24, "Reload value for 10ms (100Hz) timing, subject to system clock skew errors"}},
                 kCoresAll, "ReadOnly"}});
}
