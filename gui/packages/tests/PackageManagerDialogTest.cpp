#include "MessageBoxAnswers.h"
#include "ServedFolder.h"

#include <base/core/FileFunctions.h>
#include <gui/packages/PackageManagerDialog.h>
#include <gui/packages/PackageManagerSummaryWidget.h>
#include <gui/packages/PackageManagerTreeWidget.h>
#include <gui/progress/PackageManagerProgressBarWidget.h>
#include <gui/web/HtmlBodyView.h>

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtPrinters.h>
#include <WindowScreenshot.h>
#include <gui/dialogs/CorvelMessageBox.h>

namespace {

class PackageManagerDialogTest : public ServedSourceFixture
{
protected:
    // Lib needs Core; Broken's file does not match the MD5 text of its list.
    void SetUp() override
    {
        ServedSourceFixture::SetUp();
        if (IsSkipped())
            return;
        const QString files[] = {
            packageFile("source/Core-1.0.pkg", "<package name=\"Core\" title=\"Core Support\" version=\"1.0\"/>",
                        {{"core/core.h", "#define CORE\n"}}),
            packageFile("source/Core-2.0.pkg", "<package name=\"Core\" title=\"Core Support\" version=\"2.0\"/>",
                        {{"core/core.h", "#define CORE 2\n"}}),
            packageFile("source/Lib-1.0.pkg",
                        "<package name=\"Lib\" title=\"Lib Support\" version=\"1.0\" dependencies=\"Core\"/>",
                        {{"lib/lib.h", "#define LIB\n"}}),
            packageFile("source/Broken-1.0.pkg", "<package name=\"Broken\" title=\"Broken\" version=\"1.0\"/>",
                        {{"broken/b.h", "\n"}})};
        // Newest first, as a list gives them.
        QByteArray list = "<list>";
        for (const char *name : {"Broken", "Core", "Lib"}) {
            list += QByteArray("<pkgtool name=\"") + name + "\" title=\"" + name + " Support\"><vers>";
            for (int i = int(std::size(files)) - 1; i >= 0; --i) {
                const QString base = QFileInfo(files[i]).completeBaseName();
                if (base.section('-', 0, 0) != name)
                    continue;
                const QByteArray md5 = base == "Broken-1.0" ? QByteArray(32, '0') : QTx::fileMd5Hex(files[i]);
                list += "<ver name=\"" + base.section('-', 1).toUtf8() + "\" path=\"" + QFileInfo(files[i]).fileName().toUtf8()
                        + "\" md5=\"" + md5 + "\"" + (base == "Lib-1.0" ? " dependencies=\"Core\"" : "") + "/>";
            }
            list += "</vers></pkgtool>";
        }
        repository("source", list + "</list>");
        core1 = files[0];
        serve(path("source"), "Lib");
    }

    // Goes on from the Select Packages page until the work has ended.
    static void runToFinish(PackageManagerDialog &dialog)
    {
        QTest::mouseClick(dialog.nextButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.nextButton(), Qt::LeftButton);
        QTRY_COMPARE(dialog.currentPage(), static_cast<QWidget *>(dialog.finishedPage()));
    }

