// The editor's context menu: its entries by the editor's state, the word at the caret in the
// action texts, the per-editor options, and the split views.
#include "InputTestSupport.h"

#include <input/CodeEditHost.h>
#include <view/CodeEditView.h>
#include <view/CodeEditViewSplitterHandle.h>

#include <documents/CodeEditDocument.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/actions/CorvelAction.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/groups/ShellHost.h>
#include <gui/labels/TextIconLabel.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/narrowing/ProjectSelector.h>

#include <WindowScreenshot.h>

#include <QAbstractButton>
#include <QImage>
#include <QPainter>

#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QWidgetAction>

#include <map>
#include <memory>

namespace {

// Plain fields stand in for the debugger and the language server. Both queries are virtual, so a
// test can change the answer between two calls of menu() and compare what each menu offers.
class DebuggingEdit : public CodeEdit
{
public:
    DebuggingEdit() : CodeEdit(nullptr, {}, 0, true) {}
    int state = 0;
    bool server = false;

protected:
    int debugState() const override { return state; }
    bool hasLanguageServer() const override { return server; }
};

// Overrides only the debugger question, so the other answers stay the defaults of CodeEditHost. It
// serves the test that needs a debugger but none of the web, tools or source control entries.
class ProjectHost : public CodeEditHost
{
public:
    bool hasCurrentDebugger() const override { return true; }
};

// A window that offers everything the menu can show.
class FullHost : public CodeEditHost
{
public:
    FullHost() { tools.addAction("make"); }
    bool usesCParser(const CodeEdit &) const override { return cParser; }
    bool hasWebSearchActions() const override { return true; }
    void addWebSearchActions(QMenu *menu) const override { menu->addAction(web); }
    bool underSourceControl(const CodeEdit &) const override { return true; }
    bool canAnalyse(const CodeEdit &) const override { return true; }
    // The menu gets a pointer to a member, so the host has to outlive the context menus built from
    // it. The test that uses it declares the host before the menus, which are therefore destroyed
    // first.
    QMenu *toolsMenu(CodeEdit &) override { return &tools; }

    QMenu tools;
    // Owned by tools, which must be declared before it because the initialiser takes its address.
    // QMenu::addAction(QAction *) takes no ownership, so the same action can go into one context
    // menu after another.
    QAction *web = new QAction("Search the web", &tools);
    bool cParser = true;
};

// The second name has a part in parentheses, which the chooser shows in another form. It is also
// the active project, so the preselected row is 1 and not the 0 that an unset index could give by
// chance.
class SolutionShell : public ShellHost
{
public:
    QStringList projectNames() override { return {"app", "blinky(samples,board)"}; }
    QString activeProjectName() override { return QStringLiteral("blinky(samples,board)"); }
};

// Every entry of the menu and its sub-menus, a sub-menu's entries after its title and " > ".
QStringList entries(const QMenu *menu, const QString &prefix = QString())
{
    // Depth first, in menu order: a sub-menu gives its own title and then its entries, as in
    // "&Tools" followed by "&Tools > make". Rows without text are left out, so title widgets do
    // not turn up in the expected lists.
    QStringList list;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        list << prefix + action->text();
        if (action->menu())
            list << entries(action->menu(), prefix + action->text() + " > ");
    }
    return list;
}

// Finds an action by its path in the form entries() writes, or gives nullptr. Each level strips
// one title and the three characters of " > ": "Option&s > Text Encoding" goes into the sub-menu
// "Option&s" and looks there for "Text Encoding". The texts are compared raw, with their
// ampersands and tabs. The first sub-menu whose title fits decides; there is no second try in a
// later one.
QAction *entry(const QMenu *menu, const QString &path)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == path)
            return action;
        if (action->menu() && path.startsWith(action->text() + " > "))
            return entry(action->menu(), path.mid(action->text().size() + 3));
    }
    return nullptr;
}

