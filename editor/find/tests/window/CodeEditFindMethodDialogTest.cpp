// The function and include choosers of an editor: the floating pop-up and the sub-menus, what Tab
// shows in the editor while the chooser stays open, and where choosing an entry goes.
#include <find/CodeEditFindMethodDialog.h>
#include <widget/tests/window/CodeEditWidgetSupport.h>

#include <commands/CodeEditMacroRecorder.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/lists/CorvelListBox.h>
#include <input/CodeEditHost.h>

#include <WindowScreenshot.h>

#include <QMenu>
#include <QTest>

namespace {
using P = CodeEditBufferPosition;

// An editor whose function and include lists are set by the test, so the choosers' rows do not
// depend on parsing. It notes calls to goToDefinition and then passes them on, which shows whether
// a choice went through the editor or straight to the host.
class ListsEdit : public CodeEdit
{
public:
    ListsEdit() : CodeEdit(nullptr, Qt::WindowFlags(), 0, true) {}
    QVector<QPair<int, QString>> functions, includes;
    QVector<CodeEditBufferPosition> definitionSlotCalls;
    void goToDefinition(const CodeEditBufferPosition &position) override
    {
        definitionSlotCalls.append(position);
        CodeEdit::goToDefinition(position);
    }

protected:
    QVector<QPair<int, QString>> functionList() const override { return functions; }
    QVector<QPair<int, QString>> includeList() const override { return includes; }
};

// Records where choices lead. Definitions are noted and go no further, so no file has to exist;
// bookmarks are passed on to the real host code, so the caret's final position can be checked too.
class RecordingHost : public CodeEditHost
{
public:
    void goToDefinition(CodeEdit &, const CodeEditBufferPosition &at) override { definitions.append(at); }
    void goToBookmarkWithSnapback(CodeEdit &edit, int line, const QString &text) override
    {
        bookmarks.append({line, text});
        CodeEditHost::goToBookmarkWithSnapback(edit, line, text);
    }
    QVector<P> definitions;
    QVector<QPair<int, QString>> bookmarks;
};

// The rows' texts in list order, which lets a test compare content and sorting at once.
QStringList rows(const ChoiceNarrowingWidget *choice)
{
    QStringList texts;
    for (int i = 0; i < int(choice->listBox()->count()); ++i)
        texts << matchText(choice->listBox(), i);
    return texts;
}

class CodeEditFindMethodDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before the editor is created, so the editor never runs without the recording
        // host.
        CodeEditHost::install(&host);
        edit = std::make_unique<ListsEdit>();
        edit->resize(640, 400);
        edit->show();
        edit->setLines({"#include <stdio.h>", "#include \"a.h\"", "", "int foo(int x)", "{", "}", "",
                        "void bar()", "{", "}", "static int Baz(void)", "{", "}", "#include <stdio.h>"});
        edit->functions = {{3, "foo"}, {7, "bar"}, {10, "Baz"}};
        edit->includes = {{0, "<stdio.h>"}, {1, "\"a.h\""}, {13, "<stdio.h>"}};
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The editor goes first, while the host it may call is still installed.
        edit.reset();
        CodeEditHost::install(nullptr);
    }
    CodeEditFindMethodDialog *chooser(QObject *under) const
    {
        // Null when no chooser is open, which the macro test relies on.
        return under->findChild<CodeEditFindMethodDialog *>();
    }
    static void press(ChoiceNarrowingWidget *choice, Qt::Key key)
    {
        // Keys go to the line edit, as it has the focus while a user types.
        QTest::keyClick(choice->lineEdit(), key);
        QApplication::processEvents();
    }

    RecordingHost host;
    std::unique_ptr<ListsEdit> edit;
};

