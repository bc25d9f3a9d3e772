#include "HalvaneArgParse.h"
#include "MainWindowStartup.h"
#include "StartupState.h"

#include <mainwindow/CorvelWindow.h>

#include <documents/Edit.h>
#include <editor/widget/CodeEdit.h>

#include <WindowScreenshot.h>
#include <base/core/InstallDirectories.h>
#include <base/core/SystemMacros.h>
#include <base/qtx/ErrorRecord.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/bars/CorvelToolBar.h>
#include <gui/clipboard/ClipboardRing.h>
#include <gui/clipboard/ClipboardRingWindow.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/groups/HUD.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/CorvelXml.h>
#include <settings/EnvironmentSettings.h>
#include <settings/GUIStringTable.h>

#include <QAction>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The installation's GUI definition and a command line, as the first half of the start-up leaves them.
class MainWindowAssembly : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QTx::setInstallDirectories(QUENMARK_INSTALL_DIR "/bin/halvane", 1);
        ASSERT_TRUE(GUIBuilder::loadGuiFile(strings, &macros, QUENMARK_INSTALL_DIR "/bin/corvel.xml"));
        CorvelXml::instance(&macros);
        state.macros = &macros;
    }
    CorvelWindow *assemble(const QStringList &words)
    {
        parser.parse(words, 0);
        parser.parse(words, 1);
        state.parser = &parser;
        window.reset(assembleMainWindow(state));
        return window.get();
    }

    // A file of the user folder with the text; its path.
    QString writeSource(const QString &name, const QByteArray &text)
    {
        const QString path = user.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(text);
        return path;
    }

    // Outlives the settings, as the IDE's window does.
    std::unique_ptr<CorvelWindow> window;
    QTemporaryDir user;
    EnvironmentSettings settings{false, user.path(), user.path() + "/v5", {}};
    SystemMacros macros;
    GUIStringTable strings;
    QString errors;
    QTextStream stream{&errors};
    ErrorRecord record{"halvane", stream};
    HalvaneArgParse parser{record};
    StartupState state;
};

} // namespace

TEST_F(MainWindowAssembly, TheWindowGetsTheDefinitionsMenusAndToolBars)
{
    macros.setValue("GONE", "old");
    CorvelWindow *window = assemble({"-D", "NAME=a=b", "-D", "GONE", "-nolsp"});
    EXPECT_EQ(window->variantName(), "");
    EXPECT_TRUE(window->findChildren<HUD *>().isEmpty());
    EXPECT_FALSE(window->languageServerEnabled());
    EXPECT_EQ(macros.value("NAME"), "a=b");
    EXPECT_TRUE(macros.value("GONE").isNull());

    QStringList menus;
    for (QAction *action : window->menuBar()->actions())
        menus << action->text().remove('&').trimmed();
    EXPECT_EQ(menus.mid(0, 3), QStringList({"File", "Edit", "Search"}));
    EXPECT_TRUE(menus.contains("Help"));
    QStringList bars;
    for (CorvelToolBar *bar : window->findChildren<CorvelToolBar *>())
        bars << bar->objectName();
    EXPECT_EQ(bars, GUIBuilder::toolBarNames());
    EXPECT_TRUE(bars.contains("StandardToolBar"));
    // The shipped definition has no navigator strip: the window lays out without one.
    EXPECT_EQ(window->navigationStrip, nullptr);
    EXPECT_FALSE(window->findChild<WidgetStrip *>("NavigationStrip"));
    window->resize(1000, 700);
    window->show();
    saveWindowScreenshot(window);
}

TEST_F(MainWindowAssembly, HostModeNamesItsVariantAndTheLastSessionsHudsReturn)
{
    const QStringList huds = {QUuid::createUuid().toString(), QUuid::createUuid().toString()};
    settings.builtinValue("Environment/HUD List")->setValue(huds);
    CorvelWindow *window = assemble({"-host"});
    EXPECT_EQ(window->variantName(), "ZIRU-RUR");
    EXPECT_TRUE(window->languageServerEnabled());
    QStringList made;
    for (HUD *hud : window->findChildren<HUD *>())
        made << hud->uuid().toString();
    EXPECT_EQ(made, huds);
}

TEST_F(MainWindowAssembly, TheCommandLinesOtherFilesOpenInEditors)
{
    const QString source = writeSource("main.c", "int main(void) { return 0; }\n");
    CorvelWindow *window = assemble({"-nolsp", source});
    EXPECT_EQ(window->findEdit(Path(source)), nullptr);
    openCommandLineFiles(window, parser);
    Edit *edit = window->findEdit(Path(source));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->filePath(), Path(source));
}

TEST_F(MainWindowAssembly, TheClipboardRingWindowTakesTheEditorsCopiesAndPastesIntoTheCurrentEditor)
{
    const QString source = writeSource("ring.c", "int ring;\n");
    CorvelWindow *window = assemble({"-nolsp"});
    auto *ring = window->findChild<ClipboardRingWindow *>("$ide_clipboard_ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->dockWindowName(), "ClipboardRingWindow");
    ClipboardRing::instance()->clear();

    CodeEdit *edit = window->openTextFile(Path(source));
    ASSERT_NE(edit, nullptr);
    edit->selectRange({0, 4}, {0, 8}, true);
    edit->copy();
    EXPECT_EQ(ring->selectedText(), "ring") << "the copy is the ring's checked entry";

    edit->setCaretPosition({0, 0});
    emit ring->pasteText("static ");
    EXPECT_EQ(edit->buffer.lineText(0), "static int ring;");
    ClipboardRing::instance()->clear();
}