    QString core1;
};

TEST_F(PackageManagerDialogTest, APackageAndWhatItNeedsInstallFromTheDialog)
{
    PackageManagerDialog dialog(nullptr);
    dialog.resize(720, 520);
    dialog.show();
    PackageManagerTreeWidget *tree = dialog.packageList();
    dialog.setStatusFilter(PackageSystemPackageInfo::NotInstalledStatus);
    ASSERT_NE(tree->findPackageItem("Lib"), nullptr);
    tree->clearSelection();
    tree->findPackageItem("Lib")->setSelected(true);
    tree->installSelected();
    tree->clearSelection();
    tree->findPackageItem("Broken")->setSelected(true);
    tree->installSelected();
    saveWindowScreenshot(&dialog, "select");

    QTest::mouseClick(dialog.nextButton(), Qt::LeftButton);
    ASSERT_EQ(dialog.currentPage(), dialog.summaryPage());
    EXPECT_EQ(dialog.summaryPage()->html(),
              "<p>Download and install:<ul><li>Broken Support 1.0</li><li>Core Support 2.0</li><li>Lib Support 1.0</li>"
              "</ul></p>");
    const QLabel *footer = nullptr;
    for (const QLabel *label : dialog.summaryPage()->findChildren<QLabel *>())
        if (label->text() == dialog.summaryPage()->footer())
            footer = label;
    ASSERT_TRUE(footer);
    EXPECT_GE(footer->height(), footer->heightForWidth(footer->width())) << "the footer shows all its lines";
    EXPECT_LE(footer->geometry().bottom(), dialog.summaryPage()->height());
    // The spare height goes below the footer, not to the lists.
    const auto *column = qobject_cast<QBoxLayout *>(dialog.summaryPage()->layout());
    ASSERT_TRUE(column);
    EXPECT_TRUE(column->itemAt(column->count() - 1)->spacerItem());
    EXPECT_EQ(column->stretch(column->count() - 1), 100);
    EXPECT_EQ(column->stretch(column->indexOf(dialog.summaryPage()->listView()->htmlWidget())), 0);
    saveWindowScreenshot(&dialog, "summary");

    QTest::mouseClick(dialog.nextButton(), Qt::LeftButton);
    QTRY_COMPARE(dialog.currentPage(), static_cast<QWidget *>(dialog.finishedPage()));
    EXPECT_EQ(dialog.finishedPage()->html(),
              "<p>Download and install:<ul><li>Broken Support 1.0 : <font color=\"#ff0000\"><b>ERROR</b> - MD5 "
              "verification failed</font></li><li>Core Support 2.0 : <b>OK</b></li><li>Lib Support 1.0 : <b>OK</b>"
              "</li></ul></p>");
    EXPECT_TRUE(dialog.finishButton()->isVisible());
    saveWindowScreenshot(&dialog, "finished");
    EXPECT_EQ(readFile(packagesDir() + "/lib/lib.h"), "#define LIB\n");
    EXPECT_EQ(readFile(packagesDir() + "/core/core.h"), "#define CORE 2\n");
    EXPECT_FALSE(QFileInfo::exists(packagesDir() + "/broken/b.h")) << "a download that fails its check is not installed";
    EXPECT_TRUE(system.findPackage("Lib")->isInstalled());
    EXPECT_FALSE(system.findPackage("Broken")->isInstalled());
    restart();
    EXPECT_TRUE(installed("Lib") && installed("Core"));
    EXPECT_FALSE(installed("Broken")) << "the next start knows nothing of the package that failed its check";
}

TEST_F(PackageManagerDialogTest, AnInstalledPackageUpdatesAndIsRemovedFromTheDialog)
{
    QString name;
    ASSERT_TRUE(system.installPackageFile(core1, name, false, false, true, true, nullptr));
    system.selectVersions(false);
    {
        PackageManagerDialog dialog(nullptr);
        dialog.show();
        dialog.setStatusFilter(PackageSystemPackageInfo::UpdateAvailableStatus);
        dialog.preselectUpdate("Core");
        ASSERT_EQ(dialog.currentPage(), dialog.summaryPage());
        EXPECT_EQ(dialog.summaryPage()->html(), "<p>Download and update:<ul><li>Core Support 2.0</li></ul></p>");
        QTest::mouseClick(dialog.nextButton(), Qt::LeftButton);
        QTRY_COMPARE(dialog.currentPage(), static_cast<QWidget *>(dialog.finishedPage()));
        EXPECT_EQ(dialog.finishedPage()->html(), "<p>Download and update:<ul><li>Core Support 2.0 : <b>OK</b></li></ul></p>");
    }
    EXPECT_EQ(versionText(system.findPackage("Core")->installedVersion()), "2.0");
    EXPECT_EQ(readFile(packagesDir() + "/core/core.h"), "#define CORE 2\n");

    PackageManagerDialog dialog(nullptr);
    dialog.show();
    dialog.setStatusFilter(PackageSystemPackageInfo::InstalledStatus);
    PackageManagerTreeWidget *tree = dialog.packageList();
    tree->removeItems({tree->findPackageItem("Core")});
    runToFinish(dialog);
    EXPECT_EQ(dialog.finishedPage()->html(), "<p>Remove:<ul><li>Core Support : <b>OK</b></li></ul></p>");
    EXPECT_FALSE(QFileInfo::exists(packagesDir() + "/core/core.h"));
    EXPECT_FALSE(system.findPackage("Core")->isInstalled());
}

TEST_F(PackageManagerDialogTest, CancelAsksOnlyWhileTheWorkRuns)
{
    {
        PackageManagerDialog dialog(nullptr);
        dialog.show();
        dialog.preselectInstall({"Core"});
        ASSERT_EQ(dialog.currentPage(), dialog.summaryPage());
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible()) << "closed without a question";
    }
    {
        PackageManagerDialog dialog(nullptr);
        dialog.show();
        dialog.preselectInstall({"Core"});
        MessageBoxAnswers no(CorvelDialog::No);
        // The work runs inside the click, so the Cancel click comes from the events it lets through.
        QTimer::singleShot(0, &dialog, [&dialog] { QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton); });
        QTest::mouseClick(dialog.nextButton(), Qt::LeftButton);
        EXPECT_EQ(no.texts, QStringList{"This operation will stop the installation.\n\nDo you want to stop the installation?"});
        QTRY_COMPARE(dialog.currentPage(), static_cast<QWidget *>(dialog.finishedPage()));
        EXPECT_TRUE(system.findPackage("Core")->isInstalled()) << "No lets the work go on";
    }
    PackageManagerDialog stopped(nullptr);
    stopped.show();
    stopped.preselectInstall({"Lib"});
    MessageBoxAnswers yes(CorvelDialog::Yes);
    QTimer::singleShot(0, &stopped, [&stopped] { QTest::mouseClick(stopped.cancelButton(), Qt::LeftButton); });
    QTest::mouseClick(stopped.nextButton(), Qt::LeftButton);
    EXPECT_EQ(yes.texts.size(), 1);
    EXPECT_FALSE(stopped.isVisible());
    EXPECT_NE(stopped.currentPage(), static_cast<QWidget *>(stopped.finishedPage())) << "nothing after the cancel";
    EXPECT_FALSE(system.findPackage("Lib")->isInstalled()) << "stopped while the downloads ran";
}

TEST_F(PackageManagerDialogTest, APendingActionMarksItsPackagesAtEveryRebuild)
{
    PackageManagerDialog dialog(nullptr);
    dialog.setActionMode(PackageManagerDialog::Install);
    EXPECT_EQ(dialog.actionMode(), PackageManagerDialog::Install);
    dialog.setPendingAction(PackageManagerDialog::Install, {"Lib", "Unknown"});
    EXPECT_TRUE(dialog.packageList()->markedPackageNames().isEmpty()) << "the rebuild comes from the event loop";
    QTRY_COMPARE(dialog.packageList()->markedPackageNames(), QStringList({"Core", "Lib"}));
    EXPECT_TRUE(dialog.nextButton()->isEnabled());
    emit system.packageListChanged();
    EXPECT_EQ(dialog.packageList()->markedPackageNames(), QStringList({"Core", "Lib"})) << "and again after the list changed";
}

} // namespace