TEST_F(CodeEditFindMethodDialogTest, FunctionPopupNarrowsByTheSelectionShowsOnTabAndGoesToTheChoice)
{
    // Columns 5 to 7 of "void bar()" hold "ba", which becomes the opening filter and leaves out
    // "foo".
    edit->selectRange({7, 5}, {7, 7}, true);
    edit->findMethod();
    CodeEditFindMethodDialog *choice = chooser(edit.get());
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->lineEdit()->text(), "ba");
    EXPECT_EQ(choice->lineEdit()->hintText(), "Search Methods");
    EXPECT_EQ(rows(choice), QStringList({"bar", "Baz"})) << "sorted ignoring case";
    EXPECT_EQ(currentMatchText(choice->listBox()), "bar");

    press(choice, Qt::Key_Tab);
    EXPECT_EQ(choice->lineEdit()->badgeText(), "2 of 2");
    EXPECT_EQ(edit->selectedText(), "Baz") << "shown while the chooser stays open";
    // In "static int Baz(void)" the name covers columns 11 to 13, so a caret at 14 stands just
    // after the selected name.
    EXPECT_EQ(edit->caretPosition(), P(10, 14));
    EXPECT_TRUE(choice->isVisible());
    saveWindowScreenshot(choice);

    // The plain pointer cannot show a deletion; the guarded one turns null.
    QPointer<CodeEditFindMethodDialog> open = choice;
    press(choice, Qt::Key_Return);
    // A widget released with deleteLater lives until its DeferredDelete event is delivered, so
    // that event is sent by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull()) << "choosing closes the pop-up";
    ASSERT_EQ(host.bookmarks.size(), 1);
    EXPECT_EQ(host.bookmarks[0], qMakePair(11, QString("Baz")));
    // The preview left the caret after the name at 14; the choice puts it at the name's start.
    EXPECT_EQ(edit->caretPosition(), P(10, 11));
    EXPECT_TRUE(host.definitions.isEmpty());
}

TEST_F(CodeEditFindMethodDialogTest, IncludeChoiceAsksForTheDefinitionOnItsOwnLine)
{
    edit->findInclude();
    CodeEditFindMethodDialog *choice = chooser(edit.get());
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->lineEdit()->hintText(), "Search Includes");
    EXPECT_EQ(rows(choice), QStringList({"\"a.h\"", "<stdio.h>", "<stdio.h>"}));
    // The second of two equal rows stands for the later directive.
    choice->matchActivated(2);
    EXPECT_EQ(host.definitions, QVector<P>({P(13, 0)}));
    EXPECT_EQ(edit->definitionSlotCalls, QVector<P>({P(13, 0)})) << "through the editor's own slot";
    EXPECT_TRUE(host.bookmarks.isEmpty());
}

TEST_F(CodeEditFindMethodDialogTest, SubMenusListEveryFunctionAndEachIncludeOnce)
{
    edit->createContextMenu();
    // The menu handlers are called directly, so no menu has to be opened on screen.
    edit->gotoFunctionMenuAboutToShow();
    edit->includeFilesMenuAboutToShow();
    QList<CodeEditFindMethodDialog *> choices = edit->findChildren<CodeEditFindMethodDialog *>();
    ASSERT_EQ(choices.size(), 2);
    QStringList listed;
    for (const CodeEditFindMethodDialog *c : choices)
        listed << rows(c).join(QLatin1Char(','));
    // The order in which the two choosers are found does not matter here, so the joined lists are
    // sorted. The quote sorts before "b", which puts the includes first.
    listed.sort();
    // The pop-up shows "<stdio.h>" twice for the same list; the sub-menu shows it once.
    EXPECT_EQ(listed, QStringList({"\"a.h\",<stdio.h>", "bar,Baz,foo"}));
}

TEST_F(CodeEditFindMethodDialogTest, NoPopupWhileAMacroIsRecorded)
{
    startRecording();
    edit->findMethod();
    EXPECT_EQ(chooser(edit.get()), nullptr);
    // Recording is not tied to this editor, so it has to end here or later tests would start with
    // it on. EXPECT does not leave the test on failure, so this line is still reached.
    cancelRecording();
}

} // namespace
