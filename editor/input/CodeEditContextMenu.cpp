// The editor's context menus with its per-editor options, the include-file and function choices,
// the split views and closing.
#include "CodeEditHost.h"
#include <widget/EditorSettingValue.h>

#include <gui/helpers/MainWindowHelpers.h>
#include <view/CodeEditView.h>
#include <view/CodeEditViewSplitter.h>
#include <view/CodeEditViewSplitterHandle.h>
#include <widget/CodeEdit.h>

#include <base/core/FileNameClasses.h>
#include <commands/CodeEditMacroRecorder.h>
#include <documents/CodeEditDocument.h>
#include <find/CodeEditFindMethodDialog.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/menus/MenuSidePopup.h>
#include <gui/narrowing/ProjectSelector.h>
#include <gui/qtx/QTxSingleWidgetAction.h>

#include <settings/PropertyClass.h>

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QLabel>
#include <QSlider>

namespace {
// The actions whose menu texts show the word at the caret.
const char *const wordActions[] = {"DebugQuickWatch",         "DebugAddToWatch",    "DebugDeleteWatch",
                                   "ToolFindInFiles",         "SetExpressionBreakpoint", "EditFindReferences",
                                   "EditFindInDocument",      "EditFindInProject",  "EditFindInSolution"};

// Gives null while no registry function is installed and otherwise passes on what the registry
// returns, so callers test the result before they use it.
QAction *registered(const char *id)
{
    return CodeEdit::actionRegistry ? CodeEdit::actionRegistry(QString::fromLatin1(id)) : nullptr;
}

// The command object is the parent of its QAction, so it is reached through parent(). The cast
// gives null for an action whose parent is of another type, which callers treat like an id that is
// not registered.
CorvelAction *registeredCommand(const char *id)
{
    QAction *action = registered(id);
    return action ? qobject_cast<CorvelAction *>(action->parent()) : nullptr;
}

// An id without an action is skipped without a trace, so a menu simply lacks that entry. The order
// of the ids is the order in the menu.
void addRegistered(QMenu *menu, std::initializer_list<const char *> ids)
{
    for (const char *id : ids)
        if (QAction *action = registered(id))
            menu->addAction(action);
}

// These actions are shared through the registry and outlive a single menu. createContextMenu sets
// the word, and showContextMenu sets an empty one after the menu has closed, so that the word does
// not linger in their texts.
void setWordArgument(const QString &word)
{
    for (const char *id : wordActions)
        if (CorvelAction *action = registeredCommand(id))
            action->setMenuTextArgument(word);
}

CorvelPopupMenu *addSubMenu(QMenu *menu, const QString &title, const char *name)
{
    auto *sub = new CorvelPopupMenu(menu, name);
    sub->setTitle(title);
    menu->addMenu(sub);
    return sub;
}

// A list of checkable entries, one marked, each calling the slot with its id.
void addChoices(QMenu *menu, const QStringList &names, int marked, CodeEdit *edit, void (CodeEdit::*slot)(int))
{
    for (int i = 0; i < names.size(); ++i) {
        // The lambda runs long after this call has returned, so it copies the slot and the index;
        // capturing i by reference would leave it dangling. A marked value of -1, as indexOf gives
        // for an absent name, leaves every entry unchecked.
        QAction *item = menu->addAction(names.at(i), edit, [edit, slot, i] { (edit->*slot)(i); });
        item->setCheckable(true);
        item->setChecked(i == marked);
    }
}

// The entries of the formatting-style setting; none without the setting.
QStringList formattingStyles()
{
    const EnvironmentPropertyValue *style = editorSetting("Text Editor/Formatting Style");
    return style && style->propertyClass() ? style->propertyClass()->enumeration() : QStringList();
}

// The word at the caret as the menus show it: quoted, and cut after 20 characters.
QString menuWord(const CodeEdit &edit)
{
    bool fromWord = false;
    // simplified() turns line breaks and runs of blanks into single spaces, so a selection over
    // several lines still fits one menu entry. A text of 30 characters comes out as 20 plus three
    // dots between quotes. An empty text stays empty without quotes, because createContextMenu
    // tests isEmpty() to leave out the entries that need a word.
    QString word = edit.searchText(fromWord).simplified();
    if (word.size() > 20)
        word = word.left(20) + QStringLiteral("...");
    return word.isEmpty() ? word : QLatin1Char('"') + word + QLatin1Char('"');
}
} // namespace

