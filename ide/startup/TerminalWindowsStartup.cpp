/*
 * Builds the terminal emulator window and configures the log pages that the output window already
 * holds. Each page's log decides which of the two setups its text view gets.
 */
#include "TerminalWindowsStartup.h"

#include <buildlog/BuildLogWidget.h>
#include <buildlog/DiagnosticTextLogWidget.h>
#include <mainwindow/CorvelWindow.h>
#include <output/OutputWindow.h>
#include <terminal/TerminalEmulatorWindow.h>
#include <terminal/TerminalWindows.h>

#include <build/log/BuildLog.h>
#include <gui/actions/GuiSettings.h>
#include <settings/EnvironmentPropertyValue.h>

namespace {
// A setting that does not exist counts as on.
bool settingOn(const QString &key)
{
    const EnvironmentPropertyValue *value = environmentSetting(key);
    return !value || value->boolValue();
}

// The build log shows icons, markers, the filter box and the filter buttons and may be reordered;
// the target log only highlights links.
void configureTextPage(DiagnosticTextLogWidget *text, bool buildLog)
{
    // The target log returns early, so its icons, markers, ordering and filters stay as the widget
    // set them.
    if (!buildLog) {
        text->setHighlightLinks(settingOn(QStringLiteral("Environment/Target Log/Highlight Links")));
        return;
    }
    text->setHighlightLinks(settingOn(QStringLiteral("Environment/Build Log/Highlight Links")));
    text->setShowLineIcons(true);
    text->setShowScrollBarMarkers(true);
    text->setOrderingAllowed(true);
    text->setFilterBoxVisible(true);
    text->setShowFilterButtons(true);
}
} // namespace

void createTerminalEmulatorWindow(CorvelWindow *window)
{
    terminalEmulatorWindow = new TerminalEmulatorWindow(QStringLiteral("Ter&minal Emulator"), QIcon(),
                                                        "TerminalEmulatorWindow", window,
                                                        "$ide_terminal_emulator_window");
}

void setUpLogPages(CorvelWindow *window)
{
    // The search covers nested children as well. It sees only what exists at the time of the call:
    // the output window must be set and its pages made before, and a page added later is not
    // configured.
    for (BuildLogWidget *page : window->outputWindow->findChildren<BuildLogWidget *>())
        configureTextPage(page->textView(), page->log()->isMainLog());
}
