// The clipboard ring's window: newest entry on top and checked, each entry as high as its lines,
// pasted or deleted from its menu, and the saved ring comes back only when saving is on.
#include <gui/clipboard/ClipboardRingWindow.h>
#include <gui/clipboard/ClipboardToolButton.h>
#include <gui/actions/CorvelAction.h>
#include <gui/paint/ToolkitLook.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <WindowScreenshot.h>

#include <QAbstractScrollArea>
#include <QAbstractButton>
#include <gui/q3/Q3ButtonGroup.h>
#include <QLayout>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Top to bottom, as laid out; a deleted button is gone once deferred deletions ran.
QList<ClipboardToolButton *> entryButtons(const ClipboardRingWindow &window)
{
    // Matches by object name, so a button takes part in these checks only while it carries exactly
    // this name.
    QList<ClipboardToolButton *> found = window.findChildren<ClipboardToolButton *>(QStringLiteral("clipboard-ring-button"));
    // The position in the parent's layout decides the order, because findChildren follows the
    // object tree and says nothing about what is on top. Each button's parent therefore needs a
    // layout.
    const auto place = [](QWidget *b) { return b->parentWidget()->layout()->indexOf(b); };
    std::sort(found.begin(), found.end(), [&](QWidget *a, QWidget *b) { return place(a) < place(b); });
    return found;
}

