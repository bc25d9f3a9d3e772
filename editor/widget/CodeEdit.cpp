/*
 * Builds the editor widget around a line buffer, a splitter with its views and a set of timers,
 * and looks after its settings, caret, focus, marks and session state. The constructor wires the
 * parts first and reads the settings near its end; a later change of a setting reads them all
 * again. The language's values depend on the file name, so a new name applies them anew. Changes
 * of state end in a repaint request, a repaint of single lines or a new layout of the views, which
 * do the painting. The current editor, the focus order, the overwrite mode and the pop-ups are
 * shared by all editors of the program.
 */
#include "CodeEdit.h"
#include "EditorSettingValue.h"
#include "CodeEditWidgetPrompt.h"
#include <documents/CodeEditDocument.h>
#include <find/CodeEditFindIncrementalDialog.h>
#include <format/CodeEditFormatting.h>
#include <input/CaretKeyBindings.h>
#include <input/CodeEditHost.h>
#include <lsp/LanguageServer.h>
#include <lsp/LanguageServerDocument.h>
#include <popups/CodeEditToolTip.h>
#include <text/LanguageSettings.h>

#include <core/CodeEditSpellChecker.h>
#include <icons/CodeEditPixmaps.h>
#include <parsers/CodeEditParser.h>
#include <view/CodeEditScrollBar.h>
#include <view/CodeEditView.h>
#include <view/CodeEditViewSplitter.h>
#include <view/CodeEditViewSplitterHandle.h>

#include <base/core/InstallDirectories.h>
#include <base/qtx/MarkdownPage.h>
#include <buffer/CodeEditLineAnnotation.h>
#include <buttons/CorvelToolButton.h>
#include <log/BuildLog.h>
#include <log/BuildLogItem.h>
#include <paint/FillStyle.h>
#include <frames/WidgetStrip.h>
#include <paint/ToolkitLook.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <settings/PaletteColors.h>
#include <settings/ColorSchemes.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QAction>
#include <QDomElement>
#include <QLabel>
#include <QToolTip>
#include <QApplication>
#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>
#include <climits>

QList<CodeEdit *> CodeEditProgramWide::allEditors;
CodeEditSpellChecker *CodeEditProgramWide::spellChecker = nullptr;
bool CodeEditProgramWide::inactiveDimmingAllowed = true;
QColor CodeEditProgramWide::markedLineColour;
QColor CodeEditProgramWide::breakpointLineColour;
// May be empty: the mini toolbar tests it before calling and then shows no buttons.
std::function<QAction *(const QString &)> CodeEditProgramWide::actionRegistry;
std::function<int()> CodeEditProgramWide::operationDepth;
QString CodeEditProgramWide::quickFixShortcutText = QStringLiteral("Ctrl+.");

namespace {


// One mode for the whole program, so switching it in one editor switches it for the others too.
bool overwriteMode = false;
// Null while the focus is outside the editors, except when it went to one of the editor's own
// pop-ups or child windows.
CodeEdit *current = nullptr;
// Ordered by last focus, newest first; a new editor enters at the front before it has had the
// focus.
QList<CodeEdit *> focused;
// A QPointer turns null by itself when the pop-up is deleted elsewhere, for example together with
// its parent.
QPointer<QWidget> editorPopup;
QPointer<QWidget> completionPopup;
// The last suggestion pop-up dismissed, hidden until its editor's next list takes it back.
QPointer<QWidget> spareCompletionPopup;

// The fallback serves only for a setting that does not exist; an existing one returns its
// effective value even if that is empty.
QString textSetting(const char *key, const QString &fallback)
{
    EnvironmentPropertyValue *value = editorSetting(key);
    return value ? value->effectiveValue() : fallback;
}

// The text editor's own keys besides the caret keys both editors share.
const KeyBinding keyBindings[] = {
    {Qt::ALT | Qt::Key_Up, "lineUpChunk()"},
    {Qt::ALT | Qt::Key_Down, "lineDownChunk()"},
    {Qt::CTRL | Qt::Key_Up, "lineScrollDown()"},
    {Qt::CTRL | Qt::Key_Down, "lineScrollUp()"},
    {Qt::Key_Home, "lineStartToggle()"},
    {Qt::SHIFT | Qt::Key_Home, "lineStartToggleExtend()"},
    {Qt::ALT | Qt::Key_Home, "topOfWindow()"},
    {Qt::ALT | Qt::SHIFT | Qt::Key_Home, "topOfWindowExtend()"},
    {Qt::ALT | Qt::Key_End, "bottomOfWindow()"},
    {Qt::ALT | Qt::SHIFT | Qt::Key_End, "bottomOfWindowExtend()"},
    {Qt::Key_Return, "enter()"},
    {Qt::Key_Enter, "enter()"},
    {Qt::CTRL | Qt::Key_Return, "breakLine()"},
    {Qt::CTRL | Qt::Key_Enter, "breakLine()"},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Return, "insertLineAbove()"},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Enter, "insertLineAbove()"},
    {Qt::SHIFT | Qt::Key_Return, "insertLineBelow()"},
    {Qt::SHIFT | Qt::Key_Enter, "insertLineBelow()"},
    {Qt::Key_Insert, "overwriteToggle()"},
    {Qt::SHIFT | Qt::Key_Backspace, "deleteBack()"},
    {Qt::Key_Delete, "deleteForward()"},
    {Qt::CTRL | Qt::Key_Backspace, "deleteWordLeft()"},
    {Qt::CTRL | Qt::Key_Delete, "deleteWordRight()"},
    {Qt::Key_Tab, "tab()"},
    {Qt::Key_Backtab, "backtab()"},
    {Qt::SHIFT | Qt::Key_Tab, "backtab()"},
    {Qt::SHIFT | Qt::Key_Backtab, "backtab()"},
};

} // namespace

