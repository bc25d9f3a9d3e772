/*
 * Takes the package manager dialog through its pages, from marking packages over the summary to
 * the finished page, while real archives are downloaded from a served folder and installed. The
 * PackageManagerWizard fixture writes an archive for each entry of `offers`, builds the package
 * list from those files and serves both. Tests set their options first, mark rows in the tree,
 * press Next and then compare the finished page with the package system and with the files on
 * disk. Both sides meet in the fixture's `system`, which the dialog works on and whose progress
 * signal some tests watch. The last test goes without the offers and serves an empty folder
 * instead.
 */
#include "MessageBoxAnswers.h"
#include "ServedFolder.h"

#include <base/core/FileFunctions.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/packages/PackageManagerCompanyLogoListViewItem.h>
#include <gui/packages/PackageManagerDialog.h>
#include <gui/packages/PackageManagerPackagesWidget.h>
#include <gui/packages/PackageManagerProgressWidget.h>
#include <gui/packages/PackageManagerSummaryWidget.h>
#include <gui/packages/PackageManagerTreeWidget.h>
#include <gui/help/DownloadInfo.h>
#include <gui/progress/CorvelProgressBar.h>
#include <gui/progress/PackageManagerProgressBarWidget.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <QtPrinters.h>
#include <WindowScreenshot.h>

namespace {

// Three vendors' packages: a board needing a CPU package needing a core (a chain), an application
// needing two libraries that share a third (a diamond), two packages needing each other (a cycle),
// a sensor naming a package nobody offers, and a core in two versions to upgrade.
struct Offer {
    // `attributes` is copied as it stands into the package's list entry, and `dependencies` holds
    // names separated by semicolons, or nothing. A name may occur in several entries, one for each
    // version.
    const char *name, *title, *attributes, *version, *dependencies;
};
// Versions of one package must stand oldest first: SetUp() puts each new version in front of the
// earlier ones, so Cmsis 1.0 followed by 2.0 gives a list that starts with 2.0.
const Offer offers[] = {
    {"KitEval", "Kit Eval Board", "board_manufacturer=\"Kit Co\" board_name=\"Eval\"", "1.0", "NF52"},
    {"KitSensor", "Kit Sensor Shield", "board_manufacturer=\"Kit Co\" board_name=\"Sensor\"", "1.0",
     "NoSuchPackage"},
    {"NF52", "Nordo NF52", "type=\"cpu\" cpu_manufacturer=\"Nordo\"", "1.0", "Cmsis"},
    {"PingA", "Nordo Ping A", "type=\"library\" company_name=\"Nordo\"", "1.0", "PingB"},
    {"PingB", "Nordo Ping B", "type=\"library\" company_name=\"Nordo\"", "1.0", "PingA"},
    {"Cmsis", "Acme CMSIS Core", "type=\"core\" company_name=\"Acme\"", "1.0", ""},
    {"Cmsis", "Acme CMSIS Core", "type=\"core\" company_name=\"Acme\"", "2.0", ""},
    {"AcmeApp", "Acme App", "type=\"library\" company_name=\"Acme\"", "1.0", "AcmeNet;AcmeFs"},
    {"AcmeNet", "Acme Net", "type=\"library\" company_name=\"Acme\"", "1.0", "AcmeRtos"},
    {"AcmeFs", "Acme Fs", "type=\"library\" company_name=\"Acme\"", "1.0", "AcmeRtos"},
    {"AcmeRtos", "Acme Rtos", "type=\"library\" company_name=\"Acme\"", "1.0", ""},
};

// Serves the offers as a package source and provides the steps the tests share. The settings live
// as long as the fixture, so a test can change them before it creates a dialog.
class PackageManagerWizard : public ServedSourceFixture
{
protected:
    void SetUp() override
    {
        ServedSourceFixture::SetUp();
        // A skip in the base class only leaves the base SetUp(); without this check the code below
        // would go on without a source.
        if (IsSkipped())
            return;
        // Keyed by name, so that several versions of a package end up in one list entry.
        QMap<QString, QByteArray> lists;
        QMap<QString, QByteArray> heads;
        for (const Offer &offer : offers) {
            const QString file = QString("source/%1-%2.pkg").arg(offer.name, offer.version);
            // Name and version are written into the installed header, which lets a test read from
            // disk which version it got: "// Cmsis 2.0" or "// Cmsis 1.0".
            const QByteArray content = QByteArray("// ") + offer.name + " " + offer.version + "\n";
            // The archive must exist before its list entry is written, because the entry carries
            // the MD5 sum of the file. The time passed grows with the version, one second for 1.0
            // and two for 2.0, so the two Cmsis archives differ in time as well as in content.
            packageFile(file,
                        QByteArray("<package name=\"") + offer.name + "\" title=\"" + offer.title + "\" version=\""
                            + offer.version + "\" dependencies=\"" + offer.dependencies + "\"/>",
                        {{QString("%1/%1.h").arg(offer.name), content}}, stamp().addSecs(int(QByteArray(offer.version).toDouble())));
            heads[offer.name] = QByteArray("<pkgtool name=\"") + offer.name + "\" title=\"" + offer.title + "\" "
                                + offer.attributes + "><vers>";
            // Newest first.
            lists[offer.name].prepend("<ver name=\"" + QByteArray(offer.version) + "\" path=\""
                                      + QFileInfo(file).fileName().toUtf8() + "\" md5=\"" + QTx::fileMd5Hex(path(file))
                                      + "\" dependencies=\"" + offer.dependencies + "\"/>");
        }
        QByteArray list = "<list>";
        // Each head leaves its package and version elements open; they are closed here once all
        // versions of that name are in.
        for (auto entry = lists.cbegin(); entry != lists.cend(); ++entry)
            list += heads[entry.key()] + entry.value() + "</vers></pkgtool>";
        repository("source", list + "</list>");
        serve(path("source"), "KitEval");
    }

