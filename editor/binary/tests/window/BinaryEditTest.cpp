// The binary editor's caret, edits, undo, find, bookmarks and painting, over data in memory.
#include <base/core/ProductInformation.h>
#include <editor/binary/BinaryEdit.h>
#include <editor/binary/FileBinaryEdit.h>
#include <gui/actions/Actions.h>
#include <gui/actions/GuiSettings.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/q3/Q3Action.h>
#include <base/qtx/QCheckedFile.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QLineEdit>
#include <QDomDocument>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <WindowScreenshot.h>

#include <gtest/gtest.h>
#include <memory>

namespace {
// Fixture for tests that run an editor over bytes in memory. A test calls open() for a fresh
// editor, drives it through its slots or through sent events, then compares the caret, the bytes
// and the number of finished signals.
struct Editor : ::testing::Test {
    // The caller's data outlive the editor over them.
    std::unique_ptr<FileBinaryEdit> data;
    // Declared after data, so it is destroyed first; the other order would leave the editor
    // holding a pointer to deleted data while it is taken down.
    std::unique_ptr<BinaryEdit> edit;
    // Owned by the fixture as a raw pointer: open() replaces it and the destructor deletes it,
    // which happens before the members go, while the editor it listens to still exists.
    QSignalSpy *finished = nullptr;

    // An unnamed, writable data set of the bytes; Extend File is on.
    BinaryEdit &open(const QByteArray &bytes)
    {
        // The old editor goes before its data are replaced on the next line, since it still points
        // to them. A reference returned by an earlier open() dangles from here on.
        edit.reset();
        data = std::make_unique<FileBinaryEdit>(Path());
        data->setData(bytes);
        edit.reset(new BinaryEdit(nullptr, {}, data.get()));
        // Ten rows of the editor's own line height, so that the number of visible rows depends
        // little on the font.
        edit->resize(820, 10 * edit->lineHeight() + 4);
        delete finished;
        finished = new QSignalSpy(edit.get(), &BinaryEdit::finished);
        return *edit;
    }
    ~Editor() override { delete finished; }
    // Reads through the editor and not through the data member, so the result is what the editor
    // currently shows. Zero bytes are kept, because they are appended one by one.
    QByteArray bytes() const
    {
        QByteArray result;
        for (uint32_t i = 0; i < edit->data()->size(); ++i)
            result.append(char(edit->data()->byteValue(i)));
        return result;
    }
    void type(const char *text) { QTest::keyClicks(edit.get(), text); }
};
} // namespace

TEST_F(Editor, CaretMovesByDigitAndStopsAtTheEnds)
{
    // With 16 bytes to a row, 100 bytes fill six rows and leave a last row of four, addresses 96
    // to 99. The row numbers below follow from this.
    BinaryEdit &e = open(QByteArray(100, 'a'));
    EXPECT_EQ(e.objectName(), "$ide_binary_edit");
    e.charLeft();
    EXPECT_EQ(finished->count(), 0) << "nothing left of the first digit";
    // From the high digit of byte 5 the first step goes to its low digit and the second to the
    // high digit of byte 6. The count of 2 also shows that findAddress itself sent no finished.
    e.findAddress(5);
    e.charRight();
    e.charRight();
    EXPECT_EQ(e.caret(), 6u);
    EXPECT_TRUE(e.isHighNibble());
    EXPECT_EQ(finished->count(), 2);
    // A word is four bytes, so a step left from 2 would land at -2; the caret stays where it is
    // instead of stopping at 0.
    e.findAddress(2);
    e.wordLeft();
    EXPECT_EQ(e.caret(), 2u) << "an address below 0 is refused";
    EXPECT_EQ(e.anchor(), e.caret());
    e.documentEnd();
    finished->clear();
    // Extend File is still on here, yet a step right from the end neither moves the caret nor
    // signals. The size check further down shows that no byte was added either.
    e.charRight();
    EXPECT_EQ(e.caret(), 99u);
    EXPECT_EQ(finished->count(), 0);

    // Extend File off: a far address stops at the last byte.
    e.toggleExtendFile();
    e.findAddress(0);
    e.findAddress(1000);
    EXPECT_EQ(e.caret(), 99u);
    const int visible = e.visibleLines();
    // A far jump puts the caret's row at the bottom of the view. With 6 visible rows 99 >= 96
    // holds and the top is 96 - 16 * 5 = 16; with 7 or more rows everything fits and the top stays
    // 0.
    EXPECT_EQ(e.top(), 99u >= 16u * visible ? 96u - 16u * (visible - 1) : 0u);
    EXPECT_EQ(e.anchor(), 99u);
    EXPECT_EQ(e.data()->size(), 100u);
    e.lineStart();
    EXPECT_EQ(e.caret(), 96u);
    e.lineUp();
    EXPECT_EQ(e.caret(), 80u);
    // The first step goes from 80 to 96. The second would reach 112, which is past the last byte,
    // so the caret stays.
    e.lineDown();
    e.lineDown();
    EXPECT_EQ(e.caret(), 96u) << "no row below the last byte's";

    e.toggleExtendFile();
    e.findAddress(1000);
    EXPECT_EQ(e.data()->size(), 100u) << "going somewhere never grows the data";
}

