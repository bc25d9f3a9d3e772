/*
 * Checks that connectApplication() ties the application's device and message signals to a main
 * window, by emitting one signal and then undoing both connections.
 */
#include "MainWindowStartup.h"

#include <mainwindow/CorvelApplication.h>
#include <mainwindow/GCCHostCorvelWindow.h>

#include <base/core/SystemMacros.h>
#include <settings/EnvironmentSettings.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(StartupApplicationConnections, TheWindowHearsOfDeviceChangesAndHandedOverFiles)
{
    QTemporaryDir root, release;
    EnvironmentSettings settings{false, root.path(), release.path(), {}};
    SystemMacros macros;
    GCCHostCorvelWindow window(&macros, QString());
    connectApplication(&window);
    auto *application = qobject_cast<CorvelApplication *>(qApp);
    ASSERT_NE(application, nullptr);
    emit application->deviceChange(CorvelApplication::UsbDevice, CorvelApplication::DeviceArrived);
    // QObject::disconnect() returns true only when it removed a connection, so success proves that
    // connectApplication() had made exactly this one.
    EXPECT_TRUE(QObject::disconnect(application, &CorvelApplication::deviceChange, &window, &CorvelWindow::deviceChange));
    EXPECT_TRUE(
        QObject::disconnect(application, &CorvelApplication::messageReceived, &window, &CorvelWindow::handleMessage));
}
