#pragma once
// Running Debian's ninja beside our reader: a scratch folder with files and ninja's output in it.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>

#include "BuildGraph.h"
#include "ManifestParser.h"
#include "RealDiskInterface.h"

namespace ninja {

class PeerFolder {
public:
    bool valid() const { return folder.isValid(); }
    std::string path() const { return folder.path().toStdString(); }

    void write(const std::string &name, const std::string &text) const
    {
        const QString file = folder.filePath(QString::fromStdString(name));
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(text.data(), qint64(text.size()));
    }

    struct Result {
        int status;
        std::string out;
        std::string err;
    };

    // Runs ninja in the folder (or in `directory` below it) with the arguments.
    Result ninja(const QStringList &arguments, const QString &directory = QString()) const
    {
        QProcess process;
        process.setWorkingDirectory(directory.isEmpty() ? folder.path() : directory);
        process.start(QStringLiteral("ninja"), arguments);
        process.waitForFinished(120000);
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    static bool ninjaInstalled() { return !QStandardPaths::findExecutable(QStringLiteral("ninja")).isEmpty(); }

private:
    QTemporaryDir folder;
};

// Loads the folder's build.ninja from inside the folder, as includes are relative to it.
inline bool loadManifestIn(const QString &folder, BuildGraph &graph, std::string &err)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    RealDiskInterface disk;
    ManifestParser parser(graph, disk, 0);
    const bool loaded = parser.load("build.ninja", err);
    QDir::setCurrent(previous);
    return loaded;
}

}  // namespace ninja