TEST_F(Editor, TypingWhereNoByteCanBeWrittenRecordsNothing)
{
    BinaryEdit &e = open(QByteArray());
    // Set after the editor was built, so the editor has to respect the state the data have at the
    // time of typing. With no byte to overwrite and none to be added, the digit has nowhere to go.
    data->setFixedSize(true);
    type("4");
    EXPECT_EQ(e.data()->size(), 0u);
    EXPECT_TRUE(e.undoRecords().empty());
}

TEST_F(Editor, ExtendFileGrowsWithUndoableRecords)
{
    BinaryEdit &e = open("0123456789");
    e.documentEnd();
    // A word step from 9 leads to 13, which needs 14 bytes, so four zero bytes are appended. Undo
    // has to take back both the growth and the caret's move.
    e.wordRight();
    // The length is given because the literal contains zeros; built from the bare pointer, the
    // array would end at the first of them.
    EXPECT_EQ(bytes(), QByteArray("0123456789\0\0\0\0", 14));
    EXPECT_EQ(e.caret(), 13u);
    e.undo();
    EXPECT_EQ(e.data()->size(), 10u);
    EXPECT_EQ(e.caret(), 9u);
    e.redo();
    EXPECT_EQ(e.data()->size(), 14u);
    EXPECT_EQ(e.caret(), 13u);

    // selectAll changes nothing, in either mode.
    open("0123456789").selectAll();
    // The open() above destroyed the editor that e refers to, so the rest of the test goes through
    // edit.
    EXPECT_EQ(edit->anchor(), 0u);
    EXPECT_EQ(edit->caret(), 9u);
    EXPECT_EQ(edit->data()->size(), 10u);
    edit->toggleExtendFile();
    edit->selectAll();
    EXPECT_EQ(edit->caret(), 9u);
    EXPECT_EQ(edit->data()->size(), 10u);
}

TEST_F(Editor, DeletingUndoAndRedo)
{
    BinaryEdit &e = open("ABC");
    e.documentEnd();
    // Deleting the last byte leaves no byte under the caret, so it steps back from 2 to 1. Undo
    // brings back the old caret along with the byte.
    e.del();
    EXPECT_EQ(bytes(), "AB");
    EXPECT_EQ(e.caret(), 1u);
    e.undo();
    EXPECT_EQ(bytes(), "ABC");
    EXPECT_EQ(e.caret(), 2u);
    e.redo();
    EXPECT_EQ(bytes(), "AB");
    EXPECT_EQ(e.caret(), 1u);
    e.toggleExtendFile();
    // With Extend File off the size is kept: B goes, and a zero byte fills the gap at the end, so
    // the caret can stay at 1.
    e.del();
    EXPECT_EQ(bytes(), QByteArray("A\0", 2));
    EXPECT_EQ(e.caret(), 1u);
    e.documentStart();
    e.deleteBack();
    // Two deletions have run by now, yet a single record is expected; deleteBack at address 0 has
    // nothing before it to remove and must not add another.
    EXPECT_TRUE(e.undoRecords().size() == 1u);

    open("Q").del();
    EXPECT_EQ(bytes(), QByteArray("\0", 1)) << "the only byte leaves one zero byte";

    // Typing over bytes, undoing twice, then a new edit drops the redo tail.
    open("\x11\x22\x33");
    // The digits overwrite one half of a byte each: 0x11 becomes 0xa1 and then 0xab, after which
    // the caret moves on to the next byte. The c that follows turns 0x22 into 0xc2.
    type("ab");
    EXPECT_EQ(bytes(), "\xab\x22\x33");
    EXPECT_EQ(edit->caret(), 1u);
    type("c");
    EXPECT_EQ(bytes(), "\xab\xc2\x33");
    edit->undo();
    edit->undo();
    // Each digit has its own record, so two undos take back c and b but leave a.
    EXPECT_EQ(bytes(), "\xa1\x22\x33");
    type("f");
    // Records count from 0: a is record 0 and f becomes record 1, in the place of the undone b.
    // The undone c is gone too, so redo has to leave the bytes as they are.
    EXPECT_EQ(edit->undoIndex(), 1);
    const QByteArray after = bytes();
    edit->redo();
    EXPECT_EQ(bytes(), after) << "redo has nothing left";

    // Insert mode and text mode.
    open("xyz");
    // A static shared by all editors, so it is set back right after the typing; otherwise the
    // tests that follow would insert where they expect to overwrite.
    BinaryEdit::binaryInsertMode = true;
    edit->toggleTextHex();
    type("AB");
    BinaryEdit::binaryInsertMode = false;
    EXPECT_EQ(bytes(), "ABxyz");
    // Each typed character is a step of its own, so one undo removes just the B.
    edit->undo();
    EXPECT_EQ(bytes(), "Axyz");
    // Switching to read-only also empties the undo history, which the index -1 shows, and typing
    // no longer reaches the data.
    edit->toggleReadOnly();
    EXPECT_EQ(edit->undoIndex(), -1);
    type("Q");
    EXPECT_EQ(bytes(), "Axyz");
}

