#pragma once
// A host main window over throw-away environment settings, as start-up makes it.
#include <mainwindow/GCCHostCorvelWindow.h>

#include <base/core/InstallDirectories.h>
#include <base/core/SystemMacros.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/ARMHalvaneEnvironmentSettings.h>
#include <settings/EnvironmentSettings.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The watches of the running test; a test's end stops those that saw nothing.
inline QList<QPointer<QTimer>> &pendingWatches()
{
    static QList<QPointer<QTimer>> watches;
    return watches;
}

// Looks at the next modal dialog or pop-up that opens and closes it; nothing happens when none opens.
inline void closeWhenShown(std::function<void(QWidget *)> inspect = {})
{
    auto *poll = new QTimer;
    pendingWatches().append(poll);
    QObject::connect(poll, &QTimer::timeout, [poll, inspect] {
        QWidget *shown = QApplication::activePopupWidget();
        if (!shown)
            shown = QApplication::activeModalWidget();
        if (!shown && poll->property("ticks").toInt() < 100) {
            poll->setProperty("ticks", poll->property("ticks").toInt() + 1);
            return;
        }
        if (shown) {
            QPointer<QWidget> box(shown);
            if (inspect)
                inspect(shown);
            // A box the inspection answered is closed already; closing a message box again would
            // make its escape button the answer.
            if (box && box->isVisible())
                box->close();
        }
        poll->deleteLater();
        poll->stop();
    });
    poll->start(10);
}

// Writes the bytes to the named file in the folder, replacing it; the file's path.
inline QString writeTestFile(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
    return path;
}

// A copy of the example solution's folder in the folder, without what a build of the example in
// the source tree left there ("<project> <configuration>" folders), so the copy builds from scratch.
inline void copyExampleTo(const QString &folder)
{
    const QString from = QStringLiteral(QUENMARK_SOURCE_DIR "/examples/hello");
    const QRegularExpression buildProducts(QStringLiteral(" (Debug|Release)/"));
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        if (buildProducts.match(file.mid(from.size())).hasMatch())
            continue;
        const QString target = folder + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

// While it lives, the build's installation is the process's, as the installed halvane's is: a
// window made then names its toolchain and libraries in the suite's macros.
struct InstallationInUse
{
    const QString kept = QTx::installDirectory();
    InstallationInUse() { QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/halvane"), 1); }
    ~InstallationInUse() { QTx::setInstallDirectories(kept + QStringLiteral("/bin/halvane"), 1); }
};

class MainWindowTest : public ::testing::Test
{
protected:
    // One set of settings for the program, as the IDE of the target form has: the window groups
    // keep theirs for good.
    static EnvironmentSettings &sharedSettings()
    {
        static QTemporaryDir root, release;
        static ARMHalvaneEnvironmentSettings shared{false, root.path(), release.path(), {}};
        return shared;
    }
    EnvironmentSettings &settings = sharedSettings();
    SystemMacros macros;
    std::unique_ptr<GCCHostCorvelWindow> window;

    // The installation's defaults, which a test tree need not have installed.
    void SetUp() override
    {
        // Settings of tests before this one, made and gone, took the place of the shared ones.
        settings.makeCurrent();
        settings.restoreDefaults();
        // Values no options page shows keep their text until asked afresh.
        for (const char *key : {"Environment/Main Window/Geometry", "Environment/Main Window/State",
                                "Environment/Main Window/Toolbar State", "Environment/Error Display Timeout",
                                "Text Editor/Numeric Keypad Enabled"})
            if (EnvironmentPropertyValue *value = settings.builtinValue(QLatin1String(key)))
                value->invalidate();
        for (const char *key : {"Environment/Status Bar", "Environment/General/Status Bar/Show Target",
                                "Environment/General/Status Bar/Show Build Status",
                                "Environment/General/Status Bar/Show Insert Mode",
                                "Environment/General/Status Bar/Show Caret Pos",
                                "Environment/General/Status Bar/Show Read Only",
                                "Environment/General/Status Bar/Show Time"})
            setSetting(key, "Yes");
        setSetting("Environment/Error Display Mode", "On Status Bar");
        window = std::make_unique<GCCHostCorvelWindow>(&macros, QString());
    }

    void TearDown() override
    {
        for (QTimer *watch : pendingWatches())
            delete watch;
        pendingWatches().clear();
    }

    void setSetting(const char *key, const QString &value)
    {
        EnvironmentPropertyValue *setting = settings.builtinValue(QLatin1String(key));
        ASSERT_NE(setting, nullptr) << key;
        setting->setValue(value);
    }
    bool settingOn(const char *key) { return settings.builtinValue(QLatin1String(key))->boolValue(); }

    void showWindow()
    {
        window->resize(900, 600);
        window->show();
        QApplication::processEvents();
    }
};