    void setting(const char *key, const char *value) { settings.builtinValue(key)->setValue(value); }

    // Sorted, so that the result does not depend on the order of the rows.
    static QStringList marked(PackageManagerDialog &dialog)
    {
        QStringList names = dialog.packageList()->markedPackageNames();
        names.sort();
        return names;
    }

    // Checks the button first, since a click on a disabled button does nothing and the test would
    // only fail later, on the wrong page. ASSERT_TRUE leaves this helper and not the test, so
    // callers still check which page they reached.
    static void next(PackageManagerDialog &dialog)
    {
        ASSERT_TRUE(dialog.nextButton()->isEnabled()) << dialog.title(dialog.currentPage()).toStdString();
        QTest::mouseClick(dialog.nextButton(), Qt::LeftButton);
    }

    // Keeps the event loop running, which the downloads need, and gives up after 30 seconds. The
    // cast makes both sides the same pointer type, as the comparison macro requires.
    static void waitForFinished(PackageManagerDialog &dialog)
    {
        QTRY_COMPARE_WITH_TIMEOUT(dialog.currentPage(), static_cast<QWidget *>(dialog.finishedPage()), 30000);
    }

    // Declared before the settings, which are built from their paths and have to be destroyed
    // before the folders are.
    QTemporaryDir root, release;
    EnvironmentSettings settings{false, root.path(), release.path(), {}};
};

TEST_F(PackageManagerWizard, AChainADiamondACycleAndAMissingNameInstallFromThreeVendors)
{
    setting("Environment/Package/Parallel Download And Install", "Yes");
    setting("Environment/Package/Delete Downloads", "Yes");
    PackageManagerDialog dialog(nullptr);
    dialog.resize(760, 560);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    PackageManagerTreeWidget *tree = dialog.packageList();
    EXPECT_FALSE(dialog.nextButton()->isEnabled()) << "nothing marked yet";
    // Each text finds the package at the top of one group of dependencies. KitEval brings NF52 and
    // Cmsis, AcmeApp brings AcmeNet, AcmeFs and AcmeRtos, PingA brings PingB, and KitSensor brings
    // nothing: 3 + 4 + 2 + 1 = 10 packages.
    for (const char *filter : {"Kit Eval", "Acme App", "Ping A", "Sensor"}) {
        dialog.packagesPage()->searchBox()->lineEdit()->setText(filter);
        const QList<QTreeWidgetItem *> shown = [tree] {
            QList<QTreeWidgetItem *> rows;
            for (QTreeWidgetItem *row : tree->allPackageItems())
                if (!row->isHidden())
                    rows.append(row);
            return rows;
        }();
        // A text that matched a second row would make first() pick whichever happens to come
        // first.
        ASSERT_EQ(shown.size(), 1) << filter;
        // installSelected() acts on the whole selection, so nothing but this row may be in it.
        tree->clearSelection();
        shown.first()->setSelected(true);
        tree->installSelected();
    }
    dialog.packagesPage()->searchBox()->lineEdit()->clear();
    const QStringList wanted = marked(dialog);
    EXPECT_EQ(wanted, QStringList({"AcmeApp", "AcmeFs", "AcmeNet", "AcmeRtos", "Cmsis", "KitEval", "KitSensor", "NF52",
                                   "PingA", "PingB"}))
        << "each needed package once; the missing name adds nothing";
    EXPECT_TRUE(dialog.nextButton()->isEnabled());
    QStringList groups;
    // The cast is unchecked and relies on all top-level rows being vendor rows, which holds while
    // the tree is grouped; the search box was cleared for that above.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        groups.append(static_cast<PackageManagerCompanyLogoListViewItem *>(tree->topLevelItem(i))->groupName());
    EXPECT_EQ(groups, QStringList({"Acme", "Kit Co", "Nordo"})) << "one row per vendor";
    saveWindowScreenshot(&dialog, "PackageManagerWizardSelect");

    next(dialog);
    ASSERT_EQ(dialog.currentPage(), dialog.summaryPage());
    EXPECT_EQ(dialog.summaryPage()->heading(), "<p>The package manager will carry out the following actions:</p>");
    // The entries stand in the order of their titles, and Cmsis appears once, with the newer of
    // its two versions.
    EXPECT_EQ(dialog.summaryPage()->html(),
              "<p>Download and install:<ul><li>Acme App 1.0</li><li>Acme CMSIS Core 2.0</li><li>Acme Fs 1.0</li>"
              "<li>Acme Net 1.0</li><li>Acme Rtos 1.0</li><li>Kit Eval Board 1.0</li>"
              "<li>Kit Sensor Shield 1.0</li><li>Nordo NF52 1.0</li><li>Nordo Ping A 1.0</li><li>Nordo Ping B 1.0</li>"
              "</ul></p>");
    saveWindowScreenshot(&dialog, "PackageManagerWizardSummary");

    // Ten downloads and ten installations run side by side: the second row installs.
    int secondRowSteps = 0;
    // Runs at each progress step while the dialog works. The counter is only reached when the
    // second bar is visible, so it counts the steps of that row, and the screenshot is taken at
    // the first one.
    const QMetaObject::Connection watch = QObject::connect(&system, &PackageSystem::progress, [&] {
        if (dialog.progressBar(1)->isVisible() && secondRowSteps++ == 0)
            saveWindowScreenshot(&dialog, "PackageManagerWizardProgress");
    });
    next(dialog);
    waitForFinished(dialog);
    // The lambda refers to local variables and to the dialog, which end with this test body, while
    // `system` belongs to the fixture and lives on.
    QObject::disconnect(watch);
    EXPECT_GT(secondRowSteps, 0);
    // Ten installations at 100 each.
    EXPECT_EQ(dialog.progressBar(1)->progressBar()->progress(), 1000);
    EXPECT_EQ(dialog.finishedPage()->heading(), "<p>The installation has finished:</p>");
    // The count includes KitSensor: the package it needs is offered nowhere, and it is installed
    // all the same.
    EXPECT_EQ(dialog.finishedPage()->html().count(" : <b>OK</b>"), 10) << dialog.finishedPage()->html().toStdString();
    saveWindowScreenshot(&dialog, "PackageManagerWizardFinished");
    EXPECT_TRUE(marked(dialog).isEmpty()) << "the list is rebuilt at the end";
    for (const QString &name : wanted) {
        EXPECT_TRUE(system.findPackage(name)->isInstalled()) << name.toStdString();
        EXPECT_TRUE(QFileInfo::exists(packagesDir() + "/" + name + "/" + name + ".h")) << name.toStdString();
    }
    // The content, not only the presence of the file, shows that 2.0 was installed.
    EXPECT_EQ(readFile(packagesDir() + "/Cmsis/Cmsis.h"), "// Cmsis 2.0\n");
    EXPECT_FALSE(QFileInfo::exists(system.downloadsDirectory(QString()) + "/NF52-1.0.pkg")) << "downloads deleted";
    // So far the answers came from the system that did the installing; now the same packages have
    // to be found again after a restart.
    restart();
    for (const QString &name : wanted)
        EXPECT_TRUE(installed(name)) << "the next start finds " << name.toStdString();
}

TEST_F(PackageManagerWizard, AnUpgradeOfEditedFilesShowsThemFirstAndBackAnalysesAgain)
{
    setting("Environment/Package/Parallel Download And Install", "No");
    setting("Environment/Package/Delete Downloads", "No");
    QString name;
    // Installs the older version directly, without the dialog, so that the offered 2.0 is an
    // update.
    ASSERT_TRUE(system.installPackageFile(path("source/Cmsis-1.0.pkg"), name, false, false, true, true, nullptr));
    system.selectVersions(true);
    QFile edited(packagesDir() + "/Cmsis/Cmsis.h");
    // The added line makes the header differ from the one the package installed, which is what the
    // analysis before an update looks for.
    ASSERT_TRUE(edited.open(QIODevice::Append));
    edited.write("// mine\n");
    edited.close();

    PackageManagerDialog dialog(nullptr);
    dialog.resize(760, 560);
    dialog.show();
    dialog.setStatusFilter(PackageSystemPackageInfo::UpdateAvailableStatus);
    ASSERT_TRUE(dialog.hasVisiblePackages());
    // Marks the update and goes straight to the summary, skipping the list page.
    dialog.preselectUpdate("Cmsis");
    ASSERT_EQ(dialog.currentPage(), dialog.summaryPage());
    EXPECT_EQ(dialog.summaryPage()->html(), "<p>Download and update:<ul><li>Acme CMSIS Core 2.0</li></ul></p>");

    // On the first visit Next stops at the modified files, Back returns to the list, and Next
    // leads to the plain summary again. The second visit must then stop at the modified files once
    // more: having seen them once does not count as consent after going back.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        next(dialog);
        ASSERT_EQ(dialog.currentPage(), dialog.summaryPage()) << "the analysis stops at the edited file";
        // The modified files are shown on the summary page itself, so the current page alone
        // cannot tell the two states apart; title and heading do.
        EXPECT_EQ(dialog.title(dialog.summaryPage()), "Modified Files");
        EXPECT_EQ(dialog.summaryPage()->heading(), "The following modified files will be removed:");
        EXPECT_EQ(dialog.summaryPage()->html(), "<p><b>Acme CMSIS Core</b></p><ul><li>Cmsis/Cmsis.h</li></ul>");
        if (visit == 0) {
            saveWindowScreenshot(&dialog, "PackageManagerWizardModifiedFiles");
            // Back to the list and on again repeats the analysis.
            QTest::mouseClick(dialog.backButton(), Qt::LeftButton);
            ASSERT_EQ(dialog.currentPage(), dialog.packagesPage());
            EXPECT_EQ(dialog.title(dialog.summaryPage()), "Summary");
            next(dialog);
        }
    }
    // Pressing Next while the files are shown accepts their removal and starts the work.
    next(dialog);
    waitForFinished(dialog);
    EXPECT_EQ(dialog.finishedPage()->html(), "<p>Download and update:<ul><li>Acme CMSIS Core 2.0 : <b>OK</b></li></ul></p>");
    // The finished page is current by now, so isVisible() would be false in either case.
    // isVisibleTo() tells whether the bar would show if its page did.
    EXPECT_FALSE(dialog.progressBar(1)->isVisibleTo(dialog.progressPage())) << "one download runs alone";
    EXPECT_EQ(versionText(system.findPackage("Cmsis")->installedVersion()), "2.0");
    // The line added by hand is gone, as the page of modified files announced.
    EXPECT_EQ(readFile(packagesDir() + "/Cmsis/Cmsis.h"), "// Cmsis 2.0\n");
    EXPECT_TRUE(QFileInfo::exists(system.downloadsDirectory(QString()) + "/Cmsis-2.0.pkg")) << "downloads kept";
}