TEST_F(Editor, FindBookmarksAndGoTo)
{
    BinaryEdit &e = open("A");
    e.findNextValue(0x41u);
    EXPECT_EQ(e.caret(), 0u) << "the caret's own byte is not tested";
    // The number was turned into its character, so a search by value and a search by text share
    // the same stored search.
    EXPECT_EQ(e.searchText(), "A");

    open("ACAB");
    // The A at 0 is followed by C, so the first match is at 2. findNext then repeats the stored
    // text from 3, finds nothing up to the end and comes round to 2 again.
    edit->findNextValue(QStringLiteral("AB"));
    EXPECT_EQ(edit->caret(), 2u);
    edit->findAddress(3);
    edit->findNext();
    EXPECT_EQ(edit->caret(), 2u) << "wraps to the start";
    open("xyz").findNextValue(QStringLiteral("AB"));
    // A search without a match leaves the caret alone.
    EXPECT_EQ(edit->caret(), 0u);
    // Were the euro sign turned into a zero byte, the search would match at 1. The literal is in
    // two parts because \x00A would be read as a single hexadecimal escape.
    open(QByteArray("\x05\x00" "A", 3)).findNextValue(QString(QChar(0x20ac)) + "A");
    EXPECT_EQ(edit->caret(), 0u) << "a character outside Latin-1 is no zero byte";
    // The number stands for a byte value and not for the digit 5. The search begins behind the
    // caret at 0, so the first match is at 1.
    open(QByteArray("\x00\x05\x00\x05", 4)).findNextValue(5u);
    EXPECT_EQ(edit->caret(), 1u);
    // 300 is more than a byte can hold, so the caret has to stay at 1.
    edit->findNextValue(300u);
    EXPECT_EQ(edit->caret(), 1u);

    // The prefixes work as in C: hexadecimal 10, octal 20 and decimal 16 are the same address. It
    // is zeroed in each round, so a result left from the round before cannot pass for a new one.
    for (const char *text : {"0x10", "020", "16"}) {
        uint32_t address = 0;
        EXPECT_TRUE(BinaryEdit::parseAddress(text, address));
        EXPECT_EQ(address, 16u) << text;
    }
    uint32_t address = 0;
    EXPECT_FALSE(BinaryEdit::parseAddress("zz", address));

    open(QByteArray(32, 'b'));
    edit->findAddress(5);
    edit->bookmarkToggle();
    edit->findAddress(9);
    // Three toggles at 9 set, clear and set the mark again. Next from 9 finds nothing behind it
    // and goes round to 5; previous from 5 finds nothing before it and goes round to 9.
    edit->bookmarkToggle();
    edit->bookmarkToggle();
    edit->bookmarkToggle();
    EXPECT_EQ(edit->bookmarks(), std::vector<uint32_t>({5, 9}));
    edit->bookmarkNext();
    EXPECT_EQ(edit->caret(), 5u) << "wraps to the first";
    edit->findAddress(4);
    edit->bookmarkNext();
    EXPECT_EQ(edit->caret(), 5u);
    edit->bookmarkPrev();
    EXPECT_EQ(edit->caret(), 9u) << "wraps to the last";
    edit->bookmarkClearAll();
    EXPECT_TRUE(edit->bookmarks().empty());
}

