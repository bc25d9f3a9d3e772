#pragma once
// The params of the initialize request: the client's capabilities, who the client is, the
// compiler options a file without compile commands is parsed with, and the client's process.
#include <QString>
#include <QStringList>

namespace LanguageServer {

struct InitializeParameters {
    QString productName;
    QString version;
    // Empty without an active project; "-I" and "-isystem" directories already made absolute.
    QStringList fallbackFlags;
    bool hasProject = false;
    qint64 processId = 0;

    static QString clientCapabilities();
    QString toJson() const;
};

// Puts the project directory before the directory of a relative "-I" or "-isystem" option.
QStringList absoluteIncludeOptions(const QStringList &options, const QString &projectDirectory);

} // namespace LanguageServer
