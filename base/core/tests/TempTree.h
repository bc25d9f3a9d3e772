#pragma once
// A scratch directory for file tests, removed with everything below it at the end.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

class TempTree
{
public:
    QString path(const QString &relative = QString()) const
    {
        return relative.isEmpty() ? dir.path() : dir.path() + QLatin1Char('/') + relative;
    }

    // Writes a file, making its directories first.
    QString write(const QString &relative, const QByteArray &content = QByteArray()) const
    {
        const QString name = path(relative);
        QDir().mkpath(QFileInfo(name).path());
        QFile file(name);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return name;
    }

    QString mkdir(const QString &relative) const
    {
        QDir().mkpath(path(relative));
        return path(relative);
    }

    static QByteArray read(const QString &name)
    {
        QFile file(name);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private:
    QTemporaryDir dir;
};
