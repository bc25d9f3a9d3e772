#pragma once
// Runs a list of snippets through a peer engine in one process and collects one printed result
// per snippet ("throw" when it throws).
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

inline bool esHavePeer(const QString &peer)
{
    return !QStandardPaths::findExecutable(peer).isEmpty();
}

inline QStringList esRunPeerBatch(const QString &peer, const QStringList &snippets)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("snippets.js")));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("if (typeof print == 'undefined') print = console.log;\n");
    for (const QString &snippet : snippets) {
        const QByteArray literal = QJsonDocument(QJsonArray{snippet}).toJson(QJsonDocument::Compact);
        // Each snippet in a function of its own, so names do not leak from one to the next.
        file.write("try { print(String((function () { return eval(" + literal.mid(1, literal.size() - 2) +
                   "); })())); } catch (e) { print('throw'); }\n");
    }
    file.close();
    QProcess process;
    process.start(peer, {file.fileName()});
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
}
