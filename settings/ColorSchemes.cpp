#include "ColorSchemes.h"

#include <base/core/HException.h>
#include <base/core/Logging.h>
#include <base/xml/DomLoading.h>

#include <QDomDocument>

namespace {
void logError(const QString &text)
{
    if (logMask & 1)
        logMessage("error", 1, "%s", text.toUtf8().constData());
}

// Set by any text but the empty one and "0".
void setFlag(int &flags, int flag, const QString &attribute)
{
    if (attribute.isEmpty() || attribute == QLatin1String("0"))
        flags &= ~flag;
    else
        flags |= flag;
}

QColor colorOf(const QString &text)
{
    QColor color;
    if (!text.isEmpty())
        color.setNamedColor(text);
    return color.isValid() ? color : QColor();
}

void applySlot(ColorScheme &scheme, const QDomElement &element)
{
    const int index = colorSchemeColorNames().indexOf(element.attribute(QStringLiteral("name")));
    if (index < 0)
        return;
    ColorSchemeEntry &entry = scheme.entries[index];
    entry.color = colorOf(element.attribute(QStringLiteral("color")));
    entry.background = colorOf(element.attribute(QStringLiteral("background-color")));
    // Marks add up: a derived scheme cannot take an inherited one away.
    const struct {
        const char *attribute;
        int bit;
    } marks[] = {{"bold", ColorSchemeEntry::Bold}, {"italic", ColorSchemeEntry::Italic},
                 {"underline", ColorSchemeEntry::Underline}};
    for (const auto &mark : marks)
        if (element.attribute(QString::fromLatin1(mark.attribute)) == QLatin1String("1"))
            entry.style |= mark.bit;
}
} // namespace

bool ColorSchemes::loadFile(const QString &path)
{
    QDomDocument document;
    try {
        loadDomDocument(document, path, QStringLiteral("Corvel_Color_Scheme_File"));
    } catch (const HException &exception) {
        logError(QStringLiteral("error: %1").arg(QString::fromStdString(exception.message)));
        return false;
    }
    const QDomNodeList elements = document.elementsByTagName(QStringLiteral("scheme"));
    for (int i = 0; i < elements.count(); ++i) {
        const QDomElement element = elements.item(i).toElement();
        ColorScheme scheme;
        const QString inherits = element.attribute(QStringLiteral("inherits"));
        if (!inherits.isEmpty() && !findScheme(inherits, scheme))
            logError(QStringLiteral("could not find inherited color scheme %1").arg(inherits));
        scheme.name = element.attribute(QStringLiteral("name"));
        scheme.inherits = inherits;
        setFlag(scheme.flags, ColorScheme::Hidden, element.attribute(QStringLiteral("hidden")));
        setFlag(scheme.flags, ColorScheme::Fallback, element.attribute(QStringLiteral("fallback")));
        const QDomNodeList slotElements = element.elementsByTagName(QStringLiteral("scheme-color"));
        for (int j = 0; j < slotElements.count(); ++j)
            applySlot(scheme, slotElements.item(j).toElement());
        schemes.append(scheme);
    }
    return true;
}

bool ColorSchemes::findScheme(const QString &name, ColorScheme &scheme) const
{
    for (const ColorScheme &candidate : schemes)
        if (candidate.name == name) {
            scheme = candidate;
            return true;
        }
    return false;
}

void ColorSchemes::setActiveSchemeName(const QString &name)
{
    activeName = name;
    resolveActiveScheme();
}

void ColorSchemes::resolveActiveScheme()
{
    if (findScheme(activeName, active))
        return;
    for (int flag : {int(ColorScheme::Fallback), 0})
        for (const ColorScheme &candidate : schemes)
            if (flag ? (candidate.flags & flag) : !(candidate.flags & ColorScheme::Hidden)) {
                active = candidate;
                return;
            }
    active = ColorScheme();
}