CodeEdit::CodeEdit(QWidget *parent, Qt::WindowFlags flags, int editorKind, bool splittable)
    : QWidget(parent, flags), CodeEditWidgetParts(editorKind, splittable)
{
    setObjectName(QStringLiteral("$code-edit"));
    lines.edit = this;
    allEditors.prepend(this);
    focused.prepend(this);
    // The first editor creates the checker for all of them. The destructor leaves it alone, so it
    // outlives the editor that made it.
    if (!spellChecker) {
        const QString directory = QTx::installDirectory();
        spellChecker = new CodeEditSpellChecker(directory + QStringLiteral("/bin/en_us.aff"),
                                                directory + QStringLiteral("/bin/en_us.dic"));
        CodeEditSpellChecker::install(spellChecker);
    }
    // Single shot because blinkSlot starts it again each time, which lets the interval follow the
    // system's current flash time.
    blinkTimer.setSingleShot(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The view comes before the splitter, whose constructor needs the view's grip. It has no
    // parent until the splitter adopts it in addWidget.
    CodeEditView *first = new CodeEditView;
    splitter = new CodeEditViewSplitter(first->cornerHandle(), this);
    layout->addWidget(splitter);
    first->attach(this);
    first->setIndex(0);
    views[0] = first;
    splitter->addWidget(first);
    if (splittable) {
        connect(splitter, &CodeEditViewSplitter::splitWindow, this, &CodeEdit::splitWindow);
        connect(first->cornerHandle(), &CodeEditViewSplitterHandle::splitWindow, this, &CodeEdit::splitWindow);
        setSplitBoxState(first->cornerHandle(), 1);
    }
    activeView = first;

    setMouseTracking(true);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setAcceptDrops(true);

    editorFont = defaultMonospaceFont(10);
    printFont = editorFont;
    printFont.setPointSize(8);
    setFont(editorFont);
    setupFonts();
    // The colours are shared by all editors, so the defaults are filled in once and colours set
    // earlier are kept.
    if (!markedLineColour.isValid()) {
        markedLineColour = QColor(QStringLiteral("#00FFFF"));
        breakpointLineColour = QColor(QStringLiteral("#FFC0C0"));
    }

    connect(&blinkTimer, &QTimer::timeout, this, &CodeEdit::blinkSlot);
    connect(&mouseTimer, &QTimer::timeout, this, &CodeEdit::mouseTick);
    connect(&autoRecoveryTimer, &QTimer::timeout, this, &CodeEdit::autoRecoveryTimeout);
    semanticTokenTimer.setSingleShot(true);
    connect(&semanticTokenTimer, &QTimer::timeout, this, &CodeEdit::sendLanguageServerSemanticTokenRequest);
    connect(this, &CodeEdit::numberOfLinesChanged, this, &CodeEdit::linesChanged);
    connect(this, &CodeEdit::numberOfColumnsChanged, this, &CodeEdit::columnsChanged);
    // The qualified names pick the callbacks of the editing base class, not the signals of the
    // same name; each callback only passes its arguments on as a signal.
    CodeEditEditing::numberOfLinesChanged = [this](int line, int delta) { emit numberOfLinesChanged(line, delta); };
    CodeEditEditing::message = [this](const QString &text) { emit message(text); };
    CodeEditEditing::readOnlyFileEdit = [this] { emit readOnlyFileEdit(); };
    // Each entry is held as a slot reference, the slot code "1" before the signature.
    for (const KeyBinding &binding : caretKeyBindings())
        keyMap.insert(binding.key, QByteArray("1") + binding.slot);
    for (const KeyBinding &binding : keyBindings)
        keyMap.insert(binding.key, QByteArray("1") + binding.slot);

    includeFilesMenu = new CorvelPopupMenu(this, nullptr);
    gotoFunctionMenu = new CorvelPopupMenu(this, nullptr);
    auto *bookmarkMenu = new CorvelPopupMenu(this, nullptr);
    auto *breakpointMenu = new CorvelPopupMenu(this, nullptr);
    gotoBookmarkMenu = bookmarkMenu;
    gotoBreakpointMenu = breakpointMenu;
    connect(includeFilesMenu, &QMenu::aboutToShow, this, &CodeEdit::includeFilesMenuAboutToShow);
    connect(gotoFunctionMenu, &QMenu::aboutToShow, this, &CodeEdit::gotoFunctionMenuAboutToShow);
    connect(gotoBookmarkMenu, &QMenu::aboutToShow, this, &CodeEdit::gotoBookmarkMenuAboutToShow);
    connect(gotoBreakpointMenu, &QMenu::aboutToShow, this, &CodeEdit::gotoBreakpointMenuAboutToShow);
    // Their entries are numbered with their lines.
    connect(bookmarkMenu, &Q3PopupMenu::highlighted, this, &CodeEdit::preview);
    connect(breakpointMenu, &Q3PopupMenu::highlighted, this, &CodeEdit::preview);

    connectDocument();

    ready = true;
    readSettings();
    // Passing this as the context ends the connection with the editor, so the lambda cannot run on
    // a deleted one.
    if (EnvironmentSettings *environment = EnvironmentSettings::current())
        connect(environment, &EnvironmentSettings::settingChanged, this,
                [this](const QString &key) { settingChanged(key); });
    // The IDE's application announces Ctrl presses anywhere; other programs have no such signal.
    if (qApp && qApp->metaObject()->indexOfSignal("controlKeyboardModifierChanged(Qt::KeyboardModifiers)") >= 0)
        connect(qApp, SIGNAL(controlKeyboardModifierChanged(Qt::KeyboardModifiers)), this,
                SLOT(controlKeyboardModifierChanged(Qt::KeyboardModifiers)));
}

CodeEdit::~CodeEdit()
{
    delete includeFilesMenu;
    delete gotoFunctionMenu;
    delete gotoBookmarkMenu;
    delete gotoBreakpointMenu;
    // Taken off the shared lists here, since other code walks them and must not meet a deleted
    // editor.
    allEditors.removeAll(this);
    focused.removeAll(this);
    if (current == this)
        current = nullptr;
    // The bar lives in a view, which goes only after this part of the editor: it must not call
    // back into an editor that is half gone.
    delete incrementalFind.data();
}

// Looks for words rather than whole names: "Blinking Vertical Bar" gives BarCaret with
// BlinkingCaret added. A text with neither "Vertical" nor "Block", an empty one included, gives
// the underline.
int CodeEditSettingValues::parseCaretStyle(const QString &text)
{
    int style = text.contains(QLatin1String("Vertical")) ? BarCaret
                : text.contains(QLatin1String("Block"))  ? BlockCaret
                                                         : UnderlineCaret;
    if (text.contains(QLatin1String("Blinking")))
        style |= BlinkingCaret;
    return style;
}

// Changes just the bit of the given marker, so the switches can be applied in any order without
// disturbing one another.
void CodeEdit::applyScrollBarSwitch(const char *key, int marker)
{
    if (editorBoolSetting(key, true))
        scrollBarMarkers |= marker;
    else
        scrollBarMarkers &= ~marker;
}

void CodeEdit::setLineNumberMode(int mode)
{
    // Address numbering is lasting: once it is on, neither the settings nor another caller can
    // leave it through this method.
    if (mode == lineNumberMode || lineNumberMode == AddressNumbers)
        return;
    lineNumberMode = mode;
    requestRepaint();
}

void CodeEdit::readSettings()
{
    insertCaretStyle = parseCaretStyle(textSetting("Text Editor/Insert Caret Style", "Blinking Vertical Bar"));
    overwriteCaretStyle = parseCaretStyle(textSetting("Text Editor/Overwrite Caret Style", "Blinking Block"));
    setLineNumberMode(editorIntSetting("Text Editor/Line Number Mode", AllNumbers));
    diagnosticIcons = editorBoolSetting("Text Editor/Diagnostic Icons", true);
    ibeamCursor = editorBoolSetting("Text Editor/Ibeam cursor", true);
    setPointerShape(ibeamCursor ? Qt::IBeamCursor : Qt::ArrowCursor);
    hideCursorWhenTyping = editorBoolSetting("Text Editor/Hide Cursor When Typing", false);
    minimumScrollWidth = editorIntSetting("Text Editor/Minimum Scroll Width", 0);
    showHorizontalBar = editorIntSetting("Text Editor/HScroll Bar", 1) != 0;
    showVerticalBar = editorIntSetting("Text Editor/VScroll Bar", 1) != 0;
    virtualSpace = editorBoolSetting("Text Editor/Enable Virtual Space", false);
    editReadOnly = editorBoolSetting("Text Editor/Edit Read Only", true);
    tabIndentsDirectives = editorBoolSetting("Text Editor/Tab Key Indents Preprocessor Directives", true);
    showWhitespace = editorBoolSetting("Text Editor/View Whitespace", false);
    mateMatchingMode = editorIntSetting("Text Editor/Mate Matching Mode", 2);
    mateMatchOffScreen = editorBoolSetting("Text Editor/Mate Match Off Screen", true);
    defaultLineEndings = CodeEditDocumentSettings::fromEnvironment().defaultLineEndings;
    // A font set explicitly wins over the setting. Otherwise the fonts are compared as strings, so
    // that an unchanged one does not go through setEditorFont at every settings change.
    if (!fontSetExplicitly) {
        QFont font = defaultMonospaceFont(10);
        const QString stored = textSetting("Text Editor/Font", QString());
        if (!stored.isEmpty())
            font.fromString(stored);
        if (font.toString() != editorFont.toString()) {
            // The flag is up only during this call, which marks the new font as one that comes
            // from the settings.
            readingSettings = true;
            setEditorFont(font);
            readingSettings = false;
        }
    }
    // Comes after the font, because the width of the icon gutter is worked out from the line
    // height.
    updateFromSetting();
    updateFoldGutter();
    highlightCursorLine = editorBoolSetting("Text Editor/Highlight Cursor Line", false);
    setHighlightSelectedText(editorBoolSetting("Text Editor/Highlight All Selected Text", false));
    const QString showInactive = textSetting("Text Editor/Show Inactive Code", "Yes");
    // The product is formed before the division, as 40 / 100 would be 0 in integers: 40 per cent
    // gives 10200 / 100 = 102. "No" gives the full 255.
    inactiveCodeAlpha = showInactive == QLatin1String("No")
                            ? 255
                            : editorIntSetting("Text Editor/Inactive Code Opacity", 40) * 255 / 100;
    selectionOpacity = editorIntSetting("Text Editor/Selection Opacity", 50) / 100.0;
    setMarginsEnabled(editorBoolSetting("Text Editor/Margins/Enabled", false));
    setTopMargin(editorIntSetting("Text Editor/Margins/Top", 5));
    setBottomMargin(editorIntSetting("Text Editor/Margins/Bottom", 5));
    setLeftMargin(editorIntSetting("Text Editor/Margins/Left", 10));
    setRightMargin(editorIntSetting("Text Editor/Margins/Right", 10));
    applyScrollBarSwitch("Text Editor/Show Caret In Vertical Scroll Bar", CaretMarker);
    applyScrollBarSwitch("Text Editor/Show Breakpoints In Vertical Scroll Bar", BreakpointMarker);
    applyScrollBarSwitch("Text Editor/Show Bookmarks In Vertical Scroll Bar", BookmarkMarker);
    applyScrollBarSwitch("Text Editor/Show Errors In Vertical Scroll Bar", ErrorMarker);
    applyScrollBarSwitch("Text Editor/Show Warnings In Vertical Scroll Bar", WarningMarker);
    foldPreviewLimit = editorIntSetting("Text Editor/Maximum Collapsed Fold Preview Lines", 30);
    // A bit mask: 1 folds comments, 2 folds preprocessor directives, and 3 folds both.
    // restoreSession hands it to the buffer when it parses again.
    parseMode = (editorBoolSetting("Text Editor/Fold Comments", true) ? 1 : 0) |
                (editorBoolSetting("Text Editor/Fold Preprocessor Directives", true) ? 2 : 0);
    const QString rendering = textSetting("Text Editor/Font Rendering", "Auto");
    // Text other than "Auto" and "Proportional" counts as 1. The fonts are set up again only when
    // the number really changes.
    const int newRendering = rendering == QLatin1String("Auto") ? 0 : rendering == QLatin1String("Proportional") ? 2 : 1;
    if (newRendering != fontRendering) {
        fontRendering = newRendering;
        setupFonts();
    }
    miniToolbar = editorBoolSetting("Text Editor/Mini Toolbar", false);
    readProgramSwitches();
    showInlineDiagnostics = editorIntSetting("Text Editor/Show Inline Diagnostics", 0) != 0;
    // The server document holds settings of its own, which would stay at their old values without
    // this assignment.
    if (serverDocument)
        serverDocument->settings = LanguageServerDocumentSettings::fromEnvironment();
    applyLanguageSettings();
    updateDiagnosticsVisibility();
    requestRepaint();
}

// Copies the values of the file's language into the editor. A slot of the record can be null: tab
// size, indentation and the use of tabs then keep their former values, while keywords and guides
// become empty. Sizes below 1 are raised to 1.
void CodeEdit::applyLanguageSettings()
{
    languageSettings = &languageSettingsForFile(fileName);
    EnvironmentPropertyValue *const *values = languageSettings->values;
    if (EnvironmentPropertyValue *v = values[LanguageSettingsRecord::TabSize])
        columns.tabSize = qMax(1, v->intValue());
    if (EnvironmentPropertyValue *v = values[LanguageSettingsRecord::Size])
        indentSize = qMax(1, v->intValue());
    if (EnvironmentPropertyValue *v = values[LanguageSettingsRecord::UseTabs])
        columns.useTabs = v->boolValue();
    updateIndentMode();
    const EnvironmentPropertyValue *keywords = values[LanguageSettingsRecord::Keywords];
    languageKeywords = keywords ? keywords->stringListValue() : QStringList();
    handKeywordsToParser();
    columnGuides.clear();
    // Commas, semicolons and colons all separate, and empty parts are dropped: "80, 100;;120"
    // gives guides at 80, 100 and 120.
    if (EnvironmentPropertyValue *v = values[LanguageSettingsRecord::ColumnGuides])
        for (const QString &part : v->effectiveValue().split(QRegExp(QStringLiteral("[,;:]")), Qt::SkipEmptyParts))
            columnGuides.append(part.trimmed().toInt());
}

void CodeEdit::handKeywordsToParser()
{
    // The parser's second keyword list is the user's: no parser fills it itself.
    if (lines.parser && lines.parser->keywordList2 != languageKeywords) {
        // Reached only for a real difference, since every settings change and every new file name
        // comes by here and invalidating makes all lines be parsed again.
        lines.parser->keywordList2 = languageKeywords;
        lines.invalidateAll();
    }
}

void CodeEdit::updateIndentMode()
{
    languageSettings = &languageSettingsForFile(fileName);
    // The server indents new lines when it formats on a typed newline and the language lets it.
    const EnvironmentPropertyValue *onType = languageSettings->values[LanguageSettingsRecord::OnTypeFormatting];
    // The order of the tests matters: the server is asked for its trigger only after the document
    // is known to exist and its server to run.
    if (onType && onType->boolValue() && serverDocument && serverDocument->serverRunning() &&
        server->onTypeFormattingFirstTrigger() == QLatin1Char('\n')) {
        indentMode = 3;
        return;
    }
    const EnvironmentPropertyValue *mode = languageSettings->values[LanguageSettingsRecord::IndentMode];
    const QString text = mode ? mode->effectiveValue() : QString();
    // "Smart" needs a parser that supports it and otherwise falls back to 1, the mode of "Indent".
    // The parser must therefore be in place before this is called. A text that is none of the
    // three changes nothing.
    if (text == QLatin1String("None"))
        indentMode = 0;
    else if (text == QLatin1String("Indent"))
        indentMode = 1;
    else if (text == QLatin1String("Smart"))
        indentMode = lines.parser && lines.parser->supportsSmartIndent() ? 2 : 1;
}

// The name has to be stored before the language settings are applied, because they are looked up
// by the suffix of fileName.
void CodeEdit::setFileName(const QString &name)
{
    fileName = name;
    file.setFileName(name);
    applyLanguageSettings();
    requestRepaint();
}

// The path is adjusted on a copy, and the document and the editor both get the adjusted text, so
// that the two agree on the name.
void CodeEdit::setFilePath(const Path &given, bool exists)
{
    Path path(given);
    path.platformAdjust();
    document->setFilePath(path.toString(), exists);
    setFileName(path.toString());
}

bool CodeEdit::hasFile() const
{
    return document->isNamed();
}

// Reads all settings again whatever the key is; the key only selects the additional work that some
// of them need. The caret is taken away meanwhile, because its style may change, and the state
// returned by setCaretEnabled puts it back at the end.
void CodeEdit::settingChanged(const QString &key)
{
    const bool wasShown = setCaretEnabled(false, caretPosition());
    readSettings();
    if (key == QLatin1String("Text Editor/Mate Matching Mode") || key == QLatin1String("Text Editor/Mate Match Off Screen")) {
        // Switching matching off takes the connector away; otherwise it follows the new rule.
        if (mateMatchingMode != NeverMatch)
            updateMateHighlight(charAtCaret());
        else if (braceTie.active)
            tieBraces({});
    } else if (key == QLatin1String("Text Editor/Fold Comments") || key == QLatin1String("Text Editor/Fold Preprocessor Directives"))
        lines.invalidateAll();
    else if (key == QLatin1String("Text Editor/HScroll Bar") || key == QLatin1String("Text Editor/VScroll Bar"))
        refreshViews();
    else if (key == QLatin1String("Text Editor/Color Scheme V4"))
        releasePixmaps();
    setCaretEnabled(wasShown, caretPosition());
    requestRepaint();
}

// The gutter is two line heights wide, so 16 gives 32, and it has to be worked out again when the
// line height changes. An equal width returns early and spares the views a new layout.
void CodeEdit::updateFromSetting()
{
    const int width = editorBoolSetting("Text Editor/Icon Gutter", true) ? 2 * lineHeight : 0;
    if (width == iconGutterWidth)
        return;
    iconGutterWidth = width;
    refreshViews();
    requestRepaint();
}

void CodeEdit::showMiniToolbar(const QPoint &globalPosition)
{
    if (!miniToolbar)
        return;
    auto *strip = new WidgetStrip(nullptr, "EditorHUD", Qt::Popup | Qt::FramelessWindowHint);
    // Nothing keeps a pointer to the strip, so closing it has to delete it.
    strip->setAttribute(Qt::WA_DeleteOnClose);
    strip->setMargin(2);
    strip->setFrameStyle(QFrame::Box | QFrame::Plain);
    strip->setLineWidth(1);
    strip->setAutoFillBackground(true);
    strip->setBackgroundRole(QPalette::Base);
    QStringList ids;
    // A selection decides before the state of the debugger does: with text selected, the debugging
    // actions are not offered even during a session.
    if (hasSelection())
        ids = QStringList{"EditIndent", "EditOutdent", "EditComment"};
    else if (debugState() == 2 || debugState() == 3)
        ids = QStringList{"DebugQuickWatch", "EditGoToDefinition", "EditFindNextSelected", "DebugAddToWatch"};
    else
        ids = QStringList{"EditGoToDefinition", "EditGoToDeclaration", "EditFindNextSelected"};
    ids << "HTMLBold" << "HTMLItalic" << "HTMLUnderline";
    for (const QString &id : ids) {
        // An id that has no action in this program is passed over, so the strip holds only buttons
        // that do something.
        QAction *action = actionRegistry ? actionRegistry(id) : nullptr;
        if (!action)
            continue;
        auto *button = new QToolButton(strip);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        strip->addWidget(button);
    }
    strip->move(globalPosition - QPoint(0, 46));
    strip->show();
    // Hands the keyboard back to the editor after the strip has been shown.
    setFocus(Qt::OtherFocusReason);
}

void CodeEdit::setLines(const QStringList &newLines)
{
    lines.setLines(newLines);
    // The new lines bring flags of their own. Without a new generation, a text with the same
    // number of lines and the same folds would leave the scroll bar's key equal and the old marks
    // on show.
    ++marksGeneration;
    clearBreakpointMarkers();
    for (CodeEditView *v : views)
        visibleLinesChanged(v);
    refreshViews();
    requestRepaint();
}

void CodeEdit::showText(const QString &text)
{
    // An empty text still gives one empty line, and a newline at the end gives an empty last line,
    // because split keeps empty parts here.
    setLines(text.split(QLatin1Char('\n')));
}

void CodeEdit::clearBreakpointMarkers()
{
    // firstLine and nextLine move the buffer's one cursor, so nothing inside such a loop may walk
    // the buffer as well.
    for (CodeEditLine *line = lines.firstLine(); line; line = lines.nextLine())
        line->flags &= ~quint32(CodeEditLine::BreakpointBits);
    requestRepaint();
    // With the breakpoint marker off the bar's marks do not depend on these flags, and rebuilding
    // them would be wasted.
    if (scrollBarMarkers & BreakpointMarker)
        repaintViewScrollBars();
}

void CodeEdit::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refreshViews();
}

