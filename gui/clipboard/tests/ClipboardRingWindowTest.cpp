// The clipboard ring's window: newest entry on top and checked, clicking an entry makes it
// current, and the saved ring comes back only when saving is on.
#include <gui/clipboard/ClipboardRing.h>
#include <gui/clipboard/ClipboardRingWindow.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <WindowScreenshot.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList shown(const ClipboardRingWindow &window)
{
    QStringList texts;
    for (const QAbstractButton *b : window.findChildren<QAbstractButton *>(QStringLiteral("clipboard-ring-button")))
        texts << (b->isChecked() ? "*" + b->text() : b->text());
    return texts;
}

TEST(ClipboardRingWindow, EntriesShowNewestFirstAndClicksChooseTheCurrentOne)
{
    QTemporaryDir root, release;
    EnvironmentSettings settings(false, root.path(), release.path(), {});
    QWidget mainWindow;
    ClipboardRingWindow window(&mainWindow, "$ide_clipboard_ring");
    for (const char *text : {"A", "B", "C", "C", "\n", "\r", ""})
        window.addClipboardItem(text);
    EXPECT_EQ(shown(window), QStringList({"*C", "B", "A"}));
    window.resize(200, 200);
    window.show();
    saveWindowScreenshot(&window);
    window.buttonGroup()->button(0)->click();
    EXPECT_EQ(ClipboardRing::instance()->currentText(), "A");
    ClipboardRing::instance()->previous();
    EXPECT_EQ(ClipboardRing::instance()->currentText(), "C") << "from the oldest round to the newest";

    settings.builtinValue("Environment/Clipboard Ring/Save")->setValue(QStringLiteral("Yes"));
    ClipboardRingWindow again(&mainWindow, "$ide_clipboard_ring_again");
    EXPECT_EQ(shown(again), QStringList({"*C", "B", "A"}));
    settings.builtinValue("Environment/Clipboard Ring/Save")->setValue(QStringLiteral("No"));
    ClipboardRingWindow fresh(&mainWindow, "$ide_clipboard_ring_fresh");
    EXPECT_TRUE(shown(fresh).isEmpty());
    EXPECT_TRUE(settings.builtinValue("Environment/Clipboard Ring/Contents")->stringListValue().isEmpty());
}

} // namespace
