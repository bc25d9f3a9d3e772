// The start-up's terminal windows: the serial terminal emulator as a child of the main window, and
// the build log's and the target log's text pages set up each for its log.
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <buildlog/BuildLogWidget.h>
#include <buildlog/DiagnosticTextLogWidget.h>
#include <output/OutputWindow.h>
#include <startup/TerminalWindowsStartup.h>
#include <terminal/TerminalEmulatorWindow.h>
#include <terminal/TerminalWidget.h>
#include <terminal/TerminalWindows.h>

#include <build/log/BuildLog.h>
#include <gui/edits/SearchBox.h>

using TerminalWindowsStartupTest = MainWindowTest;

TEST_F(TerminalWindowsStartupTest, TheEmulatorWindowAndTheLogPagesAreSetUp)
{
    // Each log's page takes its own link setting.
    setSetting("Environment/Build Log/Highlight Links", "Yes");
    setSetting("Environment/Target Log/Highlight Links", "No");
    setSetting("Environment/Build Log/Order", "Building Thread");
    createTerminalEmulatorWindow(window.get());
    setUpLogPages(window.get());
    ASSERT_TRUE(terminalEmulatorWindow);
    EXPECT_EQ(terminalEmulatorWindow->objectName(), "$ide_terminal_emulator_window");
    EXPECT_EQ(terminalEmulatorWindow->dockWindowName(), "TerminalEmulatorWindow");
    EXPECT_EQ(terminalEmulatorWindow->windowTitle(), "Terminal Emulator");
    EXPECT_EQ(terminalEmulatorWindow->parent(), window.get());
    EXPECT_EQ(terminalEmulatorWindow->defaultDockSite(QString()), "DockBottom");
    EXPECT_EQ(terminalEmulatorWindow->focusProxy(), terminalEmulatorWindow->terminal());
    EXPECT_EQ(terminalEmulatorWindow->connectAction()->parent(), window.get()) << "the main window's command";

    ASSERT_NE(window->outputWindow, nullptr);
    int pages = 0;
    for (BuildLogWidget *page : window->outputWindow->findChildren<BuildLogWidget *>()) {
        DiagnosticTextLogWidget *text = page->textView();
        const bool buildLog = page->log()->isMainLog();
        EXPECT_EQ(text->highlightLinks(), buildLog);
        EXPECT_EQ(text->showLineIcons(), buildLog);
        EXPECT_EQ(text->showScrollBarMarkers(), buildLog);
        EXPECT_EQ(text->filterBox() != nullptr, buildLog);
        EXPECT_EQ(text->filterButtons() != nullptr, buildLog);
        EXPECT_EQ(text->lineOrder(), buildLog ? BuildingThreadOrder : NoLineOrder);
        ++pages;
    }
    EXPECT_EQ(pages, 2) << "the build log and the target log";
}
