#include "UserDirectories.h"

#include "FileFunctions.h"
#include "InstallDirectories.h"
#include "ProductInformation.h"

#include <QFileInfo>
#include <cstdlib>

namespace QTx {

namespace {

// The variable decoded as the operating system encodes file names, not as Latin-1,
// so that a home directory with non-ASCII characters stays the same directory.
QString environmentPath(const char *name)
{
    const char *value = std::getenv(name);
    return value ? QString::fromLocal8Bit(value) : QString();
}

}

QString homeDirectory()
{
    const QString home = environmentPath("HOME");
    return home.isNull() ? QStringLiteral("") : home;
}

QString documentsDirectory()
{
    return homeDirectory() + QStringLiteral("/Documents");
}

QString desktopDirectory()
{
    return homeDirectory() + QStringLiteral("/Desktop");
}

QString dataHomeDirectory()
{
    return homeDirectory() + QStringLiteral("/.local/share");
}

QString applicationUserDirectory(const QString &applicationName)
{
    return homeDirectory() + QStringLiteral("/.") + applicationName.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
}

QString systemDataDirectory()
{
    return QStringLiteral("/usr/share");
}

QString temporaryDirectory()
{
    for (const char *name : {"TMP", "TEMP", "TMPDIR"}) {
        const QString value = environmentPath(name);
        if (!value.isEmpty())
            return value;
    }
    return QStringLiteral("/tmp");
}

} // namespace QTx

namespace {
QString rootUserDirectoryCache;
}

QString rootUserDirectory()
{
    if (rootUserDirectoryCache.isEmpty()) {
        // A variable set to the empty text would put the tree at the file-system root.
        const char *root = std::getenv("QUENMARK_ROOT_USER_DIR");
        if (root && *root)
            rootUserDirectoryCache = QString::fromLocal8Bit(root);
        else
            rootUserDirectoryCache = QTx::applicationUserDirectory(QString::fromLatin1(companyName()));
    }
    return rootUserDirectoryCache;
}

void setRootUserDirectory(const QString &directory)
{
    rootUserDirectoryCache = directory;
}

QString corvelUserDirectory()
{
    return rootUserDirectory() + QLatin1Char('/') + QString::fromLatin1(productGenericName()) + QStringLiteral("/v")
           + QString::number(majorVersion());
}

QString crashDumpDirectory()
{
    return corvelUserDirectory() + QStringLiteral("/dumps");
}

QString downloadsDirectory()
{
    return corvelUserDirectory() + QStringLiteral("/downloads");
}

QString userKeyboardFile()
{
    return corvelUserDirectory() + QStringLiteral("/keyboard.xml");
}

QString installedKeyboardFile()
{
    return QTx::installDirectory() + QStringLiteral("/bin/keyboard.xml");
}

QString backupFilePath(const QString &documentPath)
{
    const QFileInfo info(documentPath);
    const QString backups = corvelUserDirectory() + QStringLiteral("/backups");
    if (info.isRelative())
        return backups + QStringLiteral("/unsaved/") + info.fileName();
    // The digest is of the whole directory path: a Latin-1 copy would turn every character it
    // lacks into the same one, and documents of different directories into one backup.
    return backups + QLatin1Char('/') + QString::fromLatin1(QTx::md5Hex(info.path().toUtf8())) + QLatin1Char('/') +
           info.fileName();
}
