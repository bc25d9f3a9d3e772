#include "HelpFileUrl.h"

#include <base/core/InstallDirectories.h>

#include <QDir>
#include <QUrl>

QString helpFileUrl(const QString &text)
{
    const QUrl url(text);
    if (url.scheme() != QLatin1String("file"))
        return text;
    QString path = url.toLocalFile();
    if (!path.isEmpty() && QDir::isRelativePath(path))
        path = QDir(QTx::installDirectory()).absolutePath() + QStringLiteral("/html/") + path;
    // The anchor stays: an entry's section is found by it.
    return QStringLiteral("file://") + QDir::cleanPath(path) + (url.hasFragment() ? QLatin1Char('#') + url.fragment() : QString());
}
