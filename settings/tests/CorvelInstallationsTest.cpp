#include <base/core/InstallDirectories.h>
#include <base/core/ProductInformation.h>
#include <settings/CorvelInstallations.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(VersionNumber, ParseCompareAndFormat)
{
    VersionNumber none;
    EXPECT_EQ(none.major, -1);
    EXPECT_EQ(versionToString(none, true, true, true), "");
    const VersionNumber full = VersionNumber::parse("5.4.0.2026012200.60945");
    EXPECT_EQ(full.revision, 0);
    EXPECT_EQ(full.suffix, "2026012200");
    EXPECT_EQ(full.extra, 60945);
    struct Case {
        bool revision, suffix, extra;
        const char *text;
    } cases[] = {{false, true, true, "5.4"},
                 {true, false, true, "5.4.0"},
                 {true, true, false, "5.4.0.2026012200"},
                 {true, true, true, "5.4.0.2026012200.60945"}};
    for (const Case &c : cases)
        EXPECT_EQ(versionToString(full, c.revision, c.suffix, c.extra), c.text);
    VersionNumber noRevision;
    noRevision.set(5, 4, -1, "beta", 3);
    EXPECT_EQ(versionToString(noRevision, true, true, true), "5.4");
    EXPECT_EQ(versionToString(VersionNumber::parse("7"), true, true, true), "7");

    EXPECT_GT(VersionNumber::compare(VersionNumber::parse("5.10"), VersionNumber::parse("5.9")), 0);
    EXPECT_LT(VersionNumber::compare(VersionNumber::parse("5.4.0.1.60945"), VersionNumber::parse("5.4.0.1.60950")), 0);
    EXPECT_EQ(VersionNumber::compare(VersionNumber::parse("5.4.0.99"), VersionNumber::parse("5.4.0.100")), 0)
        << "the suffix is never compared";
    EXPECT_EQ(VersionNumber::compare(full, VersionNumber::parse("5.4.0.2026012200.60945")), 0);
}

namespace {
class InstallationsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, dir.filePath("system"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("user"));
        QCoreApplication::setOrganizationName("QuenmarkTests");
        QCoreApplication::setApplicationName("launcher");
    }
    // An installation with its program, registered by the installer under the version text.
    QString install(const QString &version, const QString &versionFile = QString())
    {
        const QString root = dir.filePath("install-" + version);
        QDir().mkpath(root + "/bin");
        QFile program(root + "/bin/halvane");
        EXPECT_TRUE(program.open(QIODevice::WriteOnly));
        if (!versionFile.isNull()) {
            QFile file(root + "/bin/version.txt");
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(versionFile.toUtf8());
        }
        QSettings installers(QSettings::SystemScope, "Tavisk Associates", productGenericName());
        installers.setValue("Installer/" + version + "/DestDir", root);
        return root + "/bin/halvane";
    }
    QStringList versions(const CorvelInstallations &installations)
    {
        QStringList texts;
        for (const auto &record : installations.records())
            texts << versionToString(record->version, true, false, false);
        return texts;
    }
    QTemporaryDir dir;
};
} // namespace

TEST_F(InstallationsFixture, WithoutRecordsOnlyTheRunningProgram)
{
    for (int code : {0, targetId()}) {
        CorvelInstallations installations(code, false);
        ASSERT_EQ(installations.records().size(), 1u) << code;
        const InstallationRecord &running = *installations.records().front();
        EXPECT_EQ(running.product, productGenericName());
        EXPECT_EQ(versionToString(running.version, true, true, true), "5.4.0.2026012200.60945");
        EXPECT_EQ(running.executable, QTx::applicationFilePath());
    }
    EXPECT_TRUE(CorvelInstallations(3, false).records().empty());
}

TEST_F(InstallationsFixture, NewestFirstAndNewestOnly)
{
    install("5.2");
    install("5.3", "5.3.7\n");
    install("5.4");
    QSettings(QSettings::SystemScope, "Tavisk Associates", productGenericName())
        .setValue("Installer/9.9/DestDir", dir.filePath("nowhere"));
    // The running release is among the records, so it is not added again.
    CorvelInstallations all(targetId(), false);
    EXPECT_EQ(versions(all), QStringList({"5.4", "5.3.7", "5.2"}));
    CorvelInstallations newest(0, true);
    EXPECT_EQ(versions(newest), QStringList({"5.4"}));
}

TEST_F(InstallationsFixture, RememberedChoice)
{
    install("5.2");
    install("5.3");
    CorvelInstallations installations(targetId(), false);
    ASSERT_EQ(installations.records().size(), 3u);
    const InstallationRecord *first = installations.records()[0].get();
    EXPECT_EQ(installations.rememberedChoice(targetId()), first);
    CorvelInstallations::rememberChoice(*installations.records()[2], targetId());
    EXPECT_EQ(QSettings().value(launcherSettingsKey(targetId(), "Version")).toString(), "5.2");
    EXPECT_EQ(launcherSettingsKey(8, "Product"), "Tavisk Associates/Halvane Launcher/Last Selected/8/Product");
    EXPECT_EQ(installations.rememberedChoice(targetId()), installations.records()[2].get());
    CorvelInstallations::rememberChoice(*first, targetId());
    EXPECT_EQ(installations.rememberedChoice(targetId()), first);
    QSettings().setValue(launcherSettingsKey(targetId(), "Version"), "1.0");
    EXPECT_EQ(installations.rememberedChoice(targetId()), first);
}