// Caret and focus ---------------------------------------------------------------------------------

QColor CodeEdit::caretColor(const CodeEdit *widget, bool notBlock)
{
    const QColor colour = widget->schemeEntry(notBlock ? InsertCursorEntry : OverwriteCursorEntry).color;
    return colour.isValid() ? colour : widget->palette().color(QPalette::Text);
}

// Returns the former state, so that a caller can switch the caret off, change something and
// restore it. Switching off repaints only if the caret is drawn at the moment. Switching on leaves
// a blinking caret to blinkSlot, which flips the phase and so shows a hidden caret at once; a
// steady one is drawn directly. The position is not used.
bool CodeEdit::setCaretEnabled(bool on, const CodeEditBufferPosition &)
{
    const bool previous = caretEnabled;
    caretEnabled = on;
    if (!on) {
        blinkTimer.stop();
        if (caretPhase) {
            caretPhase = false;
            repaintCaretLines();
        }
    } else if (currentCaretStyle() & BlinkingCaret) {
        blinkSlot();
    } else if (!caretPhase) {
        caretPhase = true;
        repaintCaretLines();
    }
    return previous;
}

void CodeEdit::caretOff()
{
    setCaretEnabled(false, caretPosition());
}

void CodeEdit::caretOn()
{
    setCaretEnabled(true, caretPosition());
}

