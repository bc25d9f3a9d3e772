#pragma once
// A host main window over throw-away environment settings, as start-up makes it.
#include <mainwindow/GCCHostCorvelWindow.h>

#include <base/core/SystemMacros.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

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
