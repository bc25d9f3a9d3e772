/*
 * Looks an IDCODE up in the installed XML device list. The first matching device entry gives the
 * name, type and instruction-register length; a separate pass names the manufacturer, even when no
 * device matched. The list is read again on each call and no state is kept. If the file cannot be
 * opened, the document stays empty and the defaults set at the start are returned.
 */
#include "JTAGDeviceIdentification.h"

#include "base/core/InstallDirectories.h"
#include "base/xml/BoundedDomContent.h"

#include <QDomDocument>
#include <QFile>

namespace {

struct TypeEntry {
    const char *text;
    int irLength;  // -1: the kind has no usual length
};

// An entry's position is the type number handed back to callers, so the order must not change on
// its own.
const TypeEntry types[JTAGDeviceUnknown] = {{"AVR", -1},     {"AVRX", -1},   {"ARM7", 4},   {"ARM9", 4},
                                            {"ARM10", -1},   {"ARM11", 5},   {"ADIv5", 4},  {"XSCALE", -1},
                                            {"XSCALE2", -1}, {"Feroceon", -1}};

QString firstText(const QDomElement &element)
{
    // Only the first child node counts: a comment or element ahead of the text gives an empty
    // string.
    const QDomNode child = element.firstChild();
    return child.isText() ? child.toText().data() : QString();
}

bool parseHex(const QString &text, uint32_t &value)
{
    bool ok = false;
    // Base 16 accepts digits with or without "0x". On failure the value becomes 0, so callers must
    // check the result.
    value = text.trimmed().toUInt(&ok, 16);
    return ok;
}

} // namespace

QString jtagDeviceListPath()
{
    return QTx::installDirectory() + QStringLiteral("/targets/devices.xml");
}

bool identifyJTAGDevice(uint32_t idcode, int &type, QString &name, QString &manufacturer, int &irLength)
{
    type = JTAGDeviceUnknown;
    irLength = -1;
    name.clear();
    // Bits 1 to 11 hold the manufacturer code: 0x4BA00477 gives 0x23B, shown as "0x23b" unless the
    // list names it.
    const uint32_t code = idcode >> 1 & 0x7FF;
    manufacturer = QString::asprintf("0x%03x", code);

    QDomDocument document;
    QFile file(jtagDeviceListPath());
    if (file.open(QIODevice::ReadOnly))
        setBoundedDomContent(document, &file);

    bool found = false;
    const QDomNodeList devices = document.elementsByTagName(QStringLiteral("device"));
    for (int i = 0; i < devices.size() && !found; ++i) {
        const QDomElement device = devices.at(i).toElement();
        const QString maskText = device.attribute(QStringLiteral("mask"));
        // Without a mask attribute all 32 bits must match.
        uint32_t mask = 0xFFFFFFFF, value = 0;
        if ((!maskText.isEmpty() && !parseHex(maskText, mask)) || !parseHex(device.attribute("idcode"), value))
            continue;
        const QString text = firstText(device);
        // Only the scanned code is masked, so an entry's idcode needs zeros wherever its mask has
        // them: with mask 0x0FFFFFFF, 0x4BA00477 matches an entry of 0x0BA00477.
        if ((idcode & mask) != value || text.isEmpty())
            continue;
        found = true;
        name = text;
        const QString typeText = device.attribute(QStringLiteral("type"));
        for (int t = 0; t < JTAGDeviceUnknown; ++t)
            if (typeText == QLatin1String(types[t].text)) {
                type = t;
                irLength = types[t].irLength;
            }
        // A readable irlen overrides the type's usual length: an ARM11 entry gives 5 without it
        // and its own number with it. With an unlisted type and no irlen, the length stays -1.
        bool ok = false;
        const int length = device.attribute(QStringLiteral("irlen")).toInt(&ok, 10);
        if (ok)
            irLength = length;
    }

    const QDomNodeList makers = document.elementsByTagName(QStringLiteral("manufacturer"));
    for (int i = 0; i < makers.size(); ++i) {
        const QDomElement maker = makers.at(i).toElement();
        uint32_t makerCode = 0;
        if (parseHex(maker.attribute(QStringLiteral("code")), makerCode) && makerCode == code) {
            manufacturer = firstText(maker);
            break;
        }
    }
    return found;
}