// Holds the shared commands and one editor. The commands are declared before the editor and so
// outlive it. Their texts belong to the commands and not to a menu, so building a menu changes
// what menuText() returns for the commands that name a word.
class CodeEditContextMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These texts end in a "%1" that building a menu fills in. With a word at the caret it
        // becomes a space and the quoted word, without one it becomes nothing, so the marker
        // follows the id directly. The commands in the second loop have fixed texts.
        for (const char *id : {"DebugQuickWatch", "DebugAddToWatch", "DebugDeleteWatch", "ToolFindInFiles",
                               "SetExpressionBreakpoint", "EditFindReferences", "EditFindInDocument",
                               "EditFindInProject", "EditFindInSolution"})
            add(id, QString::fromLatin1(id) + "%1");
        for (const char *id : {"BreakpointToggle", "ToolCheckSyntax", "Debug.RunToCursor", "Debug.SetNextStatement",
                               "Debug.ShowNextStatement", "DebugLocateMemory", "EditProperties", "EditCut", "EditCopy",
                               "EditPaste", "EditCopyLink", "EditGoToDefinition"})
            add(id, QString::fromLatin1(id));
        // An id that was not added answers nullptr, so a test decides which commands exist by what
        // it adds. The registry is static and the lambda holds this fixture, so TearDown() has to
        // clear it before the fixture goes.
        CodeEdit::actionRegistry = [this](const QString &id) -> QAction * {
            const auto found = actions.find(id);
            return found == actions.end() ? nullptr : found->second->menuAction();
        };
        edit.resize(640, 400);
        edit.show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        CodeEdit::actionRegistry = nullptr;
        CodeEditHost::install(nullptr);
    }
    // Adding an id a second time replaces the command and destroys the old one, so any menu that
    // still shows the old one has to be gone by then.
    void add(const char *id, const QString &menuText)
    {
        actions[QString::fromLatin1(id)] =
            std::make_unique<CorvelAction>(menuText, menuText, QKeySequence(), nullptr, id);
    }
    // Only for ids that were added: operator[] would create an empty pointer for an unknown one,
    // and the call would go through it.
    QString menuText(const char *id) { return actions[QString::fromLatin1(id)]->menuText(); }
    // The caller owns the menu. In entries(menu().get()) it lives to the end of that full
    // expression; a test that goes on to use its actions or widgets has to keep the pointer.
    std::unique_ptr<QMenu> menu() { return std::unique_ptr<QMenu>(edit.createContextMenu()); }

    std::map<QString, std::unique_ptr<CorvelAction>> actions;
    DebuggingEdit edit;
};

TEST_F(CodeEditContextMenuTest, TheWordAtTheCaretNamesTheWatchAndFindEntries)
{
    // The name fills columns 4 to 28 with 25 letters, a to y. The menu texts keep the first 20, a
    // to t, and add three dots. The caret at column 6 is inside the name.
    edit.setLines({"int abcdefghijklmnopqrstuvwxy = 1;   "});
    edit.setCaretPosition({0, 6});
    const auto shown = menu();
    EXPECT_EQ(menuText("DebugAddToWatch"), "DebugAddToWatch \"abcdefghijklmnopqrst...\"");
    EXPECT_EQ(menuText("EditFindInSolution"), "EditFindInSolution \"abcdefghijklmnopqrst...\"");
    const QStringList list = entries(shown.get());
    EXPECT_TRUE(list.contains("Find E&xtras > " + menuText("EditFindInProject")));
    EXPECT_TRUE(list.contains(menuText("DebugAddToWatch"))) << "watch items outside debugging too";
    EXPECT_FALSE(list.contains(menuText("DebugQuickWatch"))) << "quick watch only while debugging";
    EXPECT_EQ(edit.openContextMenu(), shown.get());

    // On white space there is no word: no extras, no watch items, plain texts.
    edit.setCaretPosition({0, 36});
    // Column 36 is the last of the three blanks behind the semicolon at column 33. The first menu
    // is still alive here, but the command texts are shared, so building this menu takes the word
    // out of them.
    const auto blank = menu();
    EXPECT_EQ(menuText("DebugAddToWatch"), "DebugAddToWatch");
    const QStringList plain = entries(blank.get());
    EXPECT_FALSE(plain.join('|').contains("Find E&xtras"));
    EXPECT_FALSE(plain.contains("DebugAddToWatch"));
    EXPECT_TRUE(plain.contains("BreakpointToggle"));
    EXPECT_TRUE(plain.contains("Compare To Dis&k Copy"));
}

