/*
 * Finds icons by exact name in a table of artwork and hands out what each row's accessor returns.
 * In iconPixmap, entryOf finds the row; a miss goes into a list of unknown names, and a hit calls
 * the accessor, which has its icon built by vectorIcon or bitmapIcon. bitmapIcon reads the dark
 * flag while it builds, so setDarkIcons has to run before an icon is first asked for. iconImage
 * bypasses the accessors and draws from the artwork directly.
 */
#include "IconCatalogue.h"
#include "IconArtwork.h"
#include "SVGIconEngine.h"

#include <gui/qtx/QTxWidgets.h>

#include <QAbstractButton>

namespace {

bool darkVariant = false;

const IconArtworkEntry *entryOf(const QString &name)
{
    for (int i = 0; i < iconArtworkCount; ++i)
        if (name == QLatin1String(iconArtwork[i].name))
            return &iconArtwork[i];
    return nullptr;
}

const QPixmap &bitmapPixmap(BitmapArtwork &art, int index)
{
    // Decoded at first use and kept in the artwork for the rest of the run, so the returned
    // reference stays valid.
    if (!art.pixmaps[index]) {
        const PngImage &png = art.images[index];
        art.pixmaps[index] = new QPixmap(QPixmap::fromImage(QTx::imageFromPng(png.bytes, png.length)));
    }
    return *art.pixmaps[index];
}

} // namespace

QIcon *vectorIcon(const VectorArtwork &art)
{
    return new QIcon(makeSvgIcon(art.svg, false));
}

QIcon *bitmapIcon(BitmapArtwork &art)
{
    auto *icon = new QIcon;
    // The images lie in the order light 16, 22, 32, then dark 16, 22, 32, so the dark variant
    // takes indexes 3 to 5.
    const int first = darkVariant ? 3 : 0;
    for (int i = first; i < first + 3; ++i)
        icon->addPixmap(bitmapPixmap(art, i), QIcon::Normal, QIcon::Off);
    return icon;
}

void setDarkIcons(bool dark)
{
    darkVariant = dark;
}

bool darkIcons()
{
    return darkVariant;
}

QColor iconInk(bool dark)
{
    return QColor(dark ? 0xeff0f1 : 0x232629);
}

QIcon catalogueIcon(const char *name)
{
    const QIcon *icon = iconPixmap(QLatin1String(name));
    return icon ? *icon : QIcon();
}

void setThreeFormIcon(QAbstractButton *button, const QIcon &source, const QSize &size)
{
    const QPixmap normal = source.pixmap(size, QIcon::Normal);
    QIcon forms(normal);
    forms.addPixmap(source.pixmap(size, QIcon::Active), QIcon::Active);
    forms.addPixmap(source.pixmap(size, QIcon::Disabled), QIcon::Disabled);
    button->setIcon(forms);
    // The pixmap can be smaller than asked: a vector icon gives 16x16 for 22x22.
    button->setIconSize(normal.size());
}

QStringList iconNames()
{
    QStringList names;
    for (int i = 0; i < iconArtworkCount; ++i)
        names << QLatin1String(iconArtwork[i].name);
    return names;
}

bool isVectorIcon(const QString &name)
{
    const IconArtworkEntry *entry = entryOf(name);
    return entry && entry->vector;
}

// Each name asked for that the catalogue lacks, once: a button or entry shown without its icon.
QStringList &unknownNames()
{
    static QStringList names;
    return names;
}

QStringList unknownIconNames()
{
    return unknownNames();
}

void clearUnknownIconNames()
{
    unknownNames().clear();
}

QIcon *iconPixmap(const QString &name)
{
    const IconArtworkEntry *entry = entryOf(name);
    if (!entry) {
        // An empty name gives null too, but is not recorded.
        if (!name.isEmpty() && !unknownNames().contains(name))
            unknownNames().append(name);
        return nullptr;
    }
    return entry->accessor();
}

QImage iconImage(const QString &name)
{
    const IconArtworkEntry *entry = entryOf(name);
    if (!entry)
        return QImage();
    if (entry->vector)
        return QTx::imageFromSvg(entry->vectorArt->svg, QSize(16, 16));
    // Index 0 is the light 16-pixel image, whatever the dark flag says.
    const PngImage &png = entry->bitmapArt->images[0];
    return QTx::imageFromPng(png.bytes, png.length);
}