void CodeEdit::blinkSlot()
{
    if (!caretEnabled)
        return;
    // The flash time covers one whole cycle, shown and hidden, so each phase lasts half of it:
    // 1000 ms gives 500. With 0 or less the timer is not started again and the caret stays in the
    // phase set below.
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0)
        blinkTimer.start(flash / 2);
    caretPhase = !caretPhase;
    repaintCaretLines();
}

bool CodeEditProgramWide::isOverwrite()
{
    return overwriteMode;
}

void CodeEdit::setOverwrite(bool on)
{
    if (on == overwriteMode)
        return;
    // The caret's style depends on the mode, so the caret is switched off under the old mode and
    // on again under the new one. That also starts or stops the blinking if the two styles differ
    // in it.
    const bool previous = setCaretEnabled(false, caretPosition());
    overwriteMode = on;
    setCaretEnabled(previous, caretPosition());
    emit finished();
}

void CodeEdit::overwriteToggle()
{
    setOverwrite(!overwriteMode);
}

void CodeEdit::repaintCaretLines()
{
    // A block selection shows the caret on each of its lines, so all of them are repainted. The
    // anchors can stand in either order, hence the minimum and maximum.
    if (selectionMode == BlockSelection && hasSelection()) {
        for (int line = qMin(anchor[0].line, anchor[1].line); line <= qMax(anchor[0].line, anchor[1].line); ++line)
            repaintLineInViews(line);
        return;
    }
    repaintLineInViews(caretLine);
}