TEST_F(CodeEditContextMenuTest, EntriesFollowTheDebuggerAndTheSolution)
{
    edit.setLines({"value = 2;"});
    edit.setCaretPosition({0, 2});
    QStringList list = entries(menu().get());
    EXPECT_FALSE(list.contains("EditGoToDefinition")) << "no language server";
    EXPECT_FALSE(list.contains("Debug.RunToCursor"));
    EXPECT_FALSE(list.contains("Edit Breakpoint..."));
    EXPECT_FALSE(list.join('|').contains("&Add File to Project"));

    ProjectHost host;
    CodeEditHost::install(&host);
    SolutionShell shell;
    ShellHost::install(&shell);
    edit.state = 3;
    // Kept in a variable, because the project chooser looked up below is a child of this menu and
    // would be destroyed with it. State 3 is the stopped debugger; the menu for state 2 further
    // down has to be built anew, since the entries are settled on creation.
    const auto stopped = menu();
    list = entries(stopped.get());
    for (const char *expected : {"Debug.RunToCursor", "Debug.SetNextStatement", "DebugLocateMemory",
                                 "Go To Disassembly", "Edit Breakpoint...", "&Add File to Project"})
        EXPECT_TRUE(list.contains(expected)) << expected;
    EXPECT_TRUE(list.contains(menuText("DebugQuickWatch")));
    stopped->adjustSize();
    saveWindowScreenshot(stopped.get(), "stopped");
    // The project chooser starts on the active project and hands on the name the solution knows.
    auto *chooser = stopped->findChild<ProjectSelector *>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->lineEdit()->hintText(), "Search Projects");
    // The chooser shows "blinky(samples,board)" as "blinky in samples > board". The signal must
    // carry the first form again, so the two have to differ for the check below to mean anything.
    EXPECT_EQ(matchText(chooser->listBox(), 1), "blinky in samples > board");
    EXPECT_EQ(chooser->listBox()->currentItem(), 1);
    QSignalSpy added(&edit, &CodeEdit::addFileToProject);
    chooser->matchActivated(1);
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).toString(), "blinky(samples,board)");
    // The shell is local to this test and TearDown() clears only the editor's host, so it has to
    // be taken out here before it goes out of scope.
    ShellHost::install(nullptr);

    edit.state = 2;
    list = entries(menu().get());
    EXPECT_FALSE(list.contains("Debug.RunToCursor")) << "running, not stopped";
    EXPECT_TRUE(list.contains("Go To Disassembly"));
}

TEST_F(CodeEditContextMenuTest, TheServerTheParserAndTheWindowAddTheirEntriesInOrder)
{
    // SetUp() does not add these ids, so the registry would answer nullptr for them. They have to
    // be there before menu() is called.
    for (const char *id : {"EditGoToDeclaration", "EditQuickFix", "EditRenameSymbol", "SourceControlCommit",
                           "SourceControlUpdate", "SourceControlRevert", "AnalyzeSelection"})
        add(id, QString::fromLatin1(id));
    FullHost host;
    CodeEditHost::install(&host);
    edit.setLines({"value = 2;"});
    edit.setCaretPosition({0, 2});
    edit.server = true;
    const auto shown = menu();
    const QStringList list = entries(shown.get());
    // Put together after menu() has run, so menuText() already holds the word at the caret: the
    // references entry reads EditFindReferences "value" on both sides of the comparison.
    const QStringList expected = {"EditGoToDefinition", "EditGoToDeclaration", "Go to &Included File",
                                  "Go to &Function", "EditQuickFix", menuText("EditFindReferences"),
                                  "EditRenameSymbol", "Find E&xtras", "Find E&xtras > " + menuText("EditFindInSolution"),
                                  "Find E&xtras > " + menuText("EditFindInProject"),
                                  "Find E&xtras > " + menuText("EditFindInDocument"), "Find E&xtras > Search the web",
                                  "BreakpointToggle", menuText("DebugAddToWatch"), menuText("SetExpressionBreakpoint"),
                                  "SourceControlCommit", "SourceControlUpdate", "SourceControlRevert",
                                  "ToolCheckSyntax", "AnalyzeSelection", "Compare To Dis&k Copy", "&Tools",
                                  "&Tools > make"};
    // Only the beginning is compared. Whatever follows the tools menu is left open here, so
    // entries further down can change without touching this list.
    EXPECT_EQ(list.mid(0, expected.size()), expected);
    // The web search follows a title naming the IDE.
    const QList<QAction *> extras = entry(shown.get(), "Find E&xtras")->menu()->actions();
    // The six rows are a title, the three find commands, a second title and the web search. The
    // second title is therefore at index 4. Both titles are without text for entries(), which is
    // why the list above does not show them.
    ASSERT_GE(extras.size(), 6);
    EXPECT_TRUE(qobject_cast<QWidgetAction *>(extras.first())) << "the title row";
    EXPECT_TRUE(qobject_cast<QWidgetAction *>(extras.at(4))) << "\"On the Web...\"";

    // Without the C parser the server offers renaming only.
    host.cParser = false;
    const QStringList plain = entries(menu().get());
    EXPECT_TRUE(plain.contains("EditRenameSymbol"));
    EXPECT_FALSE(plain.contains("EditGoToDefinition"));
    EXPECT_FALSE(plain.contains(menuText("EditFindReferences")));
}