void CodeEdit::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    // The flag works once: a right click that has already run an action suppresses the one menu
    // that follows it, and the next right click opens a menu again.
    if (rightClickActionRun) {
        rightClickActionRun = false;
        return;
    }
    // The event's position is relative to the whole editor, while the margin is measured from the
    // left edge of a view, so in a split editor the point must be mapped into the active view
    // first. Without an active view the text menu opens.
    if (activeView && activeView->mapFrom(this, event->pos()).x() < leftMargin())
        showMarginMenu(event);
    else
        showContextMenu(event);
}

// Builds the menu anew for the current word, debugger state and file, so entries need no updating
// between openings. The caller owns the result and deletes it.
QMenu *CodeEdit::createContextMenu()
{
    CodeEditHost &host = CodeEditHost::current();
    const QString word = menuWord(*this);
    setWordArgument(word);
    auto *menu = new CorvelPopupMenu(this, "CodeEditContextMenu");
    contextMenu = menu;
    const bool server = hasLanguageServer();
    const bool cParser = host.usesCParser(*this);
    if (server && cParser) {
        addRegistered(menu, {"EditGoToDefinition", "EditGoToDeclaration"});
        includeFilesMenu->setTitle(QStringLiteral("Go to &Included File"));
        gotoFunctionMenu->setTitle(QStringLiteral("Go to &Function"));
        // addMenu() does not take ownership, so these two member menus can be added again to each
        // new context menu. Their choosers come from fillChoiceMenu.
        menu->addMenu(includeFilesMenu);
        menu->addMenu(gotoFunctionMenu);
        menu->addSeparator();
        addRegistered(menu, {"EditQuickFix"});
        menu->addSeparator();
    }
    auto *side = new CorvelPopupMenu(menu, "CodeEditContextStrip");
    side->setOption(true);
    // The strip goes into the side popup while still empty; the loop over the clipboard commands
    // further down puts the buttons on it.
    auto *strip = new WidgetStrip(side, "CodeEditContextButtons");
    strip->setMargin(2);
    strip->setFrameStyle(QFrame::NoFrame);
    side->addAction(new QTx::SingleWidgetAction(strip, side));
    side->addSeparator();
    addRegistered(side, {"BookmarkClearAllInDocument"});
    new MenuSidePopup(menu, side);
    if (!word.isEmpty()) {
        const bool web = host.hasWebSearchActions();
        CorvelPopupMenu *extras = addSubMenu(menu, QStringLiteral("Find E&xtras"), "FindExtras");
        if (web)
            GUIBuilder::addMenuTitle(extras, QStringLiteral("In ") + host.applicationName() + QStringLiteral("..."));
        addRegistered(extras, {"EditFindInSolution", "EditFindInProject", "EditFindInDocument"});
        if (web) {
            GUIBuilder::addMenuTitle(extras, QStringLiteral("On the Web..."));
            host.addWebSearchActions(extras);
        }
        // The sub-menu goes after the language-server entries.
        menu->removeAction(extras->menuAction());
        menu->addSeparator();
        if (server) {
            // Finding references needs both the running server and the C parser; renaming needs
            // just the server.
            if (cParser)
                addRegistered(menu, {"EditFindReferences"});
            addRegistered(menu, {"EditRenameSymbol"});
        }
        menu->addMenu(extras);
    }
    menu->addSeparator();
    addRegistered(menu, {"BreakpointToggle"});
    if (host.hasCurrentDebugger())
        menu->addAction(QStringLiteral("Edit Breakpoint..."), this, &CodeEdit::editBreakpoint);
    const int state = debugState();
    // State 3 adds the entries that move or show the execution point. State 2, or an active
    // target, gives the word entries alone. In the remaining cases a word can still be put on the
    // watch list or get an expression breakpoint.
    if (state == 2 || state == 3 || host.targetActive()) {
        if (state == 3)
            addRegistered(menu, {"Debug.RunToCursor", "Debug.SetNextStatement", "Debug.ShowNextStatement"});
        if (!word.isEmpty()) {
            menu->addSeparator();
            addRegistered(menu, {"DebugQuickWatch", "DebugAddToWatch", "SetExpressionBreakpoint", "DebugLocateMemory"});
            menu->addAction(QStringLiteral("Go To Disassembly"), this, &CodeEdit::locateDisassembly);
        }
    } else if (!word.isEmpty()) {
        menu->addSeparator();
        addRegistered(menu, {"DebugAddToWatch", "SetExpressionBreakpoint"});
    }
    if (host.underSourceControl(*this)) {
        menu->addSeparator();
        addRegistered(menu, {"SourceControlCommit", "SourceControlUpdate", "SourceControlRevert"});
    }
    menu->addSeparator();
    addRegistered(menu, {"ToolCheckSyntax"});
    if (host.canAnalyse(*this))
        addRegistered(menu, {"AnalyzeSelection"});
    menu->addAction(QStringLiteral("Compare To Dis&k Copy"), this, &CodeEdit::compareToDisk);
    if (!host.projectNames().isEmpty()) {
        CorvelPopupMenu *add = addSubMenu(menu, QStringLiteral("&Add File to Project"), "AddFileToProject");
        auto *chooser = new ProjectSelector(add, "add-file-project-selector", {});
        chooser->setMinimumWidth(370);
        chooser->setMargin(1);
        // The sub-menu hands its keyboard focus to the selector, so that typing reaches the
        // selector and not the menu.
        add->setFocusProxy(chooser);
        connect(chooser, &ProjectSelector::projectSelected, this, &CodeEdit::addFileToProject);
        auto *item = new QTx::SingleWidgetAction(chooser, add);
        add->addAction(item);
        // The connection goes to the outermost menu, not to the sub-menu, so finishing with the
        // embedded widget takes down the whole context menu.
        connect(item, &QTx::SingleWidgetAction::widgetClosed, menu, &QMenu::close);
    }
    for (const char *id : {"EditCut", "EditCopy", "EditCopyLink", "EditPaste"}) {
        CorvelAction *action = registeredCommand(id);
        const bool link = qstrcmp(id, "EditCopyLink") == 0;
        // The link button appears if the caret is on an annotation of a link kind; the other three
        // need just their command to be registered.
        if (action && (!link || lines.findAnnotationOfKinds(CodeEditLineAnnotation::LinkKinds, caretPosition())))
            action->createButton(strip, false);
    }
    menu->addSeparator();
    if (QMenu *tools = host.toolsMenu(*this)) {
        tools->setTitle(QStringLiteral("&Tools"));
        menu->addMenu(tools);
    }
    addFoldingMenu(menu);

    CorvelPopupMenu *options = addSubMenu(menu, QStringLiteral("Option&s"), "Options");
    addRegistered(options, {"EditToggleVisibleWhitespace"});
    for (const char *key :
         {"Text Editor/Suggest Completion While Typing", "Text Editor/Completion Replaces Existing Word",
          "Text Editor/Preprocessor Definition Suggestions", "Text Editor/Template Suggestions",
          "Text Editor/Spell Checking", "Text Editor/Column Mode Tab", "Text Editor/Show Tooltip",
          "Text Editor/Highlight All Selected Text"})
        if (EnvironmentPropertyValue *value = editorSetting(key))
            GUIBuilder::addPropertyItem(options, value, QString());
    addRegistered(options, {"EditToggleSplitWindow"});
    options->addSeparator();
    CorvelPopupMenu *size = addSubMenu(options, QStringLiteral("&Text Size"), "TextSize");
    size->addAction(new QTx::SingleWidgetAction(createTextSizeStrip(size, "TextSizeStrip", {}), size));
    CorvelPopupMenu *tabs = addSubMenu(options, QStringLiteral("Ta&b Size"), "TabSize");
    auto *tabStrip = new WidgetStrip(tabs, "TabSizeStrip");
    auto *tabSlider = new QSlider(Qt::Horizontal, tabStrip);
    tabSlider->setRange(2, 16);
    tabSlider->setPageStep(1);
    // The value is set before the signal is connected, so that opening the menu does not change
    // the tab size. A slider clamps to its range: a tab size of 20 shows as 16 and is not written
    // back unless the user moves the slider.
    tabSlider->setValue(tabSize());
    connect(tabSlider, &QSlider::valueChanged, this, &CodeEdit::setTabSize);
    tabStrip->addWidget(tabSlider, 1);
    tabs->addAction(new QTx::SingleWidgetAction(tabStrip, tabs));
    const QStringList languages = languageNames();
    if (!languages.isEmpty()) {
        CorvelPopupMenu *syntax = addSubMenu(options, QStringLiteral("Syntax &Highlighting"), "SyntaxHighlighting");
        QAction *none =
            syntax->addAction(QStringLiteral("&None"), this, [this] { setSyntaxHighlight(NoHighlighting); });
        none->setCheckable(true);
        none->setChecked(!parser());
        // Stays -1 without a parser, and then "None" is the checked entry. Names are matched by
        // the parser they lead to, so if two names share one parser, the later name gets the mark.
        int marked = -1;
        for (int i = 0; i < languages.size() && parser(); ++i)
            if (parserForName(languages.at(i)) == parser())
                marked = i;
        addChoices(syntax, languages, marked, this, &CodeEdit::setSyntaxHighlight);
    }
    const QStringList encodings = textEncodingNames(false, false);
    addChoices(addSubMenu(options, QStringLiteral("Text Encoding"), "TextEncoding"), encodings,
               encodings.indexOf(textDocument().encodingName()), this, &CodeEdit::setTextCodecByIndex);
    const QStringList styles = formattingStyles();
    // A list with entries proves that the setting exists, because formattingStyles() is empty
    // without it. That is why the pointer is used here without a test.
    if (!styles.isEmpty())
        addChoices(addSubMenu(options, QStringLiteral("Code &Formatting"), "CodeFormatting"), styles,
                   styles.indexOf(editorSetting("Text Editor/Formatting Style")->effectiveValue()), this,
                   &CodeEdit::setFormatterStyle);
    CorvelPopupMenu *endings = addSubMenu(options, QStringLiteral("Line &Endings"), "LineEndings");
    // A document whose line endings are unknown shows the default as checked.
    const int ending = lineEndingMode() == CodeEditDocument::UnknownLineEndings ? defaultLineEndings : lineEndingMode();
    // The row number is compared with the ending mode, so the rows must keep the order of the
    // mode's values: 0 for CR+LF, 1 for LF and 2 for CR. QMenu shows the text after the tab in its
    // shortcut column.
    const std::pair<const char *, void (CodeEdit::*)()> endingItems[] = {
        {"&Windows\t(CR+LF)", &CodeEdit::setLineEndingCRLF},
        {"&Unix\t(LF)", &CodeEdit::setLineEndingLF},
        {"&OS-9\t(CR)", &CodeEdit::setLineEndingCR},
    };
    for (int i = 0; i < 3; ++i) {
        QAction *item = endings->addAction(QString::fromLatin1(endingItems[i].first), this, endingItems[i].second);
        item->setCheckable(true);
        item->setChecked(i == ending);
    }
    options->addSeparator();
    addRegistered(options, {"EditProperties"});
    return menu;
}