TEST_F(Editor, StatusTextActionsSessionAndSave)
{
    BinaryEdit &e = open(QByteArray(40, 'x'));
    ASSERT_TRUE(data->writeByte(0, 'y')) << "a change to save";
    // The number of address digits is a setting outside the editor, so the test puts the old value
    // back once it has seen both widths. Address 31 is 1F, padded with zeros to 8 and then to 4
    // digits.
    const int saved = addressDigits();
    e.findAddress(31);
    setAddressDigits(8);
    EXPECT_EQ(e.statusText(), "At 0000001F");
    setAddressDigits(4);
    EXPECT_EQ(e.statusText(), "At 001F");
    setAddressDigits(saved);
    EXPECT_TRUE(e.isActionEnabled(42));
    EXPECT_FALSE(e.isActionEnabled(44));
    EXPECT_TRUE(e.property("canUndo").toBool());
    EXPECT_EQ(e.keyMap().size(), 33);
    // The map goes from a key combined with its modifiers to a slot signature as Qt's SLOT() macro
    // writes it, with a leading 1.
    EXPECT_EQ(e.keyMap().value(Qt::Key_Backspace), "1deleteBack()");
    EXPECT_EQ(e.keyMap().value(Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown), "1sectorDownExtend()");
    QDomDocument document;
    QDomElement element = document.createElement("Editor");
    e.saveSession(document, element, QString());
    EXPECT_EQ(element.attribute("useBinaryEdit"), "1");

    // No path: the warning, and nothing changes.
    bool warned = false;
    // Queued before save(), because the message box runs its own event loop and save() does not
    // return until the box is answered. The timer fires inside that loop.
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            warned = box->objectName() == "Save Warning" && box->text() == "Can not save file!\nTry Save As.";
            box->accept();
        }
    });
    EXPECT_FALSE(e.save());
    EXPECT_TRUE(warned);
    EXPECT_TRUE(e.isModified());

    // Only a file that is there is saved over.
    QTemporaryDir dir;
    e.setPath(Path(dir.filePath("out.bin")));
    QTimer::singleShot(0, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->accept();
    });
    EXPECT_FALSE(e.save());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out.bin")));
    // The temporary QFile closes at the end of the statement and leaves an empty file, which is
    // all that save() needs to find at the path.
    ASSERT_TRUE(QFile(dir.filePath("out.bin")).open(QIODevice::WriteOnly));
    EXPECT_EQ(e.windowTitle(), "out.bin");
    // One of the 40 bytes goes, so the saved file must have 39. The deletion also gives the editor
    // a record, so the -1 below shows that saving ends the undo history.
    e.del();
    EXPECT_TRUE(e.save());
    EXPECT_FALSE(e.isModified());
    EXPECT_EQ(e.undoIndex(), -1);
    EXPECT_EQ(QFileInfo(dir.filePath("out.bin")).size(), 39);
    EXPECT_EQ(e.modificationTime, QFileInfo(dir.filePath("out.bin")).lastModified())
        << "a saved file is not taken for one changed by someone else";

    // Save As adopts the new path; a reload reads the file's bytes into new data.
    QSignalSpy renamed(&e, &BinaryEdit::renamed);
    // A second deletion makes the copy 38 bytes long while out.bin keeps its 39. The two sizes
    // later tell which file was loaded.
    e.del();
    ASSERT_TRUE(e.saveAs(Path(dir.filePath("copy.bin"))));
    EXPECT_EQ(renamed.count(), 1);
    EXPECT_EQ(e.path(), Path(dir.filePath("copy.bin")));
    EXPECT_EQ(QFileInfo(dir.filePath("copy.bin")).size(), 38);
    // Moves the caret away from the start, so that finding it at 0 after the load proves that
    // loading resets it.
    e.findAddress(20);
    ASSERT_TRUE(e.load(Path(dir.filePath("out.bin"))));
    EXPECT_EQ(e.data()->size(), 39u);
    EXPECT_EQ(e.caret(), 0u);
    EXPECT_EQ(e.windowTitle(), "out.bin");
    QFile empty(dir.filePath("empty.bin"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    finished->clear();
    // The two ways to fail differ: an empty file keeps data and path but still sends finished,
    // whereas a file that cannot be opened sends nothing, so the count stays at 1.
    EXPECT_FALSE(e.load(Path(dir.filePath("empty.bin"))));
    EXPECT_EQ(e.data()->size(), 39u) << "an empty file keeps the old data";
    EXPECT_EQ(e.path(), Path(dir.filePath("out.bin"))) << "and the old bytes keep their own file";
    EXPECT_EQ(e.windowTitle(), "out.bin");
    EXPECT_EQ(finished->count(), 1);
    EXPECT_FALSE(e.load(Path(dir.filePath("missing.bin"))));
    EXPECT_EQ(finished->count(), 1) << "a file that cannot be opened changes nothing";
}

namespace {
// Answers the next modal box with the button of the text, remembering its title; it looks again
// until the box is up.
void answerNextBox(const QString &button, QString *title)
{
    // Made on the heap because this function returns before the box is opened. The title is
    // written later still, so the caller's string has to live until the box has been answered.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, button, title] {
        QWidget *box = QApplication::activeModalWidget();
        // Both casts give null for another widget or for none, in which case the timer goes on
        // polling.
        auto *ours = qobject_cast<CorvelMessageBox *>(box);
        if (!ours && !qobject_cast<QMessageBox *>(box))
            return;
        // Our box carries its question in the heading, the platform's in the window title.
        *title = ours ? ours->headerLabel()->text() : box->windowTitle();
        // Deletion is deferred since the timer is still sending its signal. It stops before the
        // click, so that a second box opened by the click is not answered as well.
        poll->deleteLater();
        poll->stop();
        // The text is compared in full, including the ampersand of the mnemonic, so callers ask
        // for "&No" and not for "No".
        for (QAbstractButton *candidate : box->findChildren<QAbstractButton *>())
            if (candidate->text() == button)
                candidate->click();
    });
    poll->start(10);
}
} // namespace

// A file another program wrote since it was read is saved over only when the user says so.
TEST_F(Editor, SaveOverAFileChangedOnDiskAsksFirst)
{
    QTemporaryDir dir;
    {
        QFile file(dir.filePath("out.bin"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(40, 'x'));
    }
    BinaryEdit &e = open(QByteArray(1, 'z'));
    ASSERT_TRUE(e.load(Path(dir.filePath("out.bin"))));
    const QByteArray outside(7, 'o');
    // The file is changed from outside anew in each round. Cancel must leave those seven bytes in
    // place, and Overwrite must replace them with the editor's.
    for (const char *choice : {"Cancel", "&Overwrite"}) {
        QFile changed(dir.filePath("out.bin"));
        ASSERT_TRUE(changed.open(QIODevice::WriteOnly | QIODevice::Truncate));
        changed.write(outside);
        // A time of its own: a write in the clock tick of the read would look unchanged.
        changed.flush();
        // The flush has to come first: data written out later, on closing, would give the file a
        // new time and undo this one.
        ASSERT_TRUE(changed.setFileTime(e.modificationTime.addSecs(5), QFileDevice::FileModificationTime));
        changed.close();
        // Gives the editor something to save. It holds 39 bytes in the first round and 38 in the
        // second, so its data cannot be mistaken for the seven bytes from outside.
        e.del();
        QString asked;
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                asked = box->text();
                for (QAbstractButton *button : box->buttons())
                    if (button->text() == QLatin1String(choice))
                        button->click();
            }
        });
        const bool overwrite = QLatin1String(choice) != QLatin1String("Cancel");
        EXPECT_EQ(e.save(), overwrite) << choice;
        EXPECT_EQ(asked, "File modified externally") << choice;
        QFile after(dir.filePath("out.bin"));
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        // One comparison serves both rounds: the file equals the outside bytes exactly when the
        // user did not overwrite it.
        EXPECT_EQ(after.readAll() == outside, !overwrite) << choice;
    }
}

