#pragma once
// Installer records for tests: the system-wide and user settings in a private folder, and installed
// IDEs registered there under their product and version.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// While it lives, the system-wide and user settings are read from and written to the folder, under
// the test's own organisation and application names; afterwards they are the usual ones again.
class PrivateSettingsFolders
{
public:
    explicit PrivateSettingsFolders(const QTemporaryDir &dir)
        : organization(QCoreApplication::organizationName()), application(QCoreApplication::applicationName())
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, dir.filePath("system"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("user"));
        QCoreApplication::setOrganizationName("QuenmarkTests");
        QCoreApplication::setApplicationName("launcher");
    }
    ~PrivateSettingsFolders()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("/etc/xdg"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        QCoreApplication::setOrganizationName(organization);
        QCoreApplication::setApplicationName(application);
    }

private:
    QString organization, application;
};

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
