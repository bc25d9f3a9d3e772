/*
 * Chooses addresses, access ports and file paths for an STM32 from its name, CPUID or identity,
 * and writes the debug settings needed after a core reset. The functions keep no state: target
 * memory is reached through the read and write callbacks the caller supplies. The DBGMCU address
 * found by debugBus is what deviceIdentity reads, and the resulting identity names the data base
 * and loader files. configureAfterReset takes no name and finds the family by reading the target
 * itself.
 */
#include "STM32DeviceSupport.h"

#include "base/xml/XMLDocument.h"
#include "base/xml/XMLElement.h"

#include <initializer_list>

namespace {

bool oneOf(uint32_t value, std::initializer_list<uint32_t> values)
{
    for (uint32_t v : values)
        if (value == v)
            return true;
    return false;
}

uint32_t cNumber(const char *text)
{
    // Base 0 takes the base from the prefix: "0x20000000" is hexadecimal, "1024" decimal and "010"
    // octal, which is 8. A missing attribute or a text that is no number gives 0.
    return text ? QString::fromLatin1(text).trimmed().toUInt(nullptr, 0) : 0;
}

constexpr uint32_t CPUID = 0xE000ED00;

} // namespace

bool STM32DeviceSupport::isAProfile(const QByteArray &name)
{
    return name.startsWith("STM32MP") && !name.endsWith("M4");
}

uint32_t STM32DeviceSupport::memoryAccessPort(const QByteArray &name)
{
    // Must come before the plain cases below: an STM32H7 name ending in M4 gets 3, an H7R or H7S
    // name 1, and other H7 names fall to 0.
    if (name.startsWith("STM32H7") && name.endsWith("M4"))
        return 3;
    if (name.startsWith("STM32MP"))
        return 2;
    if (name.startsWith("STM32WL5") && (name.endsWith("M0P") || name.endsWith("M0")))
        return 1;
    if (name.startsWith("STM32H5") || name.startsWith("STM32WBA") || name.startsWith("STM32H7R")
        || name.startsWith("STM32H7S") || name.startsWith("STM32N6"))
        return 1;
    return 0;
}

STM32DeviceSupport::DebugBus STM32DeviceSupport::debugBus(const QByteArray &name, uint32_t cpuid)
{
    DebugBus bus;
    // Bits 4 to 15 of CPUID are the part number: 0x410FD214 gives 0xD21, the Cortex-M33. The
    // Cortex-M0 (0xC20) and M0+ (0xC60) both end in 0, which the next test uses to take them
    // together.
    const uint32_t part = (cpuid >> 4) & 0xFFF;
    if (((cpuid >> 4) & 0xF) == 0) {
        bus.dbgmcu = 0x40015800;
    } else if (part == 0xD21) {
        bus.dbgmcu = 0xE0044000;
        if (name.startsWith("STM32H5"))
            bus.apb = 0, bus.windowStart = 0xE0044000, bus.windowSize = 0xFE4;
    } else if (name.startsWith("STM32H7")) {
        bus.dbgmcu = 0xE00E1000;
        bus.apb = name.startsWith("STM32H7R") || name.startsWith("STM32H7S") ? 0 : 2;
        // The window runs from 0xE00E0000 to 0xE00FFFFF and so covers both the DBGMCU at
        // 0xE00E1000 and the TPIU at 0xE00E3000.
        bus.windowStart = 0xE00E0000, bus.windowSize = 0x20000;
        bus.tpiu = 0xE00E3000;
        bus.enableTraceClock = true;
    } else if (name.startsWith("STM32MP1")) {
        bus.dbgmcu = 0xE0081000;
        bus.apb = 1, bus.windowStart = 0xE0080000, bus.windowSize = 0x40000;
    } else if (name.startsWith("STM32N6")) {
        bus.dbgmcu = 0x80001000;
        bus.apb = 0, bus.windowStart = 0x80001000, bus.windowSize = 0x1000;
    }
    // A device no branch matched keeps the defaults of DebugBus, with apb at -1 and an empty
    // window.
    return bus;
}

uint32_t STM32DeviceSupport::deviceIdentity(const QByteArray &name, uint32_t dbgmcu, const ReadWord &read)
{
    // These parts hold the identity in bits 12 to 23 of another word, hence the shift before the
    // mask.
    if (name.startsWith("STM32WB0"))
        return (read(0x40000004) >> 12) & 0xFFF;
    return read(dbgmcu) & 0xFFF;
}

QString STM32DeviceSupport::dataBasePath(const QString &directory, uint32_t identity)
{
    // Padded to three lowercase hexadecimal digits: 0x1E gives "STM32_Prog_DB_0x01e.xml".
    return directory + "/Data_Base/STM32_Prog_DB_0x" + QString("%1").arg(identity, 3, 16, QChar('0')) + ".xml";
}