void CodeEdit::showContextMenu(QContextMenuEvent *event)
{
    QMenu *menu = createContextMenu();
    // findChildren() searches all levels, so menus nested in "Options" are reached as well. It
    // does not return the menu itself, which is therefore handled separately.
    for (QMenu *shown : menu->findChildren<QMenu *>())
        clearShortcuts(shown);
    clearShortcuts(menu);
    // exec() blocks until the menu has closed, so the lines after it are the clean-up: the menu is
    // deleted, the word leaves the shared actions and an open size popup is closed.
    menu->exec(event->globalPos());
    delete menu;
    setWordArgument(QString());
    if (sizePopup)
        sizePopup->close();
}

void CodeEdit::showMarginMenu(QContextMenuEvent *event)
{
    CorvelPopupMenu menu(this, "CodeEditMarginMenu");
    // Without a definition to fill it from, or with an empty result, no menu is shown at all; past
    // this point there is a first action.
    if (!GUIBuilder::populate(&menu, QStringLiteral("CodeEditMarginMenu")) || menu.isEmpty())
        return;
    clearShortcuts(&menu);
    QAction *first = menu.actions().value(0);
    // Placing the entry at the position does not make it the active one.
    menu.setActiveAction(first);
    menu.exec(event->globalPos(), first);
}

