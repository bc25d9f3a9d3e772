#include "IconCatalogue.h"
#include "SVGIconEngine.h"

#include <base/core/InstallDirectories.h>
#include <gui/qtx/QTxWidgets.h>

#include <QFile>
#include <QHash>
#include <QTextStream>

namespace {

bool darkVariant = false;
QString directoryOverride;

struct Entry {
    bool vector = false;
    QIcon *icon = nullptr;
};

// The catalogue as the installed table lists it: name, kind, and where its drawing came from.
struct Catalogue {
    QStringList names;
    QHash<QString, Entry> entries;

    Catalogue()
    {
        QFile table(iconDirectory() + QStringLiteral("/icon-table.txt"));
        if (!table.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qWarning("Cannot read the icon table '%s'; the IDE shows no icons.", qPrintable(table.fileName()));
            return;
        }
        QTextStream in(&table);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (fields.size() < 2 || entries.contains(fields[0]))
                continue;
            names.append(fields[0]);
            entries.insert(fields[0], Entry{fields[1] == QLatin1String("vector"), nullptr});
        }
    }
};

Catalogue &catalogue()
{
    static Catalogue instance;
    return instance;
}

QString drawingPath(const QString &name, bool dark, int size)
{
    return QStringLiteral("%1/%2/%3/%4.svg").arg(iconDirectory(), dark ? "dark" : "light").arg(size).arg(name);
}

QByteArray readDrawing(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QIcon *makeIcon(const QString &name, bool vector)
{
    if (vector) {
        const QString path = drawingPath(name, darkVariant, 16);
        return new QIcon(makeSvgIcon(readDrawing(path).constData(), true));
    }
    auto *icon = new QIcon;
    for (int size : {16, 22, 32}) {
        const QByteArray drawing = readDrawing(drawingPath(name, darkVariant, size));
        icon->addPixmap(QPixmap::fromImage(QTx::imageFromSvg(drawing.constData(), QSize(size, size))), QIcon::Normal,
                        QIcon::Off);
    }
    return icon;
}

} // namespace

void setDarkIcons(bool dark)
{
    darkVariant = dark;
}

bool darkIcons()
{
    return darkVariant;
}

QString iconDirectory()
{
    if (!directoryOverride.isEmpty())
        return directoryOverride;
    const QString install = QTx::installDirectory();
    return (install.isEmpty() ? QTx::applicationDirPath() + QStringLiteral("/..") : install) + QStringLiteral("/icons");
}

void setIconDirectory(const QString &directory)
{
    directoryOverride = directory;
}

QIcon catalogueIcon(const char *name)
{
    const QIcon *icon = iconPixmap(QLatin1String(name));
    return icon ? *icon : QIcon();
}

QStringList iconNames()
{
    return catalogue().names;
}

bool isVectorIcon(const QString &name)
{
    return catalogue().entries.value(name).vector;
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
    auto it = catalogue().entries.find(name);
    if (it == catalogue().entries.end()) {
        if (!name.isEmpty() && !unknownNames().contains(name))
            unknownNames().append(name);
        return nullptr;
    }
    if (!it->icon)
        it->icon = makeIcon(name, it->vector);
    return it->icon;
}

QImage iconImage(const QString &name)
{
    if (!catalogue().entries.contains(name))
        return QImage();
    return QTx::imageFromSvg(readDrawing(drawingPath(name, false, 16)).constData(), QSize(16, 16));
}
