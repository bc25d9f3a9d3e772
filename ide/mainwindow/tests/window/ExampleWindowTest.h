#pragma once
// The ARM window over a copy of the example solution, with the installation's tools and
// toolchain, for the tests that build, export or read the example's files.
#include "MainWindowFixture.h"

#include <arm/ARMHalvaneWindow.h>

#include <base/core/InstallDirectories.h>

#include <QDirIterator>

class ExampleWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        window.reset();
        keptInstall = QTx::installDirectory();
        // Exported scripts call the suite's own tools by their installed paths.
        QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/halvane"), 1);
        macros.addCorvelMacros(QUENMARK_INSTALL_DIR);
        arm = std::make_unique<ARMHalvaneWindow>(&macros, QString(), true);
    }
    void TearDown() override
    {
        arm.reset();
        QTx::setInstallDirectories(keptInstall + QStringLiteral("/bin/halvane"), 1);
        MainWindowTest::TearDown();
    }
    void openExampleIn(const QString &folder)
    {
        copyExampleTo(folder);
        arm->openSolution(folder + QStringLiteral("/hello.duz"), true);
        ASSERT_NE(arm->projectSystem(), nullptr);
    }
    QStringList filesBelow(const QString &folder) const
    {
        QStringList names;
        QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext())
            names.append(files.next());
        return names;
    }

    QString keptInstall;
    QTemporaryDir work;
    std::unique_ptr<ARMHalvaneWindow> arm;
};