void CodeEdit::repaintLineInViews(int line)
{
    for (CodeEditView *v : views)
        if (v)
            v->repaintLine(line);
}

void CodeEdit::repaintViewScrollBars()
{
    // Counted up because a mere update would paint the kept image of the marks again; the new
    // number makes the vertical bar's key differ.
    ++marksGeneration;
    for (CodeEditView *v : views)
        if (v)
            v->verticalBar()->update();
}

void CodeEdit::refreshViews()
{
    for (CodeEditView *v : views)
        if (v)
            v->updateGeometry();
}

void CodeEdit::setPointerShape(const QCursor &cursor)
{
    for (CodeEditView *v : views)
        if (v)
            v->setCursor(cursor);
}

// Entering a mode clears movedSincePress, whereas going back to 0 leaves it, so it can still be
// read after the press has ended.
void CodeEdit::setPointerMode(int mode)
{
    pointerMode = mode;
    if (mode != 0)
        movedSincePress = false;
}

// Ends modes 1 to 3 only; in any other mode both the mode and the timer are left as they are.
void CodeEdit::stopPointerSelection()
{
    if (pointerMode >= 1 && pointerMode <= 3) {
        mouseTimer.stop();
        pointerMode = 0;
    }
}

CodeEdit *CodeEditProgramWide::currentEditor()
{
    return current;
}