TEST_F(Editor, CloseAsksAboutChanges)
{
    QTemporaryDir dir;
    BinaryEdit &e = open("abc");
    QFile file(dir.filePath("f.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("abc") == 3);
    file.close();
    // This names the file without reading it; the bytes stay those given to open(). Clearing the
    // modified state then gives the first close nothing to ask about.
    e.setPath(Path(dir.filePath("f.bin")));
    e.clearModified();
    e.show();
    EXPECT_TRUE(e.close(false)) << "an unmodified editor closes at once";
    e.show();
    e.del();
    QString title;
    answerNextBox("Cancel", &title);
    EXPECT_FALSE(e.close(false));
    EXPECT_EQ(title, "File f.bin is modified");
    EXPECT_TRUE(e.isVisible());
    // No hides the editor and leaves the three bytes on disk, but does not take back the deletion.
    // The editor therefore asks again after the next show(), and Yes writes the two bytes it has
    // left.
    answerNextBox("&No", &title);
    EXPECT_TRUE(e.close(false));
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(QFileInfo(dir.filePath("f.bin")).size(), 3) << "not saved";
    e.show();
    answerNextBox("&Yes", &title);
    EXPECT_TRUE(e.close(false));
    EXPECT_EQ(QFileInfo(dir.filePath("f.bin")).size(), 2);

    // The window's own close asks too; cancelling keeps it.
    e.show();
    e.del();
    answerNextBox("Cancel", &title);
    // A new event counts as accepted, so finding it not accepted means that the editor refused it.
    // Sending it directly goes past close(bool) and tests the window's own path.
    QCloseEvent event;
    QApplication::sendEvent(&e, &event);
    EXPECT_FALSE(event.isAccepted());
}

TEST_F(Editor, KeysFocusAndBlink)
{
    BinaryEdit &e = open(QByteArray(64, 'k'));
    // One step right from the high digit of byte 0 stays in the same byte. Shift+Down then extends
    // by one row, to 16, with the anchor left at 0.
    QTest::keyClick(&e, Qt::Key_Right);
    EXPECT_FALSE(e.isHighNibble());
    EXPECT_TRUE(e.isCaretShown()) << "a mapped key shows the caret";
    QTest::keyClick(&e, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(e.anchor(), 0u);
    EXPECT_EQ(e.caret(), 16u);
    QTest::keyClick(&e, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(e.caret(), 63u);
    // Keys that type nothing go on to the parent.
    const auto accepted = [&](const QString &text) {
        // The press has key code 0, so its text alone decides. In hexadecimal mode g is no digit,
        // 0x3b1 lies outside Latin-1 and character 0 is nothing to type, while a is a digit and is
        // taken.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(&e, &press);
        return press.isAccepted();
    };
    EXPECT_FALSE(accepted("g"));
    EXPECT_FALSE(accepted(QString(QChar(0x3b1))));
    EXPECT_FALSE(accepted(QString(QChar(0))));
    EXPECT_TRUE(accepted("a"));

    QSignalSpy focused(&e, &BinaryEdit::editorFocused);
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    QApplication::sendEvent(&e, &in);
    QApplication::sendEvent(&e, &in);
    EXPECT_EQ(focused.count(), 1) << "only the first focus-in after a focus-out";
    // Gaining the focus starts with the caret hidden, and the next blink shows it. Losing the
    // focus hides it at once, and later blinks leave it hidden.
    EXPECT_FALSE(e.isCaretShown());
    e.blinkSlot();
    EXPECT_TRUE(e.isCaretShown());
    QApplication::sendEvent(&e, &out);
    EXPECT_FALSE(e.isCaretShown());
    e.blinkSlot();
    EXPECT_FALSE(e.isCaretShown()) << "no blinking without the focus";
    QApplication::sendEvent(&e, &in);
    EXPECT_EQ(focused.count(), 2);
}

TEST_F(Editor, PaintingAndMouse)
{
    // Forty bytes: two full rows and a third one of eight, starting at address 32.
    BinaryEdit &e = open(QByteArray::fromHex("00112233445566778899aabbccddeeff"
                                             "404142434445464748494a4b4c4d4e4f"
                                             "5051525354555657"));
    const double k = e.characterWidth();
    // The editor's column layout worked out again: a is the end of the addresses, h the first
    // digit and t the first character. A byte takes two digits and a blank, so 16 bytes take 48
    // widths. A change to the layout must be repeated here and in the dragging test.
    const int a = int(addressDigits() * k + 15), h = a + 20, t = int(48 * k + h + 15);
    e.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    // A click on the blank after a byte's digits puts the caret on its low digit.
    QTest::mouseClick(&e, Qt::LeftButton, {}, QPoint(int(h + (3 * 2 + 2.5) * k), e.lineHeight() / 2));
    // Byte 2 has its digits in cells 6 and 7 and its blank in cell 8; the click at 8.5 widths hits
    // the middle of that blank.
    EXPECT_EQ(e.caret(), 2u);
    EXPECT_FALSE(e.isHighNibble());
    EXPECT_FALSE(e.isTextMode());
    finished->clear();
    QTest::mouseClick(&e, Qt::LeftButton, {}, QPoint(h - 5, 5));
    EXPECT_EQ(finished->count(), 0) << "left of the digits is no hit";
    QTest::mouseClick(&e, Qt::LeftButton, {}, QPoint(int(t - 2), 5));
    EXPECT_EQ(finished->count(), 0) << "between the columns is no hit";
    // Shift+click extends from the anchor; a click in the characters switches to text mode.
    QTest::mouseClick(&e, Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(int(t + 3.5 * k), e.lineHeight() + e.lineHeight() / 2));
    EXPECT_EQ(e.anchor(), 2u);
    // The click is at 3.5 widths in the second row of characters, where a byte takes one width: 16
    // + 3 = 0x13.
    EXPECT_EQ(e.caret(), 0x13u);
    EXPECT_TRUE(e.isTextMode());

    e.findAddress(0x10);
    e.bookmarkToggle();
    e.extendSelection(0x10, 0x15);
    e.repaint();
    const QImage shot = e.grab().toImage();
    saveWindowScreenshot(&e);
    const int row1 = e.lineHeight() + e.lineHeight() / 2;
    // The address column, the bookmark's cyan cell, the selection band over byte 0x12 and none
    // past the caret's byte.
    const auto near = [](const QColor &a, const QColor &b) {
        // Allows a difference of up to 2 in each channel, so that slight rounding of a painted
        // colour does not fail the test.
        return qAbs(a.red() - b.red()) < 3 && qAbs(a.green() - b.green()) < 3 && qAbs(a.blue() - b.blue()) < 3;
    };
    const QColor midlight = e.palette().color(QPalette::Midlight);
    EXPECT_TRUE(near(shot.pixelColor(2, 2), midlight));
    // The colours are sampled in the blanks behind the digits, where no glyph covers them: 2.2
    // widths is behind byte 0x10, and 3 * 2 + 2.6 = 8.6 widths behind byte 0x12.
    EXPECT_TRUE(near(shot.pixelColor(int(h + 2.2 * k), row1), QColor(0, 240, 240)) ||
                shot.pixelColor(int(h + 2.2 * k), row1) == QColor(Qt::cyan));
    EXPECT_TRUE(near(shot.pixelColor(int(h + 3 * 2 * k + 2.6 * k), row1), midlight));
    // Byte 0x17 begins at 3 * 7 = 21 widths. The selection ends at 0x15, so the plain background
    // must show there.
    EXPECT_EQ(shot.pixelColor(int(h + 3 * 7 * k), row1), QColor(Qt::white));

    // The wheel moves the view by three rows, as far as the scroll bar goes.
    QWheelEvent down(QPointF(50, 20), e.mapToGlobal(QPoint(50, 20)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&e, &down);
    // Three rows down would be address 48, but the last row starts at 32 and the view stops there.
    // The caret stays at 0x15, since scrolling does not move it.
    EXPECT_EQ(e.top(), 32u);
    EXPECT_EQ(e.caret(), 0x15u);
}

TEST_F(Editor, DraggingPastTheTopEdgeSelectsIntoTheRowsAbove)
{
    BinaryEdit &e = open(QByteArray(0x60, 'x'));
    const double k = e.characterWidth();
    const int h = int(addressDigits() * k + 15) + 20;
    // Three rows of the six that 0x60 bytes fill, so the view can start at row 2 with rows above
    // it to drag into.
    e.resize(e.width(), 3 * e.lineHeight());
    e.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    // The move is sent by hand with the left button held, and y may be negative to lie above the
    // widget. Half a width into the column's first digit keeps the point clear of the cell's
    // border.
    const auto drag = [&](int column, int y) {
        QMouseEvent move(QEvent::MouseMove, QPointF(h + (3 * column + 0.5) * k, y), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&e, &move);
    };
    e.setTopLine(2);
    ASSERT_EQ(e.top(), 0x20u);
    // 9.5 widths is 3 * 3 + 0.5, the first digit of column 3, so the press lands on 0x20 + 3.
    QTest::mousePress(&e, Qt::LeftButton, {}, QPoint(int(h + 9.5 * k), e.lineHeight() / 2));
    ASSERT_EQ(e.caret(), 0x23u);
    // Just above the edge is still the first row; each line height further up is one row before
    // the top (which may follow the caret up).
    const struct {
        int column, y, rowsUp;
    } drags[] = {{5, -e.lineHeight() / 2, 0}, {4, -e.lineHeight() - 1, 1}, {1, -e.lineHeight() - 1, 1}};
    for (const auto &d : drags) {
        // The top is read before the move, since the drag may scroll. The first drag expects 0x20
        // + 5 = 0x25 and the second 0x20 + 4 - 16 = 0x14. Signed 64-bit arithmetic lets an address
        // below 0 show as negative instead of wrapping round.
        const int64_t expected = int64_t(e.top()) + d.column - 16 * d.rowsUp;
        ASSERT_GE(expected, 0);
        drag(d.column, d.y);
        EXPECT_EQ(int64_t(e.caret()), expected) << d.y;
    }
    EXPECT_EQ(e.anchor(), 0x23u);
    // Nothing lies before the first byte.
    e.setTopLine(0);
    const uint32_t caret = e.caret();
    // With the view at address 0 the target would be 0 + 1 - 16, which is no address, so the caret
    // must not move.
    drag(1, -e.lineHeight() - 1);
    EXPECT_EQ(e.caret(), caret);
    QTest::mouseRelease(&e, Qt::LeftButton, {}, QPoint(int(h + 9.5 * k), e.lineHeight() / 2));
}

namespace {
// Agrees to every replacement and folder question.
struct AgreeingPrompt : QTx::CheckedFilePrompt {
    bool confirmReplace(const QString &) override { return true; }
    bool confirmCreateDirectory(const QString &) override { return true; }
    void reportDirectoryNotCreated(const QString &) override {}
};
} // namespace

TEST_F(Editor, SaveAsSignalsAndWarnsWhenTheWriteFails)
{
    AgreeingPrompt agreeing;
    // The prompt is shared by all checked files and only pointed to. It agrees to every question,
    // so no confirmation box comes up to block the test.
    QTx::QCheckedFile::setPrompt(&agreeing);
    QTemporaryDir dir;
    BinaryEdit &e = open("abc");
    // The signals carry an Edit pointer, so the sender is compared as an Edit; a question mark in
    // the list would mean that some other object was passed.
    Edit &asEdit = e;
    QStringList order;
    QObject::connect(&e, &BinaryEdit::saved, [&](Edit *editor) { order << (editor == &asEdit ? "saved" : "?"); });
    QObject::connect(&e, &BinaryEdit::renamed, [&](Edit *editor) { order << (editor == &asEdit ? "renamed" : "?"); });
    QObject::connect(&e, &BinaryEdit::finished, [&] { order << "finished"; });
    const QString target = dir.filePath("out.bin");
    ASSERT_TRUE(e.saveAs(Path(target)));
    // Listeners hear of the save first, then of the new name, and finished comes last.
    EXPECT_EQ(order, QStringList({"saved", "renamed", "finished"}));
    EXPECT_EQ(e.modificationTime, QFileInfo(target).lastModified());
    EXPECT_EQ(e.filePath(), Path(target));
    EXPECT_EQ(e.data()->size(), 3u);
    EXPECT_EQ(e.fileSize(), -1) << "the text editor's queries";
    EXPECT_EQ(e.lineCount(), -1);

    // A folder in the file's place: the write fails, the warning shows, the editor keeps its file.
    e.del();
    // A folder cannot be opened for writing as a file, so the write fails although the prompt has
    // agreed to replace it.
    QDir(dir.path()).mkdir("folder");
    QString text;
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            text = box->objectName() + ": " + box->text();
            box->accept();
        }
    });
    // Emptied so that the check below sees signals of the failed attempt alone. That attempt must
    // send none and must leave both the path and the modified state as they were.
    order.clear();
    EXPECT_FALSE(e.saveAs(Path(dir.filePath("folder"))));
    EXPECT_EQ(text, "Save Warning: Can not save file!");
    EXPECT_TRUE(order.isEmpty());
    EXPECT_EQ(e.filePath(), Path(target));
    EXPECT_TRUE(e.isModified());
    // The prompt is a local object, so the shared pointer is cleared before it goes out of scope.
    QTx::QCheckedFile::setPrompt(nullptr);
}

// Save As with the file dialog: choosing a file that is there asks once whether to replace it,
// with the suite's question, not a second time from the dialog.
TEST_F(Editor, SaveAsOverAnExistingFileAsksOnce)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("old.bin");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("xxxxxx") == 6);
    }
    BinaryEdit &e = open("abc");
    e.show();
    QStringList asked;
    QTimer poll;
    // Handles whichever modal window is up at each tick and writes down every question. A needless
    // second question is thus answered and shows up in the list, where otherwise it would block
    // the test.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            // The name typed as a user does; accepted outside this timer's slot, so that a box the
            // dialog opens is answered too.
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // Later ticks find the name already typed and do not queue another accept.
            if (name && name->text() != target) {
                name->setText(target);
                // The accept of QFileDialog is protected, that of QDialog is public; the call
                // through the base class still reaches the override. With the dialog as context
                // the call is dropped if the dialog is gone.
                QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog *>(dialog)->accept(); });
            }
        } else if (auto *ours = qobject_cast<CorvelMessageBox *>(modal)) {
            asked << ours->headerLabel()->text();
            for (QAbstractButton *button : ours->findChildren<QAbstractButton *>())
                if (button->text() == "&Yes")
                    button->click();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            asked << box->text();
            box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)->click() : box->accept();
        }
    });
    poll.start(10);
    EXPECT_TRUE(e.saveAs());
    poll.stop();
    // Joined into one string, so that a failure prints the whole list of questions.
    EXPECT_EQ(asked.join(" | ").toStdString(), "File 'old.bin' exists");
    // The six old bytes have been replaced by the editor's three.
    EXPECT_EQ(QFileInfo(target).size(), 3);
    EXPECT_EQ(e.filePath(), Path(target));
}

