#include "InstallDirectories.h"

#include "Path.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <unistd.h>

namespace QTx {

namespace {
Path installPath;
Path binPath;
}

QString applicationFilePath()
{
    char buffer[1024];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length > 0 && size_t(length) < sizeof buffer)
        return QFile::decodeName(QByteArray(buffer, int(length)));
    const QStringList arguments = QCoreApplication::arguments();
    return arguments.isEmpty() ? QString() : arguments.first();
}

QString applicationDirPath()
{
    return QFileInfo(applicationFilePath()).absolutePath();
}

void setInstallDirectories(const QString &executablePath, int levels)
{
    // A directory that cannot be resolved keeps its absolute text rather than becoming
    // empty, which would turn "<install>/bin/tool" into "/bin/tool".
    QString directory = canonicalPath(QFileInfo(executablePath).absolutePath());
    binPath = Path(directory);
    for (int i = 0; i < levels; ++i)
        directory = QDir::cleanPath(directory + QStringLiteral("/.."));
    installPath = Path(directory);
}

QString installDirectory()
{
    return installPath.toString();
}

QString binDirectory()
{
    return binPath.toString();
}

} // namespace QTx

bool isInstallationPath(const QString &path)
{
    // A sibling such as "<install>-old" shares the text but not the folder.
    const QString directory = Path::normalised(QTx::installDirectory());
    const QString normalised = Path::normalised(path);
    return !directory.isEmpty() && normalised.startsWith(directory) &&
           (normalised.size() == directory.size() || directory.endsWith(QLatin1Char('/')) ||
            normalised.at(directory.size()) == QLatin1Char('/'));
}