namespace {
// Key names as a translated desktop shows them, so the native form of a shortcut differs from the
// portable one; installed while it lives.
class GermanKeyNames : public QTranslator
{
public:
    // The constructor installs and the destructor removes, so the key names are restored even when
    // a failed ASSERT leaves the test early.
    GermanKeyNames() { QCoreApplication::installTranslator(this); }
    ~GermanKeyNames() override { QCoreApplication::removeTranslator(this); }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return qstrcmp(context, "QShortcut") == 0 && qstrcmp(source, "Ctrl") == 0 ? QStringLiteral("Strg")
                                                                                  : QString();
    }
};
} // namespace

TEST_F(CodeEditContextMenuTest, TheIncludeChoiceTellsItsShortcutWithTheTipIcon)
{
    actions["EditFindInclude"] = std::make_unique<CorvelAction>("Find Include", "Find Include",
                                                                QKeySequence("Ctrl+Shift+I"), nullptr, "EditFindInclude");
    const GermanKeyNames german;
    const QString native = actions["EditFindInclude"]->menuAction()->shortcut().toString(QKeySequence::NativeText);
    // Guards the test itself: if the native text were the same as the portable one, the check of
    // the tip could not tell which of the two it shows.
    ASSERT_EQ(native, "Strg+Shift+I");
    FullHost host;
    CodeEditHost::install(&host);
    edit.setLines({"#include <stdio.h>"});
    edit.server = true;
    const auto shown = menu();
    QAction *includes = entry(shown.get(), "Go to &Included File");
    ASSERT_TRUE(includes && includes->menu());
    // popup() returns at once, where exec() would wait for the menu to close. The test can
    // therefore look into the open sub-menu and has to close it itself.
    includes->menu()->popup(QPoint(10, 10));
    auto *tip = includes->menu()->findChild<TextIconLabel *>("QuickAccessTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text(0), " You can access this quickly using " + native);
    EXPECT_FALSE(tip->icon(0).isNull());
    includes->menu()->close();
}

TEST_F(CodeEditContextMenuTest, OptionsShowTheEditorsSettings)
{
    edit.setLines({"x"});
    edit.setTabSize(4);
    edit.textDocument().setLineEndings(3);
    // The document's mode 3 has no mark of its own, so the default chooses the marked entry. Value
    // 1 is the Unix entry, and triggering the CR entry below sets 2.
    edit.defaultLineEndings = 1;
    const auto shown = menu();
    const QAction *unix = entry(shown.get(), "Option&s > Line &Endings > &Unix\t(LF)");
    ASSERT_TRUE(unix);
    EXPECT_TRUE(unix->isChecked()) << "the default mode is marked for mode 3";
    EXPECT_FALSE(entry(shown.get(), "Option&s > Line &Endings > &Windows\t(CR+LF)")->isChecked());
    entry(shown.get(), "Option&s > Line &Endings > &OS-9\t(CR)")->trigger();
    EXPECT_EQ(edit.lineEndingMode(), 2);
    EXPECT_TRUE(entry(shown.get(), "Option&s > &Text Size"));
    EXPECT_TRUE(entry(shown.get(), "Option&s > Text Encoding"));
    EXPECT_TRUE(entry(shown.get(), "Option&s > EditProperties"));
    // The strip's buttons: no Copy Link without a link at the caret.
    const QStringList buttons = [&] {
        // The buttons are widgets inside the menu and not actions with a text, so entries() does
        // not list them. findChildren() goes down through all levels and reaches them wherever the
        // strip puts them.
        QStringList names;
        for (QAbstractButton *b : shown->findChildren<QAbstractButton *>())
            names << b->text();
        return names;
    }();
    EXPECT_TRUE(buttons.join('|').contains("EditCut"));
    EXPECT_FALSE(buttons.join('|').contains("EditCopyLink"));
}

TEST_F(CodeEditContextMenuTest, TheMenuRunsAndPutsThePlainTextsBack)
{
    edit.setLines({"name"});
    edit.setCaretPosition({0, 1});
    // Has to be set before the event is sent: the editor runs the menu inside its event handler,
    // and sendEvent() does not come back until the menu is closed. The timer fires in the menu's
    // own event loop.
    QTimer::singleShot(50, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    // The first point is in the editor's coordinates and lies 20 pixels right of the margin, so
    // over the text. The second is the same kind of point on the screen, as QContextMenuEvent
    // wants both.
    QContextMenuEvent event(QContextMenuEvent::Mouse, edit.view(0)->mapTo(&edit, QPoint(edit.leftMargin() + 20, 5)),
                            edit.mapToGlobal(QPoint(100, 5)));
    QApplication::sendEvent(&edit, &event);
    for (const char *id : {"DebugAddToWatch", "SetExpressionBreakpoint", "EditFindReferences"})
        EXPECT_EQ(menuText(id), id) << "no word left behind in the window's menus";
    EXPECT_EQ(edit.openContextMenu(), nullptr) << "the menu is gone";
}

TEST_F(CodeEditContextMenuTest, TheButtonStripShowsBesideTheOpenMenuAndAClickOnItRunsItsCommand)
{
    add("BookmarkClearAllInDocument", "BookmarkClearAllInDocument");
    edit.setLines({"name"});
    edit.setCaretPosition({0, 1});
    // Made before the menu opens, because the click happens while sendEvent() is still running.
    QSignalSpy copies(actions["EditCopy"].get(), &Q3Action::activated);
    // Filled by the timer and compared after the menu has closed. The capture by reference holds
    // because sendEvent() returns only after that.
    QStringList sideEntries;
    QTimer::singleShot(50, [&] {
        // The active popup is the main menu and the strip is its child, found by its object name.
        // If either is missing the callback returns, sideEntries stays empty and the expectations
        // at the end fail.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QMenu *side = menu ? menu->findChild<QMenu *>("CodeEditContextStrip") : nullptr;
        if (!side)
            return;
        EXPECT_TRUE(side->isVisible());
        // Either side of the menu will do; only an overlap fails.
        EXPECT_TRUE(side->geometry().right() < menu->geometry().left() ||
                    side->geometry().left() > menu->geometry().right())
            << "beside the menu, not over it";
        EXPECT_EQ(side->geometry().top(), menu->geometry().top());
        sideEntries = entries(side);
        // The picture has to come before the click, which closes both menus.
        saveWindowScreenshot(side);
        // "EditCopyLink" would match this search too, but the strip leaves that button out when
        // there is no link at the caret. The click is sent to the strip's window at the button's
        // mapped centre and not to the button, so it takes the way of a real mouse press through
        // the open popups.
        for (QAbstractButton *button : side->findChildren<QAbstractButton *>())
            if (button->text().contains("EditCopy"))
                QTest::mouseClick(side->windowHandle(), Qt::LeftButton, {},
                                  button->mapTo(side, button->rect().center()));
    });
    // Whatever happens above, the menu does not stay open.
    QTimer::singleShot(3000, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, edit.view(0)->mapTo(&edit, QPoint(edit.leftMargin() + 20, 5)),
                            edit.mapToGlobal(QPoint(300, 5)));
    QApplication::sendEvent(&edit, &event);
    EXPECT_EQ(sideEntries, QStringList({"BookmarkClearAllInDocument"}));
    EXPECT_EQ(copies.count(), 1) << "the strip's Copy button, clicked while the menu holds the grab";
    EXPECT_EQ(edit.openContextMenu(), nullptr) << "the click closed the menu";
}

TEST_F(CodeEditContextMenuTest, ToggleSplitShowsTheHiddenSecondView)
{
    const CodeEditViewSplitterHandle *box = edit.view(0)->cornerHandle();
    EXPECT_EQ(box->index(), 1);
    EXPECT_EQ(box->pixmap(Qt::ReturnByValue).size(), QSize(16, 16)) << "the split box shows its icon";
    edit.toggleSplitWindow();
    QApplication::processEvents();
    ASSERT_TRUE(edit.view(1));
    // Kept to compare with view(1) after the third toggle. The same pointer shows that the second
    // toggle hid the view and did not delete it.
    CodeEditView *second = edit.view(1);
    EXPECT_EQ(edit.visibleViewCount(), 2);
    edit.toggleSplitWindow();
    EXPECT_FALSE(second->isVisible()) << "the view that is not current goes";
    edit.toggleSplitWindow();
    EXPECT_EQ(edit.view(1), second) << "no third view";
    EXPECT_TRUE(second->isVisible());
}

TEST_F(CodeEditContextMenuTest, PrintFontsComeInEightStylesAndTheTallestSetsTheLineHeight)
{
    // The painter is declared after the page and so ends before the image it paints on is
    // destroyed. The context only borrows both pointers.
    QImage page(200, 200, QImage::Format_RGB32);
    QPainter painter(&page);
    PrintContext context;
    context.painter = &painter;
    context.device = &page;
    edit.prepare(context);
    // The index is a set of bits: 1 is bold, 2 italic and 4 underlined. Style 5 is therefore bold
    // and underlined, with weight 75 and no italics.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const QFont &font = edit.printStyleFont(i);
        EXPECT_EQ(font.weight(), i & 1 ? 75 : 50);
        EXPECT_EQ(font.italic(), bool(i & 2));
        EXPECT_EQ(font.underline(), bool(i & 4));
        // Measured for the page and not for the screen, since font metrics depend on the
        // resolution of the device. Holding for all eight styles, the line height is at least that
        // of the tallest.
        EXPECT_GE(edit.printLineHeight(), QFontMetrics(font, &page).lineSpacing());
        EXPECT_GE(edit.printFontAscent(), QFontMetrics(font, &page).ascent());
    }
    EXPECT_EQ(painter.font().family(), edit.printFont.family());
}

// Answers the question about saving without a dialog and counts how often it is asked. In the test
// below -1 refuses the close and 1 allows it.
struct AnsweringEdit : CodeEdit {
    AnsweringEdit() : CodeEdit(nullptr, {}, 0, false) {}
    int maybeSave() override
    {
        ++asked;
        return answer;
    }
    int answer = -1;
    int asked = 0;
};

TEST_F(CodeEditContextMenuTest, ClosingTheWindowAsksOnceAndARefusalKeepsIt)
{
    // On the heap and behind a QPointer, because an allowed close makes the editor delete itself.
    // The pointer turns null then, which the last line checks.
    QPointer<AnsweringEdit> closing = new AnsweringEdit;
    closing->show();
    // Qualified because CodeEdit has a close() of its own that hides the one of QWidget. The test
    // wants the road that the window's close button takes.
    EXPECT_FALSE(closing->QWidget::close());
    EXPECT_TRUE(closing->isVisible());
    EXPECT_EQ(closing->asked, 1);
    closing->answer = 1;
    EXPECT_TRUE(closing->QWidget::close());
    EXPECT_EQ(closing->asked, 2) << "asked once more, not again from the close it makes";
    // deleteLater() only posts an event, and no event loop runs in this test. Deferred deletes
    // have to be asked for by their type here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull()) << "a window close deletes the editor";
}

} // namespace
