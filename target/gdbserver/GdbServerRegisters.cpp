/*
 * Turns a target description into a register list and moves values between it and the server,
 * through a cached copy of the "g" data or one register at a time. parseTargetDescription() gives
 * out the offsets, readGeneral() then withdraws those the server's reply does not cover, and
 * refresh() renews the cache from there on. In general-only mode a write changes just the cache
 * until flush() sends it.
 */
#include "GdbServerRegisters.h"

#include "GdbServerClientLink.h"

#include "base/link/Endian.h"

#include <QDomDocument>

namespace {

// A decimal attribute, or `fallback` when it is missing or no number.
int decimalAttribute(const QDomElement &element, const char *name, int fallback)
{
    bool ok = false;
    const int value = element.attribute(name).toInt(&ok, 10);
    return ok ? value : fallback;
}

// The link keeps the byte order as a plain int, which has to follow the numbering of
// Endian::EndianType.
Endian::EndianType order(GdbServerClientLink &link)
{
    return Endian::EndianType(link.byteOrder());
}

} // namespace

GdbServerRegisters::GdbServerRegisters(int accessMode) : mode(accessMode) {}

GdbServerRegisters::~GdbServerRegisters() = default;

int GdbServerRegisters::accessModeFromText(const QString &text)
{
    if (text == "General Only")
        return GeneralOnly;
    if (text == "Individual Only")
        return IndividualOnly;
    return GeneralAndIndividual;
}

void GdbServerRegisters::parseTargetDescription(const QDomDocument &description, int defaultBits)
{
    // The byte count starts again here but registers are appended, so the list is expected to be
    // empty on entry.
    generalBytes = 0;
    int lastNumber = -1;
    const QDomNodeList elements = description.elementsByTagName("reg");
    for (int i = 0; i < elements.size(); ++i) {
        const QDomElement element = elements.at(i).toElement();
        GdbServerRegister reg;
        reg.name = element.attribute("name").toLower();
        if (reg.name.isEmpty())
            continue;
        reg.regnum = decimalAttribute(element, "regnum", -1);
        // A register without a number follows the one before it: none, none, 25, none gives 0, 1,
        // 25, 26. Nameless elements were skipped above and use up no number.
        if (reg.regnum == -1)
            reg.regnum = lastNumber + 1;
        lastNumber = reg.regnum;
        reg.bitsize = decimalAttribute(element, "bitsize", defaultBits);
        if (reg.bitsize <= 0)
            reg.bitsize = defaultBits;
        reg.offset = generalBytes;
        generalBytes += reg.bitsize / 8;
        push_back(reg);
    }
}

GdbServerRegisters::iterator GdbServerRegisters::find(const QString &name)
{
    return std::find_if(begin(), end(), [&](const GdbServerRegister &reg) { return reg.name == name; });
}

void GdbServerRegisters::readGeneral(GdbServerClientLink &link)
{
    general.clear();
    if (mode == IndividualOnly)
        return;
    general.fill(0, generalBytes);
    const int received = link.readRegisters(generalBuffer(), generalBytes);
    // The reply may be shorter than the description. If 17 registers of 32 bits ask for 68 bytes
    // and 64 arrive, the last one, at offset 64, gets offset -1; a refusal (0 bytes) does this to
    // the whole list.
    if (received < generalBytes)
        generalBytes = received;
    for (GdbServerRegister &reg : *this)
        if (reg.offset + reg.size() > generalBytes)
            reg.offset = -1;
}

void GdbServerRegisters::refresh(GdbServerClientLink &link)
{
    if (mode == IndividualOnly || general.isEmpty())
        return;
    link.readRegisters(generalBuffer(), generalBytes);
    // Unsent changes no longer count as pending after this, so call flush() first when they
    // matter.
    dirty = false;
}

void GdbServerRegisters::flush(GdbServerClientLink &link, bool force)
{
    if (mode != GeneralOnly)
        return;
    if ((dirty || force) && !general.isEmpty())
        link.writeRegisters(generalBuffer(), unsigned(generalBytes));
    dirty = false;
}

bool GdbServerRegister::read(GdbServerClientLink &link, uint64_t &result)
{
    if (size() > 8)
        return false;
    GdbServerRegisters &list = link.registers();
    // Served from the cache without traffic, so the value is as old as the last readGeneral() or
    // refresh(). Offset -1 leads to the single-register packet below, or to failure in
    // general-only mode.
    if (list.accessMode() != GdbServerRegisters::IndividualOnly && offset >= 0 && list.generalBuffer()) {
        result = value = Endian::unpackNumber(list.generalBuffer(), offset, size(), order(link));
        return true;
    }
    if (list.accessMode() == GdbServerRegisters::GeneralOnly)
        return false;
    unsigned char bytes[8] = {};
    if (!link.readRegister(regnum, bytes, size()))
        return false;
    result = value = Endian::unpackNumber(bytes, 0, size(), order(link));
    return true;
}

bool GdbServerRegister::write(GdbServerClientLink &link, uint64_t newValue, bool force)
{
    if (size() > 8)
        return false;
    if (newValue == value && !force)
        return true;
    GdbServerRegisters &list = link.registers();
    if (list.accessMode() == GdbServerRegisters::GeneralOnly) {
        if (offset < 0 || !list.generalBuffer())
            return false;
        Endian::packNumber(list.generalBuffer(), offset, newValue, size(), order(link));
        // Nothing has been sent yet; the flag makes the next flush() send the whole block.
        list.setDirty(true);
        value = newValue;
        return true;
    }
    unsigned char bytes[8] = {};
    Endian::packNumber(bytes, 0, newValue, size(), order(link));
    if (!link.writeRegister(regnum, bytes, unsigned(size())))
        return false;
    // Remembered only after the server accepted it, so a refused write is not skipped as unchanged
    // when it is tried again.
    value = newValue;
    return true;
}