void runDeferredDeletions()
{
    // deleteLater normally waits until control returns to the event loop. Sending the
    // DeferredDelete events by hand, with null standing for every receiver, lets a test decide
    // when those buttons really go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Gives the ring as one comparable list, top to bottom, with "*" before the checked entry: after
// A, B and C it reads "*C", "B", "A".
QStringList shown(const ClipboardRingWindow &window)
{
    QStringList texts;
    for (const ClipboardToolButton *b : entryButtons(window))
        texts << (b->isChecked() ? "*" + b->entryText() : b->entryText());
    return texts;
}

// Follows one ring through adding, cycling, pasting, deleting and restoring. The steps build on
// each other, so the entry that is current after one block matters to the next.
TEST(ClipboardRingWindow, EntriesShowNewestFirstAndArePastedOrDeletedFromTheirMenus)
{
    QTemporaryDir root, release;
    EnvironmentSettings settings(false, root.path(), release.path(), {});
    QWidget mainWindow;
    ClipboardRingWindow window(&mainWindow, "$ide_clipboard_ring");
    // Seven texts leave three entries: the second "C" equals the current entry and is refused, and
    // the last three are empty or a bare line end and are dropped.
    for (const char *text : {"A", "B", "C", "C", "\n", "\r", ""})
        window.addClipboardItem(text);
    EXPECT_EQ(shown(window), QStringList({"*C", "B", "A"}));
    Q3ButtonGroup *group = window.buttonGroup();
    EXPECT_TRUE(group->isExclusive());
    EXPECT_EQ(group->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(group->count(), 3);
    auto *scroll = window.findChild<QAbstractScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn) << "the ring's width does not jump as it grows";
    EXPECT_EQ(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    for (ClipboardToolButton *b : entryButtons(window))
        EXPECT_EQ(b->parentWidget(), group) << "the entries are the group's children";
    EXPECT_EQ(window.currentFragmentText(), "C");
    EXPECT_EQ(window.allFragmentsText(), "ABC") << "oldest first";
    QStringList cycled;
    // Three steps over three entries wrap round once, from C to B to A and back to C, so C is
    // current again for the checks further down.
    for (int i = 0; i < 3; ++i) {
        window.selectPreviousFragment();
        cycled << window.currentFragmentText();
    }
    EXPECT_EQ(cycled, QStringList({"B", "A", "C"})) << "from the oldest to the newest";
    window.resize(200, 200);
    window.show();
    saveWindowScreenshot(&window);
    // Index 2 from the top is "A". QList::value gives null when there are fewer entries, which the
    // assertion then catches instead of the test crashing.
    ClipboardToolButton *oldest = entryButtons(window).value(2);
    ASSERT_NE(oldest, nullptr);
    ASSERT_NE(oldest->menu(), nullptr);
    EXPECT_EQ(oldest->popupMode(), QToolButton::InstantPopup);
    QStringList entries;
    for (QAction *entry : oldest->menu()->actions())
        entries << entry->text();
    EXPECT_EQ(entries, QStringList({"&Paste", "&Delete"}));
    // The actions are looked up by object name, which has no ampersand, unlike the menu texts
    // compared above.
    auto *paste = oldest->findChild<CorvelAction *>(QStringLiteral("Paste"));
    auto *remove = oldest->findChild<CorvelAction *>(QStringLiteral("Delete"));
    ASSERT_NE(paste, nullptr);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(paste->statusTip(), "Pastes the item into the active document.");
    EXPECT_EQ(remove->statusTip(), "Removes the item from the clipboard ring.");
    // The spy records each emission with its arguments, so pasted[0][0] is the text sent by the
    // first paste.
    QSignalSpy pasted(&window, &ClipboardRingWindow::pasteText);
    paste->activate();
    ASSERT_EQ(pasted.count(), 1);
    EXPECT_EQ(pasted[0][0].toString(), "A");
    // A click handed to the window pastes the clicked entry too.
    QObject::connect(oldest, &QToolButton::clicked, &window, &ClipboardRingWindow::fragmentClicked);
    // The signal is emitted directly because a real press on an InstantPopup button opens its menu
    // instead.
    emit oldest->clicked();
    ASSERT_EQ(pasted.count(), 2);
    EXPECT_EQ(pasted[1][0].toString(), "A");

    // Deleting the middle entry: its button goes once the menu's action has returned, the others
    // stay the same buttons in the same order, and the newest stays current.
    const QList<ClipboardToolButton *> before = window.fragmentButtons();
    ClipboardToolButton *middle = entryButtons(window).value(1);
    // A QPointer turns null when its object is destroyed, which tells a button that has merely
    // left the ring from one that is really gone.
    QPointer<ClipboardToolButton> watched(middle);
    middle->findChild<CorvelAction *>(QStringLiteral("Delete"))->activate();
    EXPECT_EQ(window.fragmentButtons(), QList<ClipboardToolButton *>({before[0], before[2]}));
    EXPECT_FALSE(watched.isNull()) << "not deleted inside its own menu's action";
    // The button left the ring's list at once but stays alive until here, so the layout is
    // compared only after this call.
    runDeferredDeletions();
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(shown(window), QStringList({"*C", "A"}));
    EXPECT_EQ(settings.builtinValue("Environment/Clipboard Ring/Contents")->stringListValue(), QStringList({"A", "C"}))
        << "a deleted entry is not saved";
    // B comes back as the newest entry, making the order A, C, B. The restored window can then
    // show that it keeps the saved order and makes the last text current.
    window.addClipboardItem(QStringLiteral("B"));

    // The setting is changed before the next window is built, because the restored entries are
    // expected as soon as its constructor has returned.
    settings.builtinValue("Environment/Clipboard Ring/Save")->setValue(QStringLiteral("Yes"));
    ClipboardRingWindow again(&mainWindow, "$ide_clipboard_ring_again");
    EXPECT_EQ(shown(again), QStringList({"*B", "C", "A"}));
    settings.builtinValue("Environment/Clipboard Ring/Save")->setValue(QStringLiteral("No"));
    // With saving off a new window starts empty, and the saved contents are empty as well, so the
    // earlier texts cannot return later.
    ClipboardRingWindow fresh(&mainWindow, "$ide_clipboard_ring_fresh");
    EXPECT_TRUE(shown(fresh).isEmpty());
    EXPECT_TRUE(settings.builtinValue("Environment/Clipboard Ring/Contents")->stringListValue().isEmpty());
}

// Checks the button height against the text: blank lines do not count and three lines are the most
// that are shown, while the entry keeps its whole text.
TEST(ClipboardRingWindow, AnEntryIsAsHighAsItsNonEmptyLinesUpToThree)
{
    QTemporaryDir root, release;
    EnvironmentSettings settings(false, root.path(), release.path(), {});
    QWidget mainWindow;
    ClipboardRingWindow window(&mainWindow, "$ide_clipboard_ring_heights");
    // Starts from an empty ring, whatever the constructor may have restored.
    window.clearRing();
    // Heights are worked out from the font's line spacing rather than fixed in pixels, so the test
    // holds for whichever monospace font is the default.
    const int line = QFontMetrics(defaultMonospaceFont()).lineSpacing();
    const struct {
        const char *text;
        int lines;
    } cases[] = {{"one", 1}, {"one\n", 1}, {"one\n\ntwo", 2}, {"1\n2\n3\n4\n5", 3}};
    for (const auto &c : cases) {
        window.addClipboardItem(QLatin1String(c.text));
        // The entry just added is on top, so index 0 is the one to measure.
        ClipboardToolButton *newest = entryButtons(window).value(0);
        ASSERT_NE(newest, nullptr);
        EXPECT_EQ(newest->entryText(), c.text);
        EXPECT_EQ(newest->height(), 4 + c.lines * line) << c.text;
        EXPECT_EQ(newest->font().family(), defaultMonospaceFont().family());
    }
    window.clearRing();
    EXPECT_EQ(window.currentFragmentText(), "");
}

// Compares the buttons with the saved texts and the joined text while the ring overflows, loses
// its current entry and is cleared. The buttons are listed newest first, the other two oldest
// first.
TEST(ClipboardRingWindow, TheButtonsAreTheRingItsCurrentEntryAndItsLimit)
{
    QTemporaryDir root, release;
    EnvironmentSettings settings(false, root.path(), release.path(), {});
    settings.builtinValue("Environment/Clipboard Ring/Max Entries")->setValue(QStringLiteral("2"));
    // Reads the setting anew at each call, so every check sees what the ring has stored by then.
    const auto saved = [&] { return settings.builtinValue("Environment/Clipboard Ring/Contents")->stringListValue(); };
    QWidget mainWindow;
    ClipboardRingWindow window(&mainWindow, "$ide_clipboard_ring_ring");
    for (const char *text : {"A", "B", "C"})
        window.addClipboardItem(QLatin1String(text));
    // Moves the current entry from C to B, so that the current and the newest entry differ for the
    // next check.
    window.selectPreviousFragment();
    EXPECT_EQ(shown(window), QStringList({"C", "*B", "A"}));
    EXPECT_EQ(window.firstCheckedFragmentText(), "B");
    // Only the current entry is refused again, not the newest.
    window.addClipboardItem(QStringLiteral("B"));
    EXPECT_EQ(shown(window), QStringList({"C", "*B", "A"}));

    // Past the limit the oldest entry goes, from the buttons and from the saved texts alike.
    ClipboardToolButton *b = window.fragmentButtons().value(1);
    // With the setting at 2 the ring stays at three entries: A, B and C were all kept, and D
    // pushes out only A.
    window.addClipboardItem(QStringLiteral("D"));
    runDeferredDeletions();
    EXPECT_EQ(shown(window), QStringList({"*D", "C", "B"}));
    EXPECT_EQ(window.fragmentButtons().value(0), b);
    EXPECT_EQ(saved(), QStringList({"B", "C", "D"}));
    EXPECT_EQ(window.allFragmentsText(), "BCD");

    // Deleting the current entry leaves none current; cycling then starts at the newest.
    window.fragmentButtons().value(2)->findChild<CorvelAction *>(QStringLiteral("Delete"))->activate();
    EXPECT_EQ(window.currentFragmentText(), "") << "at once, before the button itself goes";
    EXPECT_EQ(window.allFragmentsText(), "BC");
    runDeferredDeletions();
    EXPECT_EQ(shown(window), QStringList({"C", "B"}));
    window.selectPreviousFragment();
    EXPECT_EQ(shown(window), QStringList({"*C", "B"}));

    window.clearRing();
    EXPECT_TRUE(window.fragmentButtons().isEmpty());
    // No deferred deletions are run first: clearRing destroys the buttons before it returns.
    EXPECT_TRUE(entryButtons(window).isEmpty());
    EXPECT_TRUE(saved().isEmpty());
    EXPECT_EQ(window.allFragmentsText(), "");
    window.selectPreviousFragment();
    EXPECT_TRUE(entryButtons(window).isEmpty()) << "an empty ring: nothing happens";
}

// Clear deletes every entry's button at once and each button once, one whose own Delete is still to
// take effect too; the window then takes entries as before.
TEST(ClipboardRingWindow, ClearDeletesEachButtonOnceAndTheWindowGoesOn)
{
    QTemporaryDir root, release;
    EnvironmentSettings settings(false, root.path(), release.path(), {});
    QWidget mainWindow;
    ClipboardRingWindow window(&mainWindow, "$ide_clipboard_ring_clear");
    window.clearRing();
    for (const char *text : {"A", "B", "C"})
        window.addClipboardItem(QLatin1String(text));
    // Counts the destroyed signals by address. The pointers serve only as keys, since a button is
    // already being torn down when the signal arrives and must not be used.
    QMap<QObject *, int> deleted;
    QList<QPointer<ClipboardToolButton>> watched;
    for (ClipboardToolButton *b : entryButtons(window)) {
        QObject::connect(b, &QObject::destroyed, [&deleted](QObject *gone) { ++deleted[gone]; });
        watched << b;
    }
    ASSERT_EQ(watched.size(), 3);
    // The middle entry's Delete leaves its button for later.
    watched[1]->findChild<CorvelAction *>(QStringLiteral("Delete"))->activate();
    ASSERT_FALSE(watched[1].isNull());

    window.clearRing();
    EXPECT_TRUE(watched[0].isNull() && watched[2].isNull()) << "the entries go at once";
    // Delivers whatever deletion is still pending, so a second destruction of the middle button
    // would show up in the counts.
    runDeferredDeletions();
    EXPECT_EQ(deleted.size(), 3);
    for (int count : deleted)
        EXPECT_EQ(count, 1);
    EXPECT_TRUE(window.fragmentButtons().isEmpty());

    // New entries after a clear must work from scratch: E is current, and the button group counts
    // two buttons with nothing left over from the old ones.
    window.addClipboardItem(QStringLiteral("D"));
    window.addClipboardItem(QStringLiteral("E"));
    EXPECT_EQ(shown(window), QStringList({"*E", "D"}));
    EXPECT_EQ(window.fragmentButtons().size(), 2);
    EXPECT_EQ(window.buttonGroup()->count(), 2);
    window.clearRing();
    EXPECT_TRUE(entryButtons(window).isEmpty());
    EXPECT_EQ(window.buttonGroup()->count(), 0);
}

} // namespace
