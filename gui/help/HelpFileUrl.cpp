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
    // A local-file link names its page: the anchor is not part of it.
    return QStringLiteral("file://") + QDir::cleanPath(path);
}
