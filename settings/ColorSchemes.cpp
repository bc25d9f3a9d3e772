#include "ColorSchemes.h"

#include "ColorText.h"

#include <base/core/HException.h>
#include <base/core/Logging.h>
#include <base/xml/DomLoading.h>

#include <QDomDocument>
#include <QWidget>

#include <memory>

namespace {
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

ColorSchemes &ColorSchemes::instance()
{
    static ColorSchemes *schemes = new ColorSchemes;
    return *schemes;
}

bool ColorSchemes::loadFile(const QString &path)
{
    QDomDocument document;
    try {
        loadDomDocument(document, path, QStringLiteral("Corvel_Color_Scheme_File"));
    } catch (const HException &exception) {
        logErrorText(QStringLiteral("error: %1").arg(QString::fromStdString(exception.message)));
        return false;
    }
    const QDomNodeList elements = document.elementsByTagName(QStringLiteral("scheme"));
    for (int i = 0; i < elements.count(); ++i) {
        const QDomElement element = elements.item(i).toElement();
        ColorScheme scheme;
        const QString inherits = element.attribute(QStringLiteral("inherits"));
        if (!inherits.isEmpty() && !findScheme(inherits, scheme))
            logErrorText(QStringLiteral("could not find inherited color scheme %1").arg(inherits));
        scheme.name = element.attribute(QStringLiteral("name"));
        scheme.inherits = inherits;
        setFlag(scheme.flags, ColorScheme::Hidden, element.attribute(QStringLiteral("hidden")));
        setFlag(scheme.flags, ColorScheme::Fallback, element.attribute(QStringLiteral("fallback")));
        const QDomNodeList slotElements = element.elementsByTagName(QStringLiteral("scheme-color"));
        for (int j = 0; j < slotElements.count(); ++j)
            applySlot(scheme, slotElements.item(j).toElement());
        list.append(scheme);
    }
    return true;
}

bool ColorSchemes::findScheme(const QString &name, ColorScheme &scheme) const
{
    if (name.isEmpty())
        return false;
    for (const ColorScheme &candidate : list)
        if (candidate.name == name) {
            scheme = candidate;
            return true;
        }
    return false;
}

ColorScheme ColorSchemes::defaultScheme() const
{
    ColorScheme scheme;
    if (!themeName.isEmpty() && findScheme(themeName, scheme))
        return scheme;
    for (int flag : {int(ColorScheme::Fallback), 0})
        for (const ColorScheme &candidate : list)
            if (flag ? (candidate.flags & flag) : !(candidate.flags & ColorScheme::Hidden))
                return candidate;
    return ColorScheme();
}

ColorScheme ColorSchemes::decodeColorScheme(const QStringList &value, bool *usedDefault) const
{
    bool completed = value.isEmpty();
    ColorScheme result;
    if (completed) {
        result = defaultScheme();
    } else {
        result.name = value.first();
        // Looked up once, and only when the value lacks entries.
        std::unique_ptr<ColorScheme> fallback;
        for (int i = 0; i < ColorScheme::EntryCount; ++i) {
            const QStringList parts =
                i + 1 < value.size() ? value[i + 1].split(QLatin1Char(','), Qt::SkipEmptyParts) : QStringList();
            ColorSchemeEntry &entry = result.entries[i];
            if (parts.isEmpty()) {
                if (!fallback)
                    fallback.reset(new ColorScheme(defaultScheme()));
                entry = fallback->entries[i];
                completed = true;
                continue;
            }
            const uint effect = parts[0].toUInt();
            if (effect <= 7)
                entry.style = int(effect);
            else if (logMask & 1)
                logMessage("error", 1, "ColorSchemes::decodeColorScheme - invalid effect %u", effect);
            // A short entry leaves the colours it lacks unset.
            entry.color = parts.size() > 1 ? colorFromText(parts[1]) : QColor();
            entry.background = parts.size() > 2 ? colorFromText(parts[2]) : QColor();
        }
    }
    if (usedDefault)
        *usedDefault = completed;
    return result;
}

QStringList ColorSchemes::encodeColorScheme(const ColorScheme &scheme)
{
    QStringList value{scheme.name};
    for (const ColorSchemeEntry &entry : scheme.entries)
        value << QStringLiteral("%1,%2,%3").arg(entry.style).arg(colorName(entry.color), colorName(entry.background));
    return value;
}

QColor ColorSchemes::textColor(const QWidget *widget)
{
    const QColor colour = instance().currentScheme().entries[ColorScheme::EditorText].color;
    return colour.isValid() || !widget ? colour : widget->palette().color(QPalette::Text);
}
