/*
 * Keeps one table of colour names and style ids, filled with the built-in colours on first use and
 * extended by registration. The name list gives the display order, the map answers lookups by
 * name.
 */
#include "PaletteColors.h"

#include <QMap>

namespace {

// Built once, in the order of the style ids 1 to 25.
struct Palette {
    QStringList names;
    QMap<QString, int> ids;

    Palette()
    {
        static const char *const builtIn[] = {
            "Red",      "Orange",      "Peach",       "Yellow",     "Green",       "Teal",       "Olive",
            "Blue",     "Purple",      "Maroon",      "Steel",      "Dark Steel",  "Gray",       "Dark Gray",
            "Charcoal", "Dark Red",    "Dark Orange", "Dark Peach", "Dark Yellow", "Dark Green", "Dark Teal",
            "Dark Olive", "Dark Blue", "Dark Purple", "Dark Maroon"};
        int id = 1;
        for (const char *name : builtIn)
            add(QString::fromLatin1(name), id++);
    }
    void add(const QString &name, int id)
    {
        names.append(name);
        ids.insert(name, id);
    }
};

Palette &palette()
{
    static Palette instance;
    return instance;
}

} // namespace

// A name registered again is listed a second time, while its id is replaced by the newer one.
void registerPaletteColor(const QString &name, int id)
{
    palette().add(name, id);
}

// The reference is to the live list, so later registrations show in it.
const QStringList &paletteColorNames()
{
    return palette().names;
}

// Works on a copy of the list; registered colours count as hues too.
QStringList paletteHueNames()
{
    QStringList hues = paletteColorNames();
    for (const char *grey : {"Steel", "Dark Steel", "Gray", "Dark Gray", "Charcoal"})
        hues.removeAll(QString::fromLatin1(grey));
    return hues;
}

int paletteColorIndex(const QString &name)
{
    return palette().ids.value(name, 0);
}