void CodeEdit::findMethod()
{
    showFindChoicePopup(true);
}

void CodeEdit::findInclude()
{
    showFindChoicePopup(false);
}

void CodeEdit::showFindChoicePopup(bool functions)
{
    // The popup opens only while no macro is being recorded or played, that is, in the recorder's
    // idle state.
    if (recordingState() != RecordingIdle)
        return;
    auto *choice = new CodeEditFindMethodDialog(functions, this, functions ? functionList() : includeList(), this,
                                                "find-choice", Qt::Popup | Qt::FramelessWindowHint);
    // No pointer to the popup is kept here, so it has to delete itself when it closes.
    choice->setAttribute(Qt::WA_DeleteOnClose);
    choice->setFixedWidth(350);
    // The popup is 350 wide, so a left edge at width - 380 leaves a gap of 30 at the editor's
    // right side: in an editor 800 wide it spans 420 to 770.
    choice->move(mapToGlobal(QPoint(width() - 380, 0)));
    // The selection becomes the search text before refreshMatches() below, so the first list shown
    // is already filtered by it.
    choice->lineEdit()->setText(selectedText());
    dismissEditorCompletionPopup();
    choice->show();
    choice->activateWindow();
    choice->setFocus(Qt::PopupFocusReason);
    choice->refreshMatches(true);
}

