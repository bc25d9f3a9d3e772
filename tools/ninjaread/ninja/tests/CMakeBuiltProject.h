#pragma once
// The multi-target CMake project of the test data, copied to a scratch folder ("src"),
// configured for Ninja and built by Debian's ninja there ("build"), so tests can read what ninja
// wrote (.ninja_log, .ninja_deps) and touch the sources.
#include <QDir>
#include <QProcess>
#include <string>

#include "NinjaPeer.h"

namespace ninja {

class CMakeBuiltProject {
public:
    // Empty when cmake or ninja could not configure and build it.
    std::string failure;
    PeerFolder folder;

    CMakeBuiltProject()
    {
        if (!PeerFolder::ninjaInstalled()) {
            failure = "ninja is not installed";
            return;
        }
        QProcess copy;
        copy.start(QStringLiteral("cp"), {"-r", QStringLiteral(QUENMARK_TEST_DATA "/cmake-multi"), source()});
        copy.waitForFinished();
        QDir().mkpath(build());
        QProcess cmake;
        cmake.setWorkingDirectory(build());
        cmake.start(QStringLiteral("cmake"), {"-G", "Ninja", source()});
        if (!cmake.waitForFinished(120000) || cmake.exitCode() != 0) {
            failure = "cmake failed: " + cmake.readAllStandardError().toStdString();
            return;
        }
        const PeerFolder::Result built = folder.ninja({}, build());
        if (built.status != 0)
            failure = "ninja failed: " + built.out;
    }

    QString source() const { return QString::fromStdString(folder.path() + "/src"); }
    QString build() const { return QString::fromStdString(folder.path() + "/build"); }
    // A file of the build folder.
    std::string path(const std::string &name) const { return build().toStdString() + "/" + name; }
};

}  // namespace ninja
