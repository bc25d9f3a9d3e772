/*
 * Installs the host that serves property editors for the main window, then builds the properties
 * dock window. The host is made current before the window exists and is withdrawn when the main
 * window is destroyed.
 */
#include "PropertiesWindowStartup.h"

#include <ide/mainwindow/CorvelWindow.h>
#include <ide/properties/CorvelWindowPropertyEditorHost.h>
#include <ide/properties/PropertiesWindow.h>

#include <memory>

void createPropertiesWindow(CorvelWindow *window)
{
    static std::unique_ptr<CorvelWindowPropertyEditorHost> host;
    host = std::make_unique<CorvelWindowPropertyEditorHost>(window);
    PropertyEditorHost::setCurrent(host.get());
    // Rows must not reach a main window that is gone.
    QObject::connect(window, &QObject::destroyed, [installed = host.get()] {
        // A host that a later call has installed stays current; only the one made for this window
        // is withdrawn.
        if (PropertyEditorHost::current() == installed)
            PropertyEditorHost::setCurrent(nullptr);
    });
    propertiesWindow = new PropertiesWindow(QStringLiteral("Properties &Window"), QIcon(), "PropertiesWindow",
                                            window, "$ide_properties_window");
}
