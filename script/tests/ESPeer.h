#pragma once
// Runs a snippet in a peer engine (mujs, duk, node) and gives what it prints: the snippet's value as
// text, or "throw" when it raised an exception.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

inline bool esPeerInstalled(const char *peer)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(peer)).isEmpty();
}

inline QString esRunPeer(const char *peer, const QString &snippet)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("snippet.js"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("(cannot write)");
    const QByteArray literal = QJsonDocument(QJsonArray{snippet}).toJson(QJsonDocument::Compact);
    // node has console.log where the small engines have print.
    const QByteArray print = qstrcmp(peer, "node") == 0 ? "console.log" : "print";
    file.write("try { " + print + "(String(eval(" + literal.mid(1, literal.size() - 2) + "))); } catch (e) { " + print +
               "('throw'); }\n");
    file.close();
    QProcess process;
    process.start(QString::fromLatin1(peer), {path});
    if (!process.waitForFinished(20000))
        return QStringLiteral("(timeout)");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
