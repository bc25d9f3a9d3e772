#pragma once
// The multi-target CMake project of the test data, configured for Ninja and built by Debian's
// ninja in a scratch folder, so tests can read what ninja wrote (.ninja_log, .ninja_deps).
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
        QProcess cmake;
        cmake.setWorkingDirectory(QString::fromStdString(folder.path()));
        cmake.start(QStringLiteral("cmake"), {"-G", "Ninja", QStringLiteral(QUENMARK_TEST_DATA "/cmake-multi")});
        if (!cmake.waitForFinished(120000) || cmake.exitCode() != 0) {
            failure = "cmake failed: " + cmake.readAllStandardError().toStdString();
            return;
        }
        const PeerFolder::Result build = folder.ninja({});
        if (build.status != 0)
            failure = "ninja failed: " + build.out;
    }

    std::string path(const std::string &name) const { return folder.path() + "/" + name; }
};

}  // namespace ninja
