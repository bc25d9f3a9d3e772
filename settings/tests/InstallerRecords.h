#pragma once
// Installer records for tests: the system-wide and user settings in a private folder, and installed
// IDEs registered there under their product and version.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline void useSettingsFolders(const QTemporaryDir &dir)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, dir.filePath("system"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("user"));
    QCoreApplication::setOrganizationName("QuenmarkTests");
    QCoreApplication::setApplicationName("launcher");
}

// Writes the installation's program under root and registers it; returns the program's path.
inline QString registerInstallation(const QString &root, const QString &product, const QString &version,
                                    const QByteArray &programText = QByteArray())
{
    QDir().mkpath(root + "/bin");
    QFile program(root + "/bin/halvane");
    EXPECT_TRUE(program.open(QIODevice::WriteOnly));
    program.write(programText);
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QSettings(QSettings::SystemScope, "Tavisk Associates", product).setValue("Installer/" + version + "/DestDir", root);
    return program.fileName();
}