TEST_F(Editor, ReadOnlyStatesOfTheEditInterface)
{
    BinaryEdit &e = open("abc");
    e.setReadOnly(Edit::FileNotWritable, true);
    EXPECT_FALSE(e.isReadOnly()) << "the interface's states leave the data alone";
    QTemporaryDir dir;
    const QString name = dir.filePath("writable.bin");
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc");
    // Closing writes the buffered bytes out, so that the load below finds them.
    file.close();
    ASSERT_TRUE(e.load(Path(name)));
    // The user makes the data read-only while the file on disk stays writable; the refresh that
    // follows looks at the file and must not lift the user's choice.
    e.toggleReadOnly();
    e.refreshReadOnlyState();
    EXPECT_TRUE(e.isReadOnly()) << "a writable file's check keeps the user's toggle";
    EXPECT_EQ(e.caretPositionText(), e.statusText());
    e.setTitle("bytes");
    EXPECT_EQ(e.windowTitle(), "bytes");
}

TEST(BinaryEditMenu, ContextMenuOffersTheSharedReadOnlyCommandAndKeepsTheKeys)
{
    // Declared before the window, so it is destroyed after it. The editor is a child of that
    // window and is deleted with it, while its data still exist.
    FileBinaryEdit data{Path()};
    QWidget mainWindow;
    Actions registry(&mainWindow);
    auto *shared = qobject_cast<Q3Action *>(registry.actionByName("EditToggleReadOnly"));
    ASSERT_TRUE(shared);
    // Gives the shared command a key the test knows, so that it can check that the menu hides the
    // key and that the key is back afterwards.
    shared->setAccel(QKeySequence("Ctrl+Shift+R"));
    data.setData(QByteArray(32, 0));
    auto *e = new BinaryEdit(&mainWindow, {}, &data);
    mainWindow.resize(600, 200);
    mainWindow.show();

    QStringList names;
    QList<QKeySequence> keysShown;
    auto *poll = new QTimer;
    // The popup blocks the sendEvent below until it is closed, so a timer reads its entries from
    // inside that call and then closes it. Names and keys are copied because they are compared
    // after the menu has gone.
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        auto *menu = qobject_cast<CorvelPopupMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll->stop();
        poll->deleteLater();
        for (QAction *entry : menu->actions()) {
            // A menu entry is the child of the action object it belongs to, and the name is on
            // that parent. Separators are noted as a dash.
            names << (entry->isSeparator() ? "-" : entry->parent()->objectName());
            keysShown << entry->shortcut();
        }
        menu->close();
    });
    poll->start(10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), e->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(e, &event);

    EXPECT_EQ(names, QStringList({"edit-go-to-address", "-", "EditToggleReadOnly",
                                  "edit-toggle-extend-file", "-", "edit-toggle-text-hex"}));
    for (const QKeySequence &key : keysShown)
        EXPECT_TRUE(key.isEmpty()) << "the menu shows no keys";
    // Its entries are the editor's and the shell's actions: their keys work again after the menu.
    EXPECT_EQ(shared->menuAction()->shortcut(), QKeySequence("Ctrl+Shift+R"));
    for (const auto &[name, key, icon] : {std::tuple{"edit-toggle-extend-file", "Ctrl+E", "BinaryEditExtendFile"},
                                          std::tuple{"edit-toggle-text-hex", "Ctrl+T", "BinaryEditTextHex"},
                                          std::tuple{"edit-go-to-address", "Ctrl+G", "EditGoTo"}}) {
        auto *action = e->findChild<Q3Action *>(name);
        ASSERT_TRUE(action) << name;
        EXPECT_EQ(action->accel(), QKeySequence(key)) << name;
        ASSERT_TRUE(iconPixmap(icon)) << icon;
        // Equal cache keys mean that the action shows the catalogue's own picture and not just a
        // similar one.
        EXPECT_EQ(action->iconSet().cacheKey(), iconPixmap(icon)->cacheKey()) << name;
    }
    // The key, the action and the editor's own slot toggle the mode once each, and the action shows it.
    auto *textHex = e->findChild<Q3Action *>("edit-toggle-text-hex");
    // The closed popup hands the activation back later; keys reach shortcuts of the active window only.
    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    e->setFocus();
    QTest::keyClick(e, Qt::Key_T, Qt::ControlModifier);
    // The mode starts as hexadecimal. Were the key handled twice, by the shortcut and by the
    // editor, the second toggle would bring it back and this check would fail.
    EXPECT_TRUE(e->isTextMode());
    EXPECT_TRUE(textHex->isOn());
    textHex->menuAction()->trigger();
    EXPECT_FALSE(e->isTextMode());
    e->toggleTextHex();
    EXPECT_TRUE(e->isTextMode());
    EXPECT_TRUE(textHex->isOn());
}