namespace {
// Fills a go-to sub-menu with its chooser and, when the command has a key, a tip naming it.
void fillChoiceMenu(CodeEdit &edit, QMenu *menu, bool functions, const QVector<QPair<int, QString>> &list,
                    const char *actionId)
{
    // The go-to menus are kept between openings, so the entries of the last time must go before a
    // chooser with the current list is added.
    menu->clear();
    auto *choice = new CodeEditFindMethodDialog(functions, &edit, list, menu, "find-choice", {});
    choice->setMargin(1);
    choice->setMinimumWidth(350);
    menu->setFocusProxy(choice);
    // When the chooser is destroyed, the context menu around it is closed too. Passing the
    // sub-menu as context object ends the connection with that menu, so the lambda is not called
    // after it is gone.
    QObject::connect(choice, &QObject::destroyed, menu, [&edit] {
        if (QMenu *open = edit.openContextMenu())
            open->close();
    });
    menu->addAction(new QTx::SingleWidgetAction(choice, menu));
    // An include written twice is listed once.
    choice->refreshMatches(functions);
    QAction *action = registered(actionId);
    if (!action || action->shortcut().isEmpty())
        return;
    addQuickAccessTip(menu, action->shortcut(), QKeySequence::NativeText);
}
} // namespace

void CodeEdit::includeFilesMenuAboutToShow()
{
    // The list is read when the menu is about to show and not when the context menu is built, so
    // it matches the text at that moment.
    fillChoiceMenu(*this, includeFilesMenu, false, includeList(), "EditFindInclude");
}

void CodeEdit::gotoFunctionMenuAboutToShow()
{
    fillChoiceMenu(*this, gotoFunctionMenu, true, functionList(), "EditFindMethod");
}

// The other views are hidden and not deleted, which is why toggleSplitWindow has to test
// visibility as well as existence.
void CodeEdit::joinWindow()
{
    for (CodeEditView *v : views)
        if (v && v != activeView)
            v->hide();
}

void CodeEdit::toggleSplitWindow()
{
    if (!splittable)
        return;
    // The first view is used without a test of its own: the second may exist only if the first
    // does.
    if (views[1] && views[0]->isVisible() && views[1]->isVisible())
        joinWindow();
    else
        splitWindow();
}

void CodeEdit::setSplitBoxState(QWidget *box, int state)
{
    // The box arrives as a plain QWidget, and one that is not a splitter handle is ignored. A
    // missing icon leaves the handle's pixmap as it was, with the index already changed.
    auto *handle = qobject_cast<CodeEditViewSplitterHandle *>(box);
    if (!handle)
        return;
    handle->setIndex(state);
    if (const QIcon *icon = iconPixmap(QStringLiteral("SplitWindow")))
        handle->setPixmap(icon->pixmap(16, 16));
}

void CodeEdit::setFormatterStyle(int index)
{
    // The range check also covers a missing setting: the list is then empty, no index passes, and
    // the null pointer is never reached.
    if (index >= 0 && index < formattingStyles().size())
        editorSetting("Text Editor/Formatting Style")->setValue(index);
}

// A close that comes from outside finds the flag unset and goes through close(true), which may
// refuse.
void CodeEdit::closeEvent(QCloseEvent *event)
{
    // A close that close(bool) began has asked its question already.
    if (!closing && !close(true)) {
        // Ignoring the event tells Qt to keep the widget open.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