const QList<CodeEdit *> &CodeEditProgramWide::focusList()
{
    return focused;
}

// Only remembers the pop-up. One that is still remembered is neither hidden nor deleted by this,
// so it has to be dismissed before.
void CodeEditProgramWide::setEditorPopup(QWidget *popup)
{
    editorPopup = popup;
}

void CodeEditProgramWide::setCompletionPopup(QWidget *popup)
{
    completionPopup = popup;
}

void CodeEditProgramWide::dismissEditorPopup()
{
    if (!editorPopup)
        return;
    editorPopup->hide();
    // Deleted by the event loop, not at once, so that the call may also come from one of the
    // pop-up's own handlers.
    editorPopup->deleteLater();
    editorPopup = nullptr;
}

void CodeEditProgramWide::dismissEditorCompletionPopup()
{
    if (!completionPopup)
        return;
    completionPopup->hide();
    // Kept rather than deleted: building a pop-up costs more than filling it with a list, and
    // it still goes with its editor.
    if (spareCompletionPopup && spareCompletionPopup != completionPopup)
        spareCompletionPopup->deleteLater();
    // One spare is kept at most: if A is the spare when B is dismissed, A is deleted and B takes
    // its place.
    spareCompletionPopup = completionPopup;
    completionPopup = nullptr;
}