TEST(BinaryEditData, DataGivenToTheEditorStayTheCallers)
{
    // Reports its own destruction through a flag outside the object, which can still be read after
    // the object has gone.
    struct Watched : FileBinaryEdit {
        bool *gone;
        explicit Watched(bool *gone) : FileBinaryEdit(Path()), gone(gone) {}
        ~Watched() override { *gone = true; }
    };
    bool gone = false;
    auto *data = new Watched(&gone);
    data->setData("ab");
    delete new BinaryEdit(nullptr, {}, data);
    EXPECT_FALSE(gone);
    // Reading a byte after the editor has gone shows that the data are still usable. They belong
    // to the test, which deletes them itself.
    EXPECT_EQ(data->byteValue(1), 'b');
    delete data;
}

TEST(BinaryEditMenu, FontIsTheListViewFontOfFixedPitch)
{
    // A copy, because the setting behind the pointer is changed below; the old font is put back at
    // the end for the tests that follow.
    const QFont saved = *listViewFont();
    // Which family is fixed pitch depends on the fonts installed ("Monospace" may name a dual-width one).
    const QString family = defaultMonospaceFont().family();
    setListViewFont(QFont(family, 13));
    BinaryEdit fixed(nullptr, {}, Path());
    EXPECT_EQ(fixed.font().family(), family);
    EXPECT_EQ(fixed.font().pointSize(), 13);
    // The columns are laid out in blank widths, so a proportional font keeps only its size.
    setListViewFont(QFont("DejaVu Sans", 11, QFont::Bold));
    BinaryEdit proportional(nullptr, {}, Path());
    // QFontInfo describes the font really in use, not the one asked for, so this holds whatever
    // family stood in for the proportional one.
    EXPECT_TRUE(QFontInfo(proportional.font()).fixedPitch());
    EXPECT_EQ(proportional.font().pointSize(), 11);
    EXPECT_EQ(proportional.font().weight(), QFont::Bold);
    setListViewFont(saved);
}
