#pragma once
// One package source: the address below which its "package.lst" lies, and a name (empty for the
// anonymous source) that gives its downloaded list a folder of its own.
#include <QString>
#include <QUrl>

struct PackageRepository {
    QUrl url;
    QString name;

    bool isLocal() const { return url.isLocalFile(); }
};

// The repository's address, "/" and the path below it.
inline QUrl packageUrl(const QUrl &repository, const QString &path)
{
    return QUrl(repository.toString() + QLatin1Char('/') + path);
}