TEST_F(PackageManagerWizard, FailedDownloadsAndInstallationsAreReportedAndTheRestGoesOn)
{
    // A list entry whose file is not there, and one whose file is no package at all.
    QFile::remove(path("source/PingB-1.0.pkg"));
    // Only the archive is overwritten; the list goes on offering AcmeRtos with the MD5 sum of the
    // original file.
    QFile garbage(path("source/AcmeRtos-1.0.pkg"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a package");
    garbage.close();
    // With verification on, the overwritten archive would already fail the MD5 check after its
    // download and the failing installation would not be reached.
    setting("Environment/Package/Verify Downloads", "No");
    setting("Environment/Package/Parallel Download And Install", "No");
    setting("Environment/Package/Delete Downloads", "Yes");

    PackageManagerDialog dialog(nullptr);
    dialog.show();
    EXPECT_EQ(dialog.objectName(), "Package Manager");
    EXPECT_EQ(dialog.windowTitle(), "Package Manager");
    // Nothing is installed yet, so there is no update to select and the summary has to cope with
    // an empty set of actions.
    dialog.preselectAllUpdates();
    ASSERT_EQ(dialog.currentPage(), dialog.summaryPage()) << "shown even with nothing to update";
    EXPECT_EQ(dialog.summaryPage()->heading(), "<p>No actions have been selected.</p>");
    EXPECT_FALSE(dialog.nextButton()->isEnabled());
    QTest::mouseClick(dialog.backButton(), Qt::LeftButton);

    PackageManagerTreeWidget *tree = dialog.packageList();
    // Marked for download only, so it gets a paragraph of its own in the summary and must not be
    // installed at the end.
    tree->downloadItems({tree->findPackageItem("AcmeNet")});
    tree->setAction(tree->findPackageItem("PingB"), PackageSystemPackageInfo::Install);
    tree->setAction(tree->findPackageItem("AcmeRtos"), PackageSystemPackageInfo::Install);
    // AcmeFs needs AcmeRtos, whose installation is going to fail, and is still expected to
    // install.
    tree->setAction(tree->findPackageItem("AcmeFs"), PackageSystemPackageInfo::Install);
    next(dialog);
    EXPECT_EQ(dialog.summaryPage()->html(),
              "<p>Download and install:<ul><li>Acme Fs 1.0</li><li>Acme Rtos 1.0</li><li>Nordo Ping B 1.0</li></ul></p>"
              "<p>Download:<ul><li>Acme Net 1.0</li></ul></p>");
    // Answers message boxes with Ok and keeps their texts; an open modal box would otherwise hold
    // up the run.
    MessageBoxAnswers failures(CorvelDialog::Ok);
    next(dialog);
    waitForFinished(dialog);
    const QString html = dialog.finishedPage()->html();
    EXPECT_TRUE(html.contains("<li>Acme Fs 1.0 : <b>OK</b></li>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<li>Acme Rtos 1.0 : <font color=\"#ff0000\"><b>ERROR</b> - Installation failed</font>"))
        << html.toStdString();
    // Compared only up to the bracket, because the reason that follows depends on how the transfer
    // failed.
    EXPECT_TRUE(html.contains("<li>Nordo Ping B 1.0 : <font color=\"#ff0000\"><b>ERROR</b> - Cannot download package ("))
        << html.toStdString();
    EXPECT_TRUE(html.contains("<li>Acme Net 1.0 : <b>OK</b></li>")) << html.toStdString();
    // Only the installation opens a box. The download that failed is reported on the finished page
    // alone.
    EXPECT_EQ(failures.texts.size(), 1) << "the failed installation said why";
    EXPECT_TRUE(system.findPackage("AcmeFs")->isInstalled());
    EXPECT_FALSE(system.findPackage("AcmeRtos")->isInstalled());
    EXPECT_FALSE(system.findPackage("PingB")->isInstalled());
    EXPECT_FALSE(system.findPackage("AcmeNet")->isInstalled()) << "downloaded only";
    EXPECT_FALSE(QFileInfo::exists(system.downloadsDirectory(QString()) + "/AcmeNet-1.0.pkg"))
        << "Delete Downloads takes the downloaded-only archive too";
    restart();
    EXPECT_TRUE(installed("AcmeFs"));
    EXPECT_FALSE(installed("AcmeRtos") || installed("PingB") || installed("AcmeNet"))
        << "the next start finds only what installed whole";
    EXPECT_FALSE(QDir(packagesDir() + "/AcmeRtos").exists()) << "nothing of the archive that failed";
}

TEST_F(PackageManagerWizard, DownloadProgressCountsPercentsAndAFailedCheckWins)
{
    setting("Environment/Package/Verify Downloads", "Yes");
    PackageManagerDialog dialog(nullptr);
    PackageManagerTreeWidget *tree = dialog.packageList();
    PackageManagerTreeWidgetItem *row = tree->findPackageItem("AcmeRtos");
    tree->setAction(row, PackageSystemPackageInfo::Install);
    tree->setAction(tree->findPackageItem("AcmeFs"), PackageSystemPackageInfo::Install);
    // Goes to the summary without starting any transfer, so the only progress the dialog sees is
    // what the test hands to it.
    dialog.pageSelected("Summary");
    DownloadInfo info;
    // The record names its row by this pointer; the dialog finds the row to update through it.
    info.user = row;
    info.done = 500;
    dialog.setDownloadProgress(info);
    EXPECT_EQ(row->downloadPercent(), 0) << "size not known";
    info.total = 2000;
    dialog.setDownloadProgress(info);
    EXPECT_EQ(row->downloadPercent(), 25);
    EXPECT_EQ(row->download().done, 500) << "the row keeps its download's record";
    // The bar adds up the percents of the rows and does not average them: AcmeRtos stands at 25
    // and AcmeFs at 0, which makes 25 and not 12.
    EXPECT_EQ(dialog.progressBar()->progressBar()->progress(), 25);
    info.finished = true;
    info.error = "Host unreachable";
    // No file exists there, so the MD5 check must fail, and its message replaces "Host
    // unreachable".
    info.destination = Path(path("nowhere.pkg"));
    dialog.setDownloadProgress(info);
    EXPECT_EQ(row->errorText(), "MD5 verification failed")
        << "the check runs after a failed download and its verdict is shown";
    // A failed download counts as a full 100, so the bar can still reach its end when some
    // downloads fail.
    EXPECT_EQ(dialog.progressBar()->progressBar()->progress(), 100);
    info.user = nullptr;
    dialog.setDownloadProgress(info);
    EXPECT_EQ(dialog.progressBar()->progressBar()->progress(), 100) << "a download of no row changes nothing";
}

TEST_F(PackageManagerWizard, EmptyTotalsAndMarkupInTitlesAreSafe)
{
    PackageManagerDialog dialog(nullptr);
    PackageManagerTreeWidget *tree = dialog.packageList();
    PackageManagerTreeWidgetItem *row = tree->findPackageItem("AcmeRtos");
    tree->setAction(row, PackageSystemPackageInfo::Install);
    dialog.pageSelected("Summary");
    DownloadInfo info;
    info.user = row;
    info.done = 10;
    // Set to zero on purpose, where the test above left the total unset; a percentage of it would
    // divide by zero.
    info.total = 0;
    dialog.setDownloadProgress(info);
    EXPECT_EQ(row->downloadPercent(), 0) << "an empty total is no size";
    dialog.setPackageSystemProgress(0, 0);
    EXPECT_EQ(dialog.progressBar()->progressBar()->progress(), 0) << "a step of no work adds nothing";
    // Changed on the live package, and summaryHtml() builds its text anew on each call, so the new
    // title appears at once and its markup has to be escaped.
    row->package()->title = "Acme <i>RTOS</i>";
    EXPECT_TRUE(dialog.summaryHtml(false).contains("<li>Acme &lt;i&gt;RTOS&lt;/i&gt; 1.0</li>"))
        << dialog.summaryHtml(false).toStdString();
}

TEST_F(PackageManagerWizard, SideBySideNeedsTwoDownloadsAndInstallsLocalArchivesFromTheirFolder)
{
    setting("Environment/Package/Parallel Download And Install", "Yes");
    setting("Environment/Package/Delete Downloads", "Yes");
    // Two packages from a folder on this disk: installed from there, never fetched.
    QDir().mkpath(path("local"));
    QByteArray list = "<list>";
    for (const char *name : {"LocalA", "LocalB"}) {
        packageFile(QString("local/%1-1.0.pkg").arg(name), QByteArray("<package name=\"") + name + "\" version=\"1.0\"/>",
                    {{QString("%1/%1.h").arg(name), QByteArray("// ") + name + "\n"}});
        // These entries carry no MD5 sum, and their path is the bare file name within the folder.
        list += QByteArray("<pkgtool name=\"") + name + "\" type=\"library\" company_name=\"Local\"><vers><ver name=\"1.0\" path=\""
                + name + "-1.0.pkg\"/></vers></pkgtool>";
    }
    system.addRepositories({repository("local", list + "</list>") + "|local"});
    // Only packages that have to be fetched count. The first case installs three packages but
    // downloads one, so the work runs in a single row; the second downloads two and uses both
    // rows.
    const struct {
        QStringList remote;
        bool sideBySide;
    } cases[] = {
        {{"AcmeRtos"}, false},
        {{"AcmeRtos", "AcmeFs"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.remote.join(' ').toStdString());
        // The case before removed its packages, so the list is read again and the versions are
        // selected afresh before a new dialog is built on them.
        system.refreshPackageList();
        system.selectVersions(false);
        PackageManagerDialog dialog(nullptr);
        dialog.show();
        PackageManagerTreeWidget *tree = dialog.packageList();
        const QStringList names = c.remote + QStringList{"LocalA", "LocalB"};
        QList<QTreeWidgetItem *> rows;
        for (const QString &name : names)
            rows.append(tree->findPackageItem(name));
        // A name missing from the tree gives a null row, which must not reach installItems().
        ASSERT_FALSE(rows.contains(nullptr));
        tree->installItems(rows);
        next(dialog);
        bool secondRowRan = false;
        const QMetaObject::Connection watch = QObject::connect(&system, &PackageSystem::progress, [&] {
            // Stays true once the second bar was seen, as the bar may be hidden again before the
            // work ends.
            secondRowRan = secondRowRan || dialog.progressBar(1)->isVisible();
        });
        next(dialog);
        waitForFinished(dialog);
        QObject::disconnect(watch);
        EXPECT_EQ(secondRowRan, c.sideBySide) << "one download runs alone even with the setting on";
        EXPECT_EQ(dialog.finishedPage()->html().count(" : <b>OK</b>"), names.size()) << dialog.finishedPage()->html().toStdString();
        for (const QString &name : names) {
            EXPECT_TRUE(system.findPackage(name)->isInstalled()) << name.toStdString();
            EXPECT_TRUE(QFileInfo::exists(packagesDir() + "/" + name + "/" + name + ".h")) << name.toStdString();
        }
        EXPECT_TRUE(QFileInfo::exists(path("local/LocalA-1.0.pkg"))) << "a local archive is no download to delete";
        EXPECT_FALSE(QFileInfo::exists(system.downloadsDirectory(QString()) + "/AcmeRtos-1.0.pkg"));
        // The local archive was not copied into the downloads folder, or at least did not stay
        // there.
        EXPECT_FALSE(QFileInfo::exists(system.downloadsDirectory(QString()) + "/LocalA-1.0.pkg"));
        // AcmeRtos and both local packages take part in the next case too and have to be
        // uninstalled before it.
        for (const QString &name : names)
            system.removePackage(name);
    }
}

TEST_F(PackageManagerWizard, TheRateShowsAtMostOnceASecondAndTheEndSaysDownloadComplete)
{
    setting("Environment/Package/Parallel Download And Install", "No");
    setting("Environment/Package/Delete Downloads", "No");
    // The files are overwritten below, so they no longer match the MD5 sums in the list and would
    // fail a check.
    setting("Environment/Package/Verify Downloads", "No");
    // The same source, sent slowly enough for the rate to be shown, with files large enough for it
    // to change from one part to the next (they are only downloaded, never installed).
    QRandomGenerator random(7);
    for (const char *file : {"source/AcmeRtos-1.0.pkg", "source/AcmeFs-1.0.pkg"}) {
        QByteArray bytes(256 * 1024, 0);
        // fillRange() counts 32-bit words, hence a quarter of the byte count: 262144 bytes are
        // 65536 words. The fixed seed gives the same content on each run.
        random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        QFile archive(path(file));
        ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
        archive.write(bytes);
    }
    // Drops the source set up by the fixture, so that the downloads can only come from the paced
    // server started next.
    system.clearRepositories();
    ServedFolder paced(path("source"), true);
    ASSERT_FALSE(paced.port.isEmpty());
    system.addRepositories({paced.url() + "|served"});
    system.refresh(true, nullptr, nullptr);
    // The refresh finishes later, and both servers offer the same names, so finding AcmeRtos is
    // not enough. Only the port in its address shows that the new list has arrived; the checks
    // before it keep the expression from following a null pointer.
    QTRY_VERIFY_WITH_TIMEOUT(system.findPackage("AcmeRtos") && system.findPackage("AcmeRtos")->newestVersion()
                                 && system.findPackage("AcmeRtos")->newestVersion()->url.port() == paced.port.toInt(),
                             20000);
    system.selectVersions(false);
    PackageManagerDialog dialog(nullptr);
    dialog.show();
    PackageManagerTreeWidget *tree = dialog.packageList();
    for (const char *name : {"AcmeRtos", "AcmeFs"})
        tree->downloadItems({tree->findPackageItem(name)});
    next(dialog);

    PackageManagerProgressBarWidget *row = dialog.progressBar(0);
    QStringList rates;
    QElapsedTimer clock;
    QTimer sample;
    // Looks at the label every 10 ms and keeps a text only when it is a rate and differs from the
    // last one kept, so the list grows with each visible change and not with each look.
    QObject::connect(&sample, &QTimer::timeout, [&] {
        const QString text = row->lowerLabel()->text();
        if (text.endsWith("/sec") && (rates.isEmpty() || rates.last() != text))
            rates.append(text);
    });
    sample.start(10);
    // Started before the click, so the measured time covers at least the whole download, which the
    // limit below relies on.
    clock.start();
    next(dialog);
    waitForFinished(dialog);
    const qint64 took = clock.elapsed();
    sample.stop();
    ASSERT_FALSE(rates.isEmpty()) << "two paced downloads last over a second";
    // One text for each full second and one for the start: a run of 3400 ms allows 3400 / 1000 + 1
    // = 4.
    EXPECT_LE(rates.size(), took / 1000 + 1) << rates.join(" | ").toStdString();
    // Accepts one decimal and a unit of KB or MB, such as "12.5 KB/sec".
    EXPECT_TRUE(QRegularExpression("^[0-9,]+\\.[0-9] [KM]B/sec$").match(rates.first()).hasMatch()) << rates.first().toStdString();
    EXPECT_EQ(row->upperLabel()->text(), "Download Complete");
    EXPECT_EQ(row->lowerLabel()->text(), "") << "the rate goes when the downloads are done";
    EXPECT_TRUE(QFileInfo::exists(system.downloadsDirectory(QString()) + "/AcmeFs-1.0.pkg"));
}

// Without the wizard's own source: a folder whose list is missing, then one whose list is no XML.
TEST_F(PackageSystemFixture, AListThatCannotBeDownloadedOrReadIsReportedAndLeavesTheListEmpty)
{
    // The served folder needs python3, and this test does not use the fixture that serves the
    // offers.
    if (QStandardPaths::findExecutable("python3").isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    // The folder has to exist for the server to run; that it holds no package.lst is what makes
    // the download fail.
    QDir().mkpath(path("empty"));
    ServedFolder served(path("empty"));
    ASSERT_FALSE(served.port.isEmpty());
    system.addRepositories({served.url() + "|served"});
    PackageManagerDialog dialog(nullptr);
    dialog.show();
    // Must be in place before the refresh, since the failure is reported in a message box.
    MessageBoxAnswers answers(CorvelDialog::Ok);
    dialog.packageList()->refreshPackageList();
    QTRY_COMPARE(answers.texts.size(), 1);
    EXPECT_TRUE(answers.texts.first().startsWith("Cannot download package list (")) << answers.texts.first().toStdString();
    EXPECT_FALSE(dialog.hasVisiblePackages());

    // Written into the folder that is already being served, so the next refresh does get a list,
    // but one that breaks off inside a tag.
    QFile broken(path("empty/package.lst"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<list><pkgtool name=");
    broken.close();
    dialog.packageList()->refreshPackageList();
    // Nothing is expected to happen, so there is no condition to poll for; the fixed wait gives a
    // second message box time to appear if there were one.
    QTest::qWait(500);
    EXPECT_EQ(answers.texts.size(), 1) << "a list that arrives but does not read is only logged";
    // The half-read entry must not leave a package behind, so with nothing to mark the dialog
    // offers no way on.
    EXPECT_EQ(system.packageSet().count(), 0);
    EXPECT_FALSE(dialog.hasVisiblePackages());
    EXPECT_FALSE(dialog.nextButton()->isEnabled());
}

} // namespace
