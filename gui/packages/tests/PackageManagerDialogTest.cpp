#include "PackageSystemFixture.h"

#include <base/core/FileFunctions.h>
#include <gui/packages/PackageManagerDialog.h>
#include <gui/packages/PackageManagerSummaryWidget.h>
#include <gui/packages/PackageManagerTreeWidget.h>
#include <gui/progress/PackageManagerProgressBarWidget.h>

#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <WindowScreenshot.h>

namespace {

// A package source in a folder, served by Python's HTTP server on 127.0.0.1.
class ServedSource
{
public:
    explicit ServedSource(const QString &folder)
    {
        server.setProgram(QStringLiteral("python3"));
        server.setArguments({"-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", folder, "0"});
        server.setProcessChannelMode(QProcess::MergedChannels);
        server.start();
        const QRegularExpression serving("port (\\d+)");
        QString said;
        for (int i = 0; i < 100 && port.isEmpty(); ++i) {
            server.waitForReadyRead(100);
            said += QString::fromUtf8(server.readAll());
            port = serving.match(said).captured(1);
        }
    }
    ~ServedSource()
    {
        server.kill();
        server.waitForFinished();
    }
    QString url() const { return "http://127.0.0.1:" + port; }
    QString port;

private:
    QProcess server;
};

class PackageManagerDialogTest : public PackageSystemFixture
{
protected:
    // Lib needs Core; Broken's file does not match the MD5 text of its list.
    void SetUp() override
    {
        PackageSystemFixture::SetUp();
        if (QStandardPaths::findExecutable("python3").isEmpty())
            GTEST_SKIP() << "python3 is not installed";
        QDir().mkpath(path("source"));
        const QString files[] = {
            packageFile("source/Core-1.0.pkg", "<package name=\"Core\" title=\"Core Support\" version=\"1.0\"/>",
                        {{"core/core.h", "#define CORE\n"}}),
            packageFile("source/Lib-1.0.pkg",
                        "<package name=\"Lib\" title=\"Lib Support\" version=\"1.0\" dependencies=\"Core\"/>",
                        {{"lib/lib.h", "#define LIB\n"}}),
            packageFile("source/Broken-1.0.pkg", "<package name=\"Broken\" title=\"Broken\" version=\"1.0\"/>",
                        {{"broken/b.h", "\n"}})};
        QByteArray list = "<list>";
        for (const QString &file : files) {
            const QString name = QFileInfo(file).baseName().section('-', 0, 0);
            const QByteArray md5 = name == "Broken" ? QByteArray(32, '0') : QTx::fileMd5Hex(file);
            list += "<pkgtool name=\"" + name.toUtf8() + "\" title=\"" + name.toUtf8() + " Support\"><vers><ver name=\"1.0\" path=\""
                    + QFileInfo(file).fileName().toUtf8() + "\" md5=\"" + md5 + "\""
                    + (name == "Lib" ? " dependencies=\"Core\"" : "") + "/></vers></pkgtool>";
        }
        repository("source", list + "</list>");
        served = std::make_unique<ServedSource>(path("source"));
        ASSERT_FALSE(served->port.isEmpty());
        system.addRepositories({served->url() + "|served"});
        system.refresh(true, nullptr, nullptr);
        QTRY_VERIFY(system.findPackage("Lib") != nullptr);
        system.selectDefaultVersions();
    }
    void TearDown() override
    {
        served.reset();
        PackageSystemFixture::TearDown();
    }

    std::unique_ptr<ServedSource> served;
};

TEST_F(PackageManagerDialogTest, APackageAndWhatItNeedsInstallFromTheDialog)
{
    PackageManagerDialog dialog(nullptr);
    dialog.resize(720, 520);
    dialog.show();
    PackageManagerTreeWidget *tree = dialog.packageList();
    dialog.setStatusFilter(PackageManagerTreeWidget::NotInstalled);
    ASSERT_NE(tree->findPackageItem("Lib"), nullptr);
    tree->findPackageItem("Lib")->setSelected(true);
    tree->installSelected();
    tree->findPackageItem("Broken")->setSelected(true);
    tree->installSelected();
    saveWindowScreenshot(&dialog, "select");

    QTest::mouseClick(dialog.nextButton(), Qt::LeftButton);
    ASSERT_EQ(dialog.currentPage(), dialog.summaryPage());
    EXPECT_EQ(dialog.summaryPage()->html(),
              "<p>Download and install:<ul><li>Broken Support 1.0</li><li>Core Support 1.0</li><li>Lib Support 1.0</li>"
              "</ul></p>");
    saveWindowScreenshot(&dialog, "summary");

    QTest::mouseClick(dialog.nextButton(), Qt::LeftButton);
    QTRY_COMPARE(dialog.currentPage(), static_cast<QWidget *>(dialog.finishedPage()));
    EXPECT_EQ(dialog.finishedPage()->html(),
              "<p>Download and install:<ul><li>Broken Support 1.0 : <font color=\"#ff0000\"><b>ERROR</b> - MD5 "
              "verification failed</font></li><li>Core Support 1.0 : <b>OK</b></li><li>Lib Support 1.0 : <b>OK</b>"
              "</li></ul></p>");
    EXPECT_TRUE(dialog.finishButton()->isVisible());
    saveWindowScreenshot(&dialog, "finished");
    EXPECT_EQ(readFile(packagesDir() + "/lib/lib.h"), "#define LIB\n");
    EXPECT_EQ(readFile(packagesDir() + "/core/core.h"), "#define CORE\n");
    EXPECT_FALSE(QFileInfo::exists(packagesDir() + "/broken/b.h")) << "a download that fails its check is not installed";
    EXPECT_TRUE(system.findPackage("Lib")->isInstalled());
    EXPECT_FALSE(system.findPackage("Broken")->isInstalled());
}

} // namespace