// Gives the spare to the caller, or null if there is none. The slot is emptied so that the next
// dismissal does not delete a pop-up that is in use again.
QWidget *CodeEditProgramWide::takeSpareCompletionPopup()
{
    QWidget *popup = spareCompletionPopup;
    spareCompletionPopup = nullptr;
    return popup;
}

QWidget *CodeEditProgramWide::tipPopup()
{
    return editorPopup;
}

QWidget *CodeEditProgramWide::suggestionPopup()
{
    return completionPopup;
}

bool CodeEditProgramWide::isEditorPopupVisible()
{
    return editorPopup && editorPopup->isVisible();
}

bool CodeEditProgramWide::isCompletionPopupVisible()
{
    return completionPopup && completionPopup->isVisible();
}

void CodeEdit::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    current = this;
    // value(0) gives null for an empty list, where first() may not be called. An editor already at
    // the front leaves the list alone.
    if (focused.value(0) != this) {
        focused.removeAll(this);
        focused.prepend(this);
    }
    setCaretEnabled(true, caretPosition());
    requestRepaint();
    emit editorFocused();
}

void CodeEdit::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // A count typed before the focus left must not repeat the next command.
    repeatCount = -1;
    // A pop-up being opened may become the active window before it is the active pop-up.
    QWidget *popup = QApplication::activePopupWidget();
    if (!popup)
        popup = QApplication::activeWindow();
    // Focus that goes to the incremental search, to a pop-up or to a window whose parent is this
    // editor does not count as leaving: the caret stays on, the pop-ups stay open and this remains
    // the current editor.
    if (popup && (popup->inherits("CodeEditFindIncrementalDialog") || popup == editorPopup ||
                  popup == completionPopup || popup->parentWidget() == this))
        return;
    stopPointerSelection();
    setCaretEnabled(false, caretPosition());
    dismissEditorPopup();
    dismissEditorCompletionPopup();
    focusLost();
    requestRepaint();
    // Cleared last, so that the steps above still find this editor as the current one.
    current = nullptr;
}

void CodeEdit::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    // Tested before text, because dragged files often carry both; files are accepted even when
    // drag and drop editing is off.
    if (data->hasUrls()) {
        event->acceptProposedAction();
        return;
    }
    if (!data->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    savedDragPosition = caretPosition();
    // While text is dragged, a caret at the drop position takes the place of the editor's own. The
    // flag keeps a second enter event from setting it up twice.
    if (editorBoolSetting("Text Editor/Drag Drop Editing", false) && !dragCaretShown) {
        dropPosition = positionAt(event->pos(), false);
        setCaretEnabled(false, caretPosition());
        dragCaretShown = true;
        repaintLineInViews(dropPosition.line);
        dragTimer.start(50);
    }
}

void CodeEdit::dragLeaveEvent(QDragLeaveEvent *)
{
    if (!dragCaretShown)
        return;
    mouseTimer.stop();
    const bool previous = setCaretEnabled(false, caretPosition());
    dragCaretShown = false;
    dragTimer.stop();
    repaintLineInViews(dropPosition.line);
    setCaretEnabled(previous, caretPosition());
}


// Annotations, diagnostics and build marks ---------------------------------------------------------

void CodeEdit::setSnippetAnnotations(CodeEditLine *line, const QList<CodeEditLineAnnotation *> &annotations)
{
    snippetLine = line;
    for (CodeEditLineAnnotation *annotation : annotations)
        line->addAnnotation(annotation);
}

void CodeEdit::clearSnippetAnnotations()
{
    // The remembered line may have been deleted by an edit since.
    for (CodeEditLine *line = lines.firstLine(); line && snippetLine; line = lines.nextLine())
        if (line == snippetLine)
            line->removeAnnotations(CodeEditLineAnnotation::Snippet);
    snippetLine = nullptr;
    requestRepaint();
}

void CodeEdit::dropAnnotationLine()
{
    if (snippetLine)
        clearSnippetAnnotations();
}

// The walk over all lines happens only on the step from kept to not kept, so reading the settings
// repeatedly does not repeat it. Losing the language server counts as switching the diagnostics
// off.
void CodeEdit::updateDiagnosticsVisibility()
{
    const bool keep = hasLanguageServer() && editorIntSetting("Text Editor/Show Diagnostics", 1) != 0;
    if ((diagnosticsKept && !keep) || (!hasLanguageServer() && diagnosticsKept)) {
        for (CodeEditLine *line = lines.firstLine(); line; line = lines.nextLine())
            line->removeAnnotations(CodeEditLineAnnotation::Diagnostic);
        requestRepaint();
    }
    diagnosticsKept = keep;
}

void CodeEdit::appendToolTipLine(const QString &text)
{
    if (tipText.isEmpty())
        tipText = text;
    else
        tipText += QLatin1Char('\n') + text;
}

// Colours -----------------------------------------------------------------------------------------

const ColorSchemeEntry &CodeEditPainting::schemeEntry(int index) const
{
    // Static, because a reference is returned: it has to stay valid after the call for an index
    // out of range as well.
    static const ColorSchemeEntry none;
    if (index < 0 || index >= ColorScheme::EntryCount)
        return none;
    return ColorSchemes::instance().currentScheme().entries[index];
}

QColor CodeEditPainting::schemeColor(int index, const QColor &fallback) const
{
    const QColor colour = schemeEntry(index).color;
    return colour.isValid() ? colour : fallback;
}

