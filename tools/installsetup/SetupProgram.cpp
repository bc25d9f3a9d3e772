#include "SetupProgram.h"

#include <gui/packages/PackageArchive.h>

#include <base/core/AtomicFile.h>
#include <base/core/HException.h>
#include <base/core/ProductInformation.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace SetupProgram {

namespace {

QString valueAfter(const QStringList &arguments, const QString &option)
{
    const int at = arguments.indexOf(option);
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
}

// The lines of one of the lists in the installer file; its copy in the destination is taken out.
QList<QByteArray> listedLines(const PackageArchive &archive, const char *memberName, const QString &destination)
{
    const PackageArchiveFile *member = archive.findFile(QString::fromLatin1(memberName));
    if (!member)
        return {};
    QFile::remove(destination + '/' + QString::fromLatin1(memberName));
    QList<QByteArray> lines = archive.fileContents(member).split('\n');
    lines.removeAll(QByteArray());
    return lines;
}

// Makes the folder (a relative name without "..") inside the destination one part at a time, so
// nothing is made through a link; false when a part is a link or cannot be made.
bool makeFolderInside(const QString &destination, const QString &folder)
{
    QString path = destination;
    for (const QString &part : folder.split('/', Qt::SkipEmptyParts)) {
        path += '/' + part;
        const QFileInfo made(path);
        if (made.isSymLink() || !(made.isDir() || QDir().mkdir(path)))
            return false;
    }
    return true;
}

// Makes the empty folders the installer file lists, each inside the destination and never through a link.
void makeEmptyFolders(const PackageArchive &archive, const QString &destination)
{
    for (const QByteArray &line : listedLines(archive, emptyFoldersMember, destination)) {
        const QString name = QFile::decodeName(line);
        if (!PackageArchive::isSafeMemberName(name))
            throw HException("the installer's list of empty folders holds a bad entry: " + line.toStdString());
        if (!makeFolderInside(destination, name))
            throw HException("cannot make the folder " + (destination + '/' + name).toStdString()
                             + ": it is reached through a link or cannot be made");
    }
}

// Makes the links the installer file lists, each at a plain name inside the destination, never
// through a link, and only to an absolute target; an entry already there that is no link is an error.
void makeOutsideLinks(const PackageArchive &archive, const QString &destination)
{
    for (const QByteArray &line : listedLines(archive, outsideLinksMember, destination)) {
        const int tab = line.indexOf('\t');
        const QString name = QFile::decodeName(line.left(tab)), target = QFile::decodeName(line.mid(tab + 1));
        if (tab < 0 || !PackageArchive::isSafeMemberName(name) || !QDir::isAbsolutePath(target))
            throw HException("the installer's list of links holds a bad entry: " + line.toStdString());
        const QString path = destination + '/' + name, folder = QFileInfo(name).path();
        if (!makeFolderInside(destination, folder))
            throw HException("cannot make the link " + path.toStdString() + ": its folder is a link or cannot be made");
        if (QFileInfo(path).isSymLink())
            QFile::remove(path);
        if (!QFile::link(target, path))
            throw HException("cannot make the link " + path.toStdString() + " to " + target.toStdString());
        if (!QFileInfo::exists(target))
            std::fprintf(stderr, "warning: %s links to %s, which is not on this machine\n", qPrintable(path),
                         qPrintable(target));
    }
}

} // namespace

int run(const QStringList &arguments)
{
    if (arguments.contains(QStringLiteral("--help"))) {
        std::printf("usage: installer [--quiet] [--copy-files-to DIR]\n"
                    "Installs %s in DIR (by default $HOME/quenmark).\n",
                    productGenericName());
        return 0;
    }
    const QString dataFile = valueAfter(arguments, QStringLiteral("--data-file"));
    bool hex = false;
    const uint offset = valueAfter(arguments, QStringLiteral("--data-offset")).toUInt(&hex, 16);
    QString destination = valueAfter(arguments, QStringLiteral("--copy-files-to"));
    if (destination.isEmpty())
        destination = QDir::homePath() + QStringLiteral("/quenmark");
    if (dataFile.isEmpty() || !hex) {
        std::fprintf(stderr, "error: no installation data: start the installer, not its setup program\n");
        return 1;
    }
    try {
        PackageArchive archive;
        archive.open(dataFile, offset);
        // Members are checked to stay inside the folder before anything is written.
        archive.extractAll(destination, true);
        makeEmptyFolders(archive, destination);
        makeOutsideLinks(archive, destination);
        QDir().mkpath(destination + QStringLiteral("/bin"));
        const QByteArray record = QStringLiteral("<?xml version=\"1.0\"?>\n<IConf product=\"%1\" version=\"%2\" "
                                                 "installed=\"%3\"/>\n")
                                      .arg(QString::fromLatin1(productGenericName()),
                                           QString::fromLatin1(fullVersionString()),
                                           QDateTime::currentDateTimeUtc().toString(Qt::ISODate))
                                      .toUtf8();
        AtomicFile file(destination + QStringLiteral("/bin/IConf.xml"));
        if (!file.open(0644) || !file.write(record.constData(), size_t(record.size())) || !file.commit())
            throw HException("cannot write " + destination.toStdString() + "/bin/IConf.xml");
    } catch (const HException &e) {
        std::fprintf(stderr, "error: %s\n", e.message.c_str());
        return 1;
    }
    if (!arguments.contains(QStringLiteral("--quiet")))
        std::printf("Installed in %s\n", qPrintable(destination));
    return 0;
}

} // namespace SetupProgram
