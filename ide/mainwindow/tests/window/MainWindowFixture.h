#pragma once
// A host main window over throw-away environment settings, as start-up makes it.
#include <mainwindow/GCCHostCorvelWindow.h>

#include <base/core/SystemMacros.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Looks at the next modal dialog or pop-up that opens and closes it; nothing happens when none opens.
inline void closeWhenShown(std::function<void(QWidget *)> inspect = {})
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, inspect] {
        QWidget *shown = QApplication::activePopupWidget();
        if (!shown)
            shown = QApplication::activeModalWidget();
        if (!shown && poll->property("ticks").toInt() < 100) {
            poll->setProperty("ticks", poll->property("ticks").toInt() + 1);
            return;
        }
        if (shown) {
            if (inspect)
                inspect(shown);
            shown->close();
        }
        poll->deleteLater();
        poll->stop();
    });
    poll->start(10);
}

class MainWindowTest : public ::testing::Test
{
protected:
    QTemporaryDir root, release;
    EnvironmentSettings settings{false, root.path(), release.path(), {}};
    SystemMacros macros;
    std::unique_ptr<GCCHostCorvelWindow> window;

    // The installation's defaults, which a test tree need not have installed.
    void SetUp() override
    {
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