// An error goes before a warning and a warning before a bookmark. The breakpoint is tested apart
// and its colour is replaced by any of the three, so a line with a breakpoint and a warning shows
// the warning. A kind whose switch is off lets the next one through. An invalid colour means no
// mark, which is what the scroll bar tests for.
QColor CodeEditPainting::scrollBarMarkerColor(int, CodeEditLine *line) const
{
    QColor colour;
    const quint32 flags = line->flags;
    if ((scrollBarMarkers & BreakpointMarker) && ((flags & CodeEditLine::BreakpointKindMask) >> 15) == 1)
        colour = schemeColor(BreakpointEntry, CodeEditProgramWide::breakpointLineColour);
    if ((scrollBarMarkers & ErrorMarker) && (flags & 0x1000002))
        colour = schemeColor(ErrorEntry, Qt::red);
    else if ((scrollBarMarkers & WarningMarker) && (flags & 0x2000004))
        colour = schemeColor(WarningEntry, QColor(0xFF, 0xA0, 0));
    else if ((scrollBarMarkers & BookmarkMarker) && (flags & CodeEditLine::Bookmark))
        colour = schemeColor(BookmarkEntry, CodeEditProgramWide::markedLineColour);
    return colour;
}

// Writes the setting of the file's language, which other files of that language share. The
// editor's own columnGuides are not touched here; applyLanguageSettings fills them from the value
// when it next runs.
void CodeEdit::setGuidesSetting(const QString &text)
{
    languageSettings = &languageSettingsForFile(fileName);
    if (EnvironmentPropertyValue *value = languageSettings->values[LanguageSettingsRecord::ColumnGuides])
        value->setValue(text);
}

// Session state ------------------------------------------------------------------------------------

void CodeEdit::saveSession(QDomDocument &, QDomElement &element, const QString &)
{
    element.setAttribute(QStringLiteral("x"), caretColumn);
    element.setAttribute(QStringLiteral("y"), caretLine);
    for (int i = 0; i < 2; ++i)
        if (views[i]) {
            // The first view's attributes have no suffix and the second's end in 1: "top" and
            // "left", then "top1" and "left1". The folds are numbered for both, "folds0" and
            // "folds1". restoreSession builds the same names, so the two methods must change
            // together.
            const QString suffix = i ? QStringLiteral("1") : QString();
            element.setAttribute(QStringLiteral("top") + suffix, views[i]->topLine());
            element.setAttribute(QStringLiteral("left") + suffix, views[i]->leftColumn());
        }
    // Written only for two visible views. When the attributes are absent, restoreSession reads the
    // count as 0 and does not split, and the failed conversion of the active view leaves the
    // selection alone.
    if (visibleViewCount() == 2) {
        element.setAttribute(QStringLiteral("views"), 2);
        element.setAttribute(QStringLiteral("activeView"), views[1]->hasFocus() || activeView == views[1] ? 1 : 0);
    }
    element.setAttribute(QStringLiteral("codecName"), codecName);
    if (editorKind() == 0)
        element.setAttribute(QStringLiteral("useTextEdit"), QStringLiteral("1"));
    if (!openedFromFile.isEmpty())
        element.setAttribute(QStringLiteral("openedFrom"), openedFromFile);
    for (int i = 0; i < 2; ++i) {
        if (lines.collapsed[i].isEmpty())
            continue;
        QStringList numbers;
        for (int line : lines.collapsed[i])
            numbers.append(QString::number(line));
        element.setAttribute(QStringLiteral("folds") + QString::number(i), numbers.join(QLatin1Char(',')));
    }
}

void CodeEdit::restoreSession(QDomDocument &, const QDomElement &element, const QString &)
{
    if (element.isNull())
        return;
    // One edit group, so that the restored state scrolls, repaints and signals once.
    beginEdit();
    // Splitting comes first, since the second view must exist before its top row, left column and
    // folds can be restored.
    if (splittable && element.attribute(QStringLiteral("views")).toInt() > 1)
        splitWindow();
    for (int i = 0; i < 2; ++i)
        if (views[i]) {
            const QString suffix = i ? QStringLiteral("1") : QString();
            views[i]->setTopLine(element.attribute(QStringLiteral("top") + suffix).toInt());
            views[i]->setLeftColumn(element.attribute(QStringLiteral("left") + suffix).toInt());
        }
    bool ok = false;
    const int active = element.attribute(QStringLiteral("activeView")).toInt(&ok);
    if (ok)
        selectView(active);
    clearSelection();
    // A stored caret from an older version of the file is clamped to what the file holds now.
    setCaret({element.attribute(QStringLiteral("y")).toInt(), element.attribute(QStringLiteral("x")).toInt()});
    if (element.hasAttribute(QStringLiteral("openedFrom")))
        openedFromFile = element.attribute(QStringLiteral("openedFrom"));
    // The lines must be parsed before the folds are restored, because foldKind below tells from
    // the parsed lines where a fold starts.
    lines.reparse(parseMode);
    for (int i = 0; i < 2; ++i) {
        const QStringList parts =
            element.attribute(QStringLiteral("folds") + QString::number(i)).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &part : parts) {
            // A part that is not a number gives no line, and a number may point to a line that is
            // gone; both are passed over.
            const int line = part.toInt(&ok);
            CodeEditLine *l = ok ? lines.line(line) : nullptr;
            // Only lines that start a fold now can be collapsed.
            if (l && l->foldKind() == CodeEditLine::FoldStart)
                lines.setCollapsed(line, i, true);
        }
        if (views[i])
            visibleLinesChanged(views[i]);
    }
    requestRepaint();
    endEdit();
}