QString STM32DeviceSupport::defaultLoaderPath(const QString &directory, uint32_t identity)
{
    // Not padded, unlike the data base name: 0x1E gives "0x1e.stldr".
    return directory + "/bin/FlashLoader/0x" + QString::number(identity, 16) + ".stldr";
}

bool STM32DeviceSupport::readDataBase(const QString &path, DataBase &result)
{
    XMLDocument document(true);
    if (!document.load(path.toLocal8Bit().constData()) || !document.root)
        return false;
    // Reset only after the file has loaded, so a failed read leaves the caller's values alone. A
    // document without a Device or Peripherals element still returns true, with the fields not
    // found left empty or 0.
    result = DataBase();
    XMLElement *device = XMLElement::findChild(document.root->firstChild, "Device");
    if (!device)
        return true;
    if (XMLElement *name = XMLElement::findChild(device->firstChild, "Name"))
        result.deviceName = XMLElement::text(name);
    XMLElement *peripherals = XMLElement::findChild(device->firstChild, "Peripherals");
    if (!peripherals)
        return true;
    for (XMLElement *peripheral : XMLElement::collectElements(peripherals->firstChild, "Peripheral", false)) {
        XMLElement *name = XMLElement::findChild(peripheral->firstChild, "Name");
        XMLElement *configuration = XMLElement::findChild(peripheral->firstChild, "Configuration");
        XMLElement *parameters = configuration ? XMLElement::findChild(configuration->firstChild, "Parameters") : nullptr;
        const QString kind = name ? XMLElement::text(name).trimmed() : QString();
        const uint32_t address = parameters ? cNumber(parameters->attribute("address")) : 0;
        const uint32_t size = parameters ? cNumber(parameters->attribute("size")) : 0;
        if (kind == "Embedded SRAM")
            result.ramStart = address, result.ramSize = size;
        else if (kind == "Embedded Flash")
            result.flashStart = address, result.flashSize = size;
        else
            continue;
        // Zero counts as not found here, so the search goes on until both start addresses are
        // nonzero or the list ends.
        if (result.ramStart && result.flashStart)
            break;
    }
    return true;
}

void STM32DeviceSupport::configureAfterReset(const ReadWord &read, const WriteWord &write)
{
    // CPUID is read first because it decides at which address the identity can be read.
    const uint32_t cpuid = read(CPUID);
    const uint32_t part = (cpuid >> 4) & 0xFFF;
    if (((cpuid >> 4) & 0xF) == 0) {
        // The identity selects which address takes the same bit 22. Parts identified through
        // 0x40000004 return before any write, and the others go on to the two shared writes below.
        if (oneOf(read(0x40015800) & 0xFFF, {0x417, 0x425, 0x447, 0x457}))
            write(0x40021034, 0x00400000);
        else if (oneOf((read(0x40000004) >> 12) & 0xFFF, {0x01E, 0x028, 0x032}))
            return;
        else
            write(0x40021018, 0x00400000);
        write(0x40015804, 7);
        write(0x40015808, 0x1800);
        return;
    }
    if (part == 0xD21) {
        if (oneOf(read(0xE0044000) & 0xFFF, {0x455, 0x472, 0x474, 0x476, 0x481, 0x482, 0x484, 0x492})) {
            write(0xE0044004, 6);
            write(0xE0044008, 0x1800);
        }
        return;
    }
    if (part == 0xD22) {
        if ((read(0x80001000) & 0xFFF) == 0x486) {
            write(0x80001004, 0x00700007);
            write(0x80001010, 0x800);
            write(0x8000101C, 0x00080000);
        }
        return;
    }
    const uint32_t identity = read(0xE0042000) & 0xFFF;
    if (oneOf(identity, {0x411, 0x413, 0x415, 0x416, 0x419, 0x421, 0x422, 0x423, 0x429, 0x431, 0x432, 0x433, 0x434,
                         0x435, 0x436, 0x438, 0x439, 0x441, 0x446, 0x449, 0x451, 0x452, 0x458, 0x461, 0x462, 0x463,
                         0x464, 0x468, 0x469, 0x470, 0x471, 0x479})) {
        write(0xE0042004, 7);
        write(0xE0042008, 0x1800);
        return;
    }
    if (oneOf(identity, {0x494, 0x495, 0x497})) {
        write(0xE0042004, 7);
        write(0xE004203C, 0x1800);
        return;
    }
    // Tried only after the identity at 0xE0042000 matched neither list, as these devices are
    // recognised at another address.
    if (oneOf(read(0xE00E1000) & 0xFFF, {0x450, 0x480, 0x483})) {
        write(0xE00E1004, 7);
        write(0xE00E1034, 0x40);
        return;
    }
    const uint32_t mp = read(0xE0081000) & 0xFFF;
    if (mp == 0x500) {
        write(0xE0081004, 7);
        write(0xE0081038, 0x400);
        return;
    }
    if (mp == 0x501) {
        write(0xE0081004, 4);
        write(0xE008102C, 4);
    }
    write(0xE0042004, 0x307);
}
