/*
 * Checks how version texts are parsed, compared and printed, how installed releases are collected
 * from the installer's records, and which edition names belong to which number. The fixture
 * registers installations in private settings folders, and constructing a CorvelInstallations does
 * the scan, so a test has to register its releases before it builds the object. Where a test needs
 * other products, it calls addInstallation and finishScan by hand. The running program joins the
 * list when its own release was not registered and the edition asked for covers it.
 */
#include <base/core/InstallDirectories.h>
#include <base/core/ProductInformation.h>
#include <settings/CorvelInstallations.h>
#include <settings/tests/InstallerRecords.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(VersionNumber, ParseCompareAndFormat)
{
    VersionNumber none;
    // An unset version has -1 as its major number and prints as empty text, even with all optional
    // parts asked for.
    EXPECT_EQ(none.major, -1);
    EXPECT_EQ(versionToString(none, true, true, true), "");
    const VersionNumber full = VersionNumber::parse("5.4.0.2026012200.60945");
    EXPECT_EQ(full.revision, 0);
    EXPECT_EQ(full.suffix, "2026012200");
    EXPECT_EQ(full.extra, 60945);
    // Printing stops at the first part not asked for: without the suffix the extra number is left
    // out too, so true, false, true gives 5.4.0.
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
    // A missing revision also ends the text: with -1 there, neither beta nor 3 is printed.
    noRevision.set(5, 4, -1, "beta", 3);
    EXPECT_EQ(versionToString(noRevision, true, true, true), "5.4");
    EXPECT_EQ(versionToString(VersionNumber::parse("7"), true, true, true), "7");

    // Parts compare as numbers, so 10 is above 9, which a comparison of texts would turn round.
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
    // An installation with its program, registered by the installer under the version text.
    QString install(const QString &version, const QString &versionFile = QString())
    {
        const QString root = dir.filePath("install-" + version);
        const QString program = registerInstallation(root, productGenericName(), version);
        // A null text writes no version.txt. Where the file exists, its version replaces the
        // registered one, as 5.3.7 does for 5.3 in the next tests.
        if (!versionFile.isNull()) {
            QFile file(root + "/bin/version.txt");
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(versionFile.toUtf8());
        }
        return program;
    }
    QStringList versions(const CorvelInstallations &installations)
    {
        QStringList texts;
        for (const auto &record : installations.records())
            texts << versionToString(record->version, true, false, false);
        return texts;
    }
    QTemporaryDir dir;
    // Built from dir, so dir has to be declared first; it is then also destroyed last.
    PrivateSettingsFolders folders{dir};
};
} // namespace

TEST_F(InstallationsFixture, WithoutRecordsOnlyTheRunningProgram)
{
    // Both 0 and this edition's own number take in the running program, while 3 below is another
    // edition and stays empty.
    for (int code : {0, targetId()}) {
        CorvelInstallations installations(code, false);
        ASSERT_EQ(installations.records().size(), 1u) << code;
        const CorvelInstallation &running = *installations.records().front();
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
    // This record points to a directory that does not exist, so 9.9 must not appear at the head of
    // the list.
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
    // Two registered releases and the running 5.4.0, which is the newest and so comes first.
    ASSERT_EQ(installations.records().size(), 3u);
    const CorvelInstallation *first = installations.records()[0];
    // With nothing remembered, the newest record is the choice.
    EXPECT_EQ(installations.rememberedChoice(targetId()), first);
    CorvelInstallations::rememberChoice(*installations.records()[2], targetId());
    EXPECT_EQ(QSettings().value(launcherSettingsKey(targetId(), "Version")).toString(), "5.2");
    EXPECT_EQ(launcherSettingsKey(8, "Product"), "Tavisk Associates/Halvane Launcher/Last Selected/8/Product");
    EXPECT_EQ(installations.rememberedChoice(targetId()), installations.records()[2]);
    CorvelInstallations::rememberChoice(*first, targetId());
    EXPECT_EQ(installations.rememberedChoice(targetId()), first);
    // No record has this version, so the choice falls back to the first one.
    QSettings().setValue(launcherSettingsKey(targetId(), "Version"), "1.0");
    EXPECT_EQ(installations.rememberedChoice(targetId()), first);
}

TEST_F(InstallationsFixture, KeepingTheNewestLeavesOneOfEachProduct)
{
    // An edition with no name scans nothing and never adds the running program.
    CorvelInstallations installations(20, false);
    EXPECT_TRUE(installations.records().empty());
    // Installed after the scan, so it adds no record by itself; it supplies an existing program
    // path that the calls below share.
    const QString program = install("5.0");
    // A false result does not mean that the record was refused: the list checked below contains
    // all three.
    for (const char *version : {"5.2", "5.4", "4.8"})
        EXPECT_FALSE(installations.addInstallation("Quenmark for Linux", version, program));
    installations.addInstallation("Quenmark for RISC-V", "5.0", program);
    installations.addInstallation("Quenmark for Linux", "5.4", program);
    // Products stay together, with the newest first inside each, which is why 5.0 follows 4.8. The
    // second 5.4 is kept at this stage.
    EXPECT_EQ(versions(installations), QStringList({"5.4", "5.4", "5.2", "4.8", "5.0"}));
    EXPECT_FALSE(installations.addInstallation("Quenmark for Linux", "6.0", dir.filePath("missing/bin/halvane")));
    // Thins the list to one record for each product: five become two, and the repeated 5.4 goes
    // with the older releases.
    installations.finishScan(true, false, 20);
    EXPECT_EQ(versions(installations), QStringList({"5.4", "5.0"}));
    EXPECT_EQ(installations.records()[0]->product, "Quenmark for Linux");
    EXPECT_EQ(installations.records()[1]->product, "Quenmark for RISC-V");
}

TEST_F(InstallationsFixture, OtherReleasesOfThisProductGetTheRunningOneBesideThem)
{
    install("5.2");
    install("6.1");
    CorvelInstallations installations(0, false);
    // The running program takes its place by version, between the two registered releases.
    EXPECT_EQ(versions(installations), QStringList({"6.1", "5.4.0", "5.2"}));
    EXPECT_EQ(installations.records()[1]->executable, QTx::applicationFilePath());
    CorvelInstallations otherEdition(7, false);
    EXPECT_TRUE(otherEdition.records().empty());
}

TEST(ProductEditionNames, EveryEditionByNumberAndThisSuiteAsEight)
{
    const QStringList all = productEditionNames(0);
    ASSERT_EQ(all.size(), 19);
    // Editions count from 1 and the list from 0, so edition 8 is found at index 7.
    EXPECT_EQ(all[7], productGenericName());
    EXPECT_EQ(productEditionNames(8), QStringList{productGenericName()});
    EXPECT_EQ(productEditionNames(15), QStringList{"Quenmark for Linux"});
    EXPECT_EQ(productEditionNames(1), QStringList{all[0]});
    EXPECT_EQ(productEditionNames(19), QStringList{all[18]});
    // 20 is the first number past the 19 editions, and the largest unsigned value must not wrap
    // round to a valid index.
    for (unsigned outside : {20u, 100u, 0xFFFFFFFFu})
        EXPECT_TRUE(productEditionNames(outside).isEmpty()) << outside;
}
