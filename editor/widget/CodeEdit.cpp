#include "CodeEdit.h"
#include "EditorSettingValue.h"
#include "CodeEditWidgetPrompt.h"
#include <documents/CodeEditDocument.h>
#include <find/CodeEditFindIncrementalDialog.h>
#include <format/CodeEditFormatting.h>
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

QList<CodeEdit *> CodeEdit::allEditors;
CodeEditSpellChecker *CodeEdit::spellChecker = nullptr;
bool CodeEdit::inactiveDimmingAllowed = true;
QColor CodeEdit::markedLineColour;
QColor CodeEdit::breakpointLineColour;
std::function<QAction *(const QString &)> CodeEdit::actionRegistry;
std::function<int()> CodeEdit::operationDepth;
QString CodeEdit::quickFixShortcutText = QStringLiteral("Ctrl+.");

namespace {

struct ScrollMargins {
    int left = 10, right = 10, top = 5, bottom = 5;
    bool enabled = false;
};
ScrollMargins margins;

bool overwriteMode = false;
CodeEdit *current = nullptr;
QList<CodeEdit *> focused;
QPointer<QWidget> editorPopup;
QPointer<QWidget> completionPopup;
// The last suggestion pop-up dismissed, hidden until its editor's next list takes it back.
QPointer<QWidget> spareCompletionPopup;

EnvironmentPropertyValue *setting(const QString &key)
{
    EnvironmentSettings *environment = EnvironmentSettings::current();
    return environment ? environment->builtinValue(key) : nullptr;
}

QString textSetting(const char *key, const QString &fallback)
{
    EnvironmentPropertyValue *value = editorSetting(key);
    return value ? value->effectiveValue() : fallback;
}

// The indentation group of a file name's suffix.
QString languageOfFile(const QString &fileName)
{
    return languageName(languageIndexForFile(fileName));
}

struct KeyBinding {
    int key;
    const char *slot;
};

const KeyBinding keyBindings[] = {
    {Qt::Key_Left, "charLeft()"},
    {Qt::SHIFT | Qt::Key_Left, "charLeftExtend()"},
    {Qt::Key_Right, "charRight()"},
    {Qt::SHIFT | Qt::Key_Right, "charRightExtend()"},
    {Qt::Key_Up, "lineUp()"},
    {Qt::SHIFT | Qt::Key_Up, "lineUpExtend()"},
    {Qt::Key_Down, "lineDown()"},
    {Qt::SHIFT | Qt::Key_Down, "lineDownExtend()"},
    {Qt::CTRL | Qt::Key_Left, "wordLeft()"},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Left, "wordLeftExtend()"},
    {Qt::CTRL | Qt::Key_Right, "wordRight()"},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Right, "wordRightExtend()"},
    {Qt::ALT | Qt::Key_Up, "lineUpChunk()"},
    {Qt::ALT | Qt::Key_Down, "lineDownChunk()"},
    {Qt::CTRL | Qt::Key_Up, "lineScrollDown()"},
    {Qt::CTRL | Qt::Key_Down, "lineScrollUp()"},
    {Qt::Key_Home, "lineStartToggle()"},
    {Qt::SHIFT | Qt::Key_Home, "lineStartToggleExtend()"},
    {Qt::Key_End, "lineEnd()"},
    {Qt::SHIFT | Qt::Key_End, "lineEndExtend()"},
    {Qt::CTRL | Qt::Key_Home, "documentStart()"},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Home, "documentStartExtend()"},
    {Qt::CTRL | Qt::Key_End, "documentEnd()"},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_End, "documentEndExtend()"},
    {Qt::Key_PageUp, "pageUp()"},
    {Qt::SHIFT | Qt::Key_PageUp, "pageUpExtend()"},
    {Qt::Key_PageDown, "pageDown()"},
    {Qt::SHIFT | Qt::Key_PageDown, "pageDownExtend()"},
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
    {Qt::Key_Backspace, "deleteBack()"},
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
    : QWidget(parent, flags), editorKind(editorKind), splittable(splittable)
{
    setObjectName(QStringLiteral("$code-edit"));
    buffer.edit = this;
    allEditors.prepend(this);
    focused.prepend(this);
    if (!spellChecker) {
        const QString bin = QTx::installDirectory() + QStringLiteral("/bin/");
        spellChecker = new CodeEditSpellChecker(bin + QStringLiteral("en_us.aff"), bin + QStringLiteral("en_us.dic"));
        CodeEditSpellChecker::install(spellChecker);
    }
    blinkTimer.setSingleShot(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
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
        first->cornerHandle()->setIndex(1);
    }
    activeView = first;

    setMouseTracking(true);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setAcceptDrops(true);

    editorFont = defaultMonospaceFont();
    editorFont.setPointSize(10);
    printFont = editorFont;
    printFont.setPointSize(8);
    setFont(editorFont);
    setupFonts();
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
    CodeEditEditing::numberOfLinesChanged = [this](int line, int delta) { emit numberOfLinesChanged(line, delta); };
    CodeEditEditing::message = [this](const QString &text) { emit message(text); };
    CodeEditEditing::readOnlyFileEdit = [this] { emit readOnlyFileEdit(); };
    for (const KeyBinding &binding : keyBindings)
        keyMap.insert(binding.key, QByteArray(binding.slot));

    includeFilesMenu = new CorvelPopupMenu(this, nullptr);
    gotoFunctionMenu = new CorvelPopupMenu(this, nullptr);
    gotoBookmarkMenu = new CorvelPopupMenu(this, nullptr);
    gotoBreakpointMenu = new CorvelPopupMenu(this, nullptr);
    connect(includeFilesMenu, &QMenu::aboutToShow, this, &CodeEdit::includeFilesMenuAboutToShow);
    connect(gotoFunctionMenu, &QMenu::aboutToShow, this, &CodeEdit::gotoFunctionMenuAboutToShow);
    connect(gotoBookmarkMenu, &QMenu::aboutToShow, this, &CodeEdit::gotoBookmarkMenuAboutToShow);
    connect(gotoBreakpointMenu, &QMenu::aboutToShow, this, &CodeEdit::gotoBreakpointMenuAboutToShow);

    connectDocument();

    ready = true;
    readSettings();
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
    allEditors.removeAll(this);
    focused.removeAll(this);
    if (current == this)
        current = nullptr;
    // The bar lives in a view, which goes only after this part of the editor: it must not call
    // back into an editor that is half gone.
    delete incrementalFind.data();
}

int CodeEdit::parseCaretStyle(const QString &text)
{
    int style = text.contains(QLatin1String("Vertical")) ? BarCaret
                : text.contains(QLatin1String("Block"))  ? BlockCaret
                                                         : UnderlineCaret;
    if (text.contains(QLatin1String("Blinking")))
        style |= BlinkingCaret;
    return style;
}

void CodeEdit::applyScrollBarSwitch(const char *key, int marker)
{
    if (editorBoolSetting(key, true))
        scrollBarMarkers |= marker;
    else
        scrollBarMarkers &= ~marker;
}

void CodeEdit::setLineNumberMode(int mode)
{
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
    if (!fontSetExplicitly) {
        QFont font = defaultMonospaceFont();
        font.setPointSize(10);
        const QString stored = textSetting("Text Editor/Font", QString());
        if (!stored.isEmpty())
            font.fromString(stored);
        if (font.toString() != editorFont.toString()) {
            readingSettings = true;
            setEditorFont(font);
            readingSettings = false;
        }
    }
    updateFromSetting();
    updateFoldGutter();
    highlightCursorLine = editorBoolSetting("Text Editor/Highlight Cursor Line", false);
    setHighlightSelectedText(editorBoolSetting("Text Editor/Highlight All Selected Text", false));
    const QString showInactive = textSetting("Text Editor/Show Inactive Code", "Yes");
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
    parseMode = (editorBoolSetting("Text Editor/Fold Comments", true) ? 1 : 0) |
                (editorBoolSetting("Text Editor/Fold Preprocessor Directives", true) ? 2 : 0);
    const QString rendering = textSetting("Text Editor/Font Rendering", "Auto");
    const int newRendering = rendering == QLatin1String("Auto") ? 0 : rendering == QLatin1String("Proportional") ? 2 : 1;
    if (newRendering != fontRendering) {
        fontRendering = newRendering;
        setupFonts();
    }
    miniToolbar = editorBoolSetting("Text Editor/Mini Toolbar", false);
    readProgramSwitches();
    showInlineDiagnostics = editorIntSetting("Text Editor/Show Inline Diagnostics", 0) != 0;
    applyLanguageSettings();
    updateDiagnosticsVisibility();
    requestRepaint();
}

void CodeEdit::applyLanguageSettings()
{
    const QString group = QStringLiteral("Text Editor/Indent/") + languageOfFile(fileName) + QLatin1Char('/');
    const auto value = [&group](const char *key) { return setting(group + QLatin1String(key)); };
    if (EnvironmentPropertyValue *v = value("Tab Size"))
        columns.tabSize = qMax(1, v->intValue());
    if (EnvironmentPropertyValue *v = value("Size"))
        indentSize = qMax(1, v->intValue());
    if (EnvironmentPropertyValue *v = value("Use Tabs"))
        columns.useTabs = v->boolValue();
    if (EnvironmentPropertyValue *v = value("Indent Mode"))
        indentMode = v->intValue();
    // The server indents new lines when it formats on a typed newline and the language lets it.
    const EnvironmentPropertyValue *onType =
        setting(QStringLiteral("Text Editor/") + languageOfFile(fileName) + QStringLiteral("/Formatting/On Type Formatting"));
    if (onType && onType->boolValue() && serverDocument && serverDocument->serverRunning() &&
        serverDocument->server->onTypeFormattingFirstTrigger() == QLatin1Char('\n'))
        indentMode = 3;
    if (EnvironmentPropertyValue *v = value("Keywords"))
        languageKeywords = v->stringListValue();
    columnGuides.clear();
    if (EnvironmentPropertyValue *v = value("Column Guides"))
        for (const QString &part : v->effectiveValue().split(QRegExp(QStringLiteral("[,;:]")), Qt::SkipEmptyParts))
            columnGuides.append(part.trimmed().toInt());
}

void CodeEdit::setFileName(const QString &name)
{
    fileName = name;
    file.setFileName(name);
    applyLanguageSettings();
    requestRepaint();
}

void CodeEdit::setFilePath(const Path &path, bool exists)
{
    document->setFilePath(path.toString(), exists);
    setFileName(path.toString());
}

void CodeEdit::settingChanged(const QString &key)
{
    const bool wasShown = setCaretEnabled(false, caret);
    readSettings();
    if (key == QLatin1String("Text Editor/Mate Matching Mode") || key == QLatin1String("Text Editor/Mate Match Off Screen")) {
        // Switching matching off takes the connector away; otherwise it follows the new rule.
        if (mateMatchingMode != NeverMatch)
            updateMateHighlight(charAtCaret());
        else if (braceTie.active)
            tieBraces({});
    } else if (key == QLatin1String("Text Editor/Fold Comments") || key == QLatin1String("Text Editor/Fold Preprocessor Directives"))
        buffer.invalidateAll();
    else if (key == QLatin1String("Text Editor/HScroll Bar") || key == QLatin1String("Text Editor/VScroll Bar"))
        refreshViews();
    else if (key == QLatin1String("Text Editor/Color Scheme V4"))
        releasePixmaps();
    setCaretEnabled(wasShown, caret);
    requestRepaint();
}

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
    strip->setAttribute(Qt::WA_DeleteOnClose);
    strip->setMargin(2);
    strip->setFrameStyle(QFrame::Box | QFrame::Plain);
    strip->setLineWidth(1);
    strip->setAutoFillBackground(true);
    strip->setBackgroundRole(QPalette::Base);
    QStringList ids;
    if (hasSelection())
        ids = QStringList{"EditIndent", "EditOutdent", "EditComment"};
    else if (debugState() == 2 || debugState() == 3)
        ids = QStringList{"DebugQuickWatch", "EditGoToDefinition", "EditFindNextSelected", "DebugAddToWatch"};
    else
        ids = QStringList{"EditGoToDefinition", "EditGoToDeclaration", "EditFindNextSelected"};
    ids << "HTMLBold" << "HTMLItalic" << "HTMLUnderline";
    for (const QString &id : ids) {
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
    setFocus(Qt::OtherFocusReason);
}

void CodeEdit::setLines(const QStringList &lines)
{
    buffer.setLines(lines);
    ++marksGeneration;
    clearBreakpointMarkers();
    for (CodeEditView *v : views)
        visibleLinesChanged(v);
    refreshViews();
    requestRepaint();
}

void CodeEdit::showText(const QString &text)
{
    setLines(text.split(QLatin1Char('\n')));
}

void CodeEdit::clearBreakpointMarkers()
{
    for (CodeEditLine *line = buffer.firstLine(); line; line = buffer.nextLine())
        line->flags &= ~quint32(CodeEditLine::BreakpointBits);
    requestRepaint();
    if (scrollBarMarkers & BreakpointMarker)
        repaintViewScrollBars();
}

void CodeEdit::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refreshViews();
}

// Views -------------------------------------------------------------------------------------------

CodeEditView *CodeEdit::createView(int index)
{
    auto *v = new CodeEditView;
    v->attach(this);
    v->setIndex(index);
    views[index] = v;
    splitter->addWidget(v);
    return v;
}

void CodeEdit::splitWindow()
{
    if (views[1]) {
        views[0]->show();
        views[1]->show();
        return;
    }
    createView(1);
    if (QSplitterHandle *handle = splitter->handle(1))
        handle->installEventFilter(this);
    views[0]->cornerHandle()->installEventFilter(this);
    views[1]->updateGeometry();
}

bool CodeEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && views[1] &&
        (watched == splitter->handle(1) || watched == views[0]->cornerHandle()) &&
        (views[0]->textAreaHeight() <= 0 || views[1]->textAreaHeight() <= 0)) {
        views[1]->hide();
        splitter->setSizes(QVector<int>(splitter->count(), INT_MAX).toList());
        if (activeView == views[1])
            setCurrentView(views[0]);
    }
    return QWidget::eventFilter(watched, event);
}

CodeEditView *CodeEdit::setCurrentView(CodeEditView *v)
{
    CodeEditView *previous = activeView;
    activeView = v;
    if (v && v->index() >= 0)
        viewIndex = v->index();
    return previous;
}

void CodeEdit::selectView(int index)
{
    if ((index == 0 || index == 1) && views[index])
        setCurrentView(views[index]);
}

int CodeEdit::currentViewIndex() const
{
    return activeView ? activeView->index() : -1;
}

int CodeEdit::visibleViewCount() const
{
    return views[0] && views[1] && !views[0]->isHidden() && !views[1]->isHidden() ? 2 : 1;
}

int CodeEdit::topLine() const
{
    return activeView ? activeView->topLine() : 0;
}

int CodeEdit::visibleLineCount() const
{
    return activeView ? activeView->visibleRows() : 0;
}

int CodeEdit::leftColumn() const
{
    return activeView ? activeView->leftColumn() : 0;
}

int CodeEdit::textAreaWidth() const
{
    return activeView ? activeView->textAreaWidth() : 0;
}

int CodeEdit::textAreaHeight() const
{
    return activeView ? activeView->textAreaHeight() : 0;
}

int CodeEdit::rowY(int row) const
{
    const int offset = activeView ? activeView->mapTo(const_cast<CodeEdit *>(this), QPoint(0, 0)).y() : 0;
    return rowOffset(row, topLine()) + offset;
}

void CodeEdit::setTopLine(int row)
{
    if (activeView)
        activeView->setTopLine(row);
}

void CodeEdit::setLeftColumn(int column)
{
    if (activeView)
        activeView->setLeftColumn(column);
}

void CodeEdit::visibleLinesChanged(CodeEditView *v)
{
    if (!v)
        return;
    const int maximum = qMax(0, displayRowCount(qMax(v->index(), 0)) - v->visibleRows());
    QScrollBar *bar = v->verticalBar();
    if (bar->maximum() == maximum)
        return;
    const bool blocked = bar->blockSignals(true);
    bar->setMaximum(maximum);
    bar->blockSignals(blocked);
}

void CodeEdit::visibleLinesChanged()
{
    visibleLinesChanged(activeView);
}

void CodeEdit::linesChanged()
{
    for (CodeEditView *v : views)
        visibleLinesChanged(v);
    // The number column widens at 100, 1000 and 10000 lines.
    refreshViews();
}

void CodeEdit::columnsChanged()
{
    for (CodeEditView *v : views)
        if (v)
            v->updateHorizontalRange();
}

bool CodeEdit::showsLastPage()
{
    return topLine() >= displayRowCount(viewIndex) - visibleLineCount() - 1;
}

QPair<int, int> CodeEdit::rowLineRange(int line, int view)
{
    return {line, line + (buffer.isCollapsed(line, view) ? foldSize(line) : 0) + 1};
}

void CodeEdit::scrollTop()
{
    setTopLine(rowOfLine(caret.line));
}

void CodeEdit::scrollMiddle()
{
    setTopLine(rowOfLine(caret.line) - visibleLineCount() / 2);
}

void CodeEdit::scrollBottom()
{
    setTopLine(rowOfLine(caret.line) - visibleLineCount() + 1);
}

void CodeEdit::preview(int row)
{
    if (row >= 0)
        setTopLine(row - visibleLineCount() / 2);
}

bool CodeEdit::testCaretVisible(const CodeEditBufferPosition &position, bool center, bool noScroll)
{
    const int r = rowOfLine(position.line), top = topLine(), page = visibleLineCount();
    const bool centre = center || (editDepth() > 0 && (editFlags & CentreOnJump));
    if (page < 1) {
        setTopLine(margins.enabled ? r - margins.top : r);
        return false;
    }
    if (margins.enabled) {
        const int tm = margins.top, bm = margins.bottom;
        if (r < top + tm) {
            if (!noScroll) {
                if (centre && r < top - 5)
                    scrollMiddle();
                else
                    setTopLine(r - tm);
            }
            return true;
        }
        if (r < top + page - bm)
            return false;
        if (!noScroll) {
            if (centre && r > top + 4)
                scrollMiddle();
            else
                setTopLine(r + bm - page + 1);
        }
        return true;
    }
    if (r < top) {
        if (!noScroll) {
            if (centre && r < top - 5)
                scrollMiddle();
            else
                setTopLine(r);
        }
        return true;
    }
    if (r >= top + page) {
        if (!noScroll) {
            if (centre && r > top + page + 4)
                scrollMiddle();
            else
                setTopLine(r - page + 1);
        }
        return true;
    }
    return false;
}

// Edit groups -------------------------------------------------------------------------------------

void CodeEdit::setMarginsEnabled(bool on)
{
    margins.enabled = on;
}

void CodeEdit::setTopMargin(int lines)
{
    margins.top = lines;
}

void CodeEdit::setBottomMargin(int lines)
{
    margins.bottom = lines;
}

void CodeEdit::setLeftMargin(int columns)
{
    margins.left = columns;
}

void CodeEdit::setRightMargin(int columns)
{
    margins.right = columns;
}

int CodeEdit::leftScrollMargin()
{
    return margins.left;
}

int CodeEdit::rightScrollMargin()
{
    return margins.right;
}

int CodeEdit::topScrollMargin()
{
    return margins.top;
}

int CodeEdit::bottomScrollMargin()
{
    return margins.bottom;
}

bool CodeEdit::scrollMarginsEnabled()
{
    return margins.enabled;
}

void CodeEdit::requestRepaint()
{
    if (editDepth() > 0) {
        editFlags |= RepaintAll;
        wholeRepaintFlags |= RepaintAll;
        return;
    }
    update();
    for (CodeEditView *v : views)
        if (v) {
            v->update();
            // The bars paint over the view and are not repainted with it.
            v->refreshScrollBars();
        }
}

void CodeEdit::scrollWindow(int lines)
{
    beginEdit(KeepView);
    setTopLine(topLine() + lines);
    endEdit();
}

void CodeEdit::editGroupOpened(int flags)
{
    const int row = rowOfLine(caret.line) - topLine();
    caretNearTop = margins.top >= row;
    caretNearBottom = row >= visibleLineCount() - margins.bottom;
    if (flags & ClearSelection)
        dropSelection();
    if (flags & ClearBlockSelection)
        clearMultiLineBlock();
    if ((flags & ExtendSelection) && !hasSelection() && !isMultiLineBlock()) {
        anchor[0] = caret;
        anchorView[0] = bufferToViewPosition(caret);
    }
    if (flags & HoldLineTracking)
        buffer.setTrackFolds(false);
    startCaret = caret;
    startColumnCount = buffer.widestLine();
    startLeftMargin = leftMargin();
    startCollapsed[0] = buffer.collapsed[0];
    startCollapsed[1] = buffer.collapsed[1];
    // Touched before the group: repainted by whoever touched them.
    buffer.takeTouchedLines();
}

int CodeEdit::shiftOnScroll(int flags)
{
    if (flags & KeepView)
        return 0;
    int scrolled = 0;
    double width = averageCharWidth;
    const double x = viewPositionX(bufferToViewPosition(caret), &width) - leftMargin();
    const int area = textAreaWidth();
    if (x < 0) {
        setLeftColumn(int(leftColumn() - (-x / averageCharWidth + margins.left)));
        scrolled = 0x82;
    } else if (area > 0 && x + width > area) {
        setLeftColumn(int((x - area) / averageCharWidth + leftColumn() + margins.right + 1.0));
        scrolled = 0x82;
    }
    if (!margins.enabled || visibleLineCount() <= 12 || caretNearTop || caretNearBottom)
        return scrolled;
    const int row = rowOfLine(caret.line), rel = row - topLine();
    if (rel <= margins.top) {
        setTopLine(qMax(row - margins.top - 1, 0));
        scrolled = 0x82;
    } else if (rel >= visibleLineCount() - margins.bottom) {
        setTopLine(row + margins.bottom - visibleLineCount() + 1);
        scrolled = 0x82;
    }
    return scrolled;
}

void CodeEdit::editGroupClosing(int &flags)
{
    const int scrolled = shiftOnScroll(flags);
    flags |= scrolled;
    wholeRepaintFlags |= scrolled;
    // After the scroll, so that a mate left off screen is judged in the view the caret ends in; a
    // new connector is painted in this group's repaint, not left for the next one.
    if (mateMatchingMode == AlwaysMatch)
        updateMateHighlight(charAtCaret());
    if (pendingTieRepaint) {
        pendingTieRepaint = false;
        flags |= RepaintAll;
        wholeRepaintFlags |= RepaintAll;
    }
    const int wholeRepaint = RepaintAll | ExtendSelection | ClearSelection | ClearBlockSelection;
    const bool textRepaint = (flags & RepaintAll) && !(wholeRepaintFlags & wholeRepaint);
    if (flags & wholeRepaint) {
        if (!(textRepaint && repaintTouchedLines()))
            repaintTextAreas();
    } else if (!(caret == startCaret)) {
        const bool shown = caretPhase;
        if (shown) {
            caretPhase = false;
            repaintLineInViews(startCaret.line);
        }
        if (caret.line != startCaret.line)
            for (CodeEditView *v : views) {
                if (!v)
                    continue;
                const int a = rowOfLine(qMin(caret.line, startCaret.line), v->index()) - v->topLine();
                const int b = rowOfLine(qMax(caret.line, startCaret.line), v->index()) - v->topLine();
                v->update(0, a * lineHeight, leftMargin(), (b - a + 1) * lineHeight);
            }
        if (shown) {
            caretPhase = true;
            repaintCaretLines();
        }
    }
}

bool CodeEdit::repaintTouchedLines()
{
    if (!isVisible() || hasSelection() || isMultiLineBlock() || leftMargin() != startLeftMargin)
        return false;
    // Parsed now rather than in the paint, so that lines whose colours the change spoilt are known.
    prepareStyles();
    if (buffer.collapsed[0] != startCollapsed[0] || buffer.collapsed[1] != startCollapsed[1])
        return false;
    const QPair<int, int> touched = buffer.takeTouchedLines();

    // The caret's old and new rows lose and gain the current-line fill and the caret.
    const int first = std::min({touched.first, startCaret.line, caret.line});
    const int last = std::max({touched.second, startCaret.line, caret.line});
    for (CodeEditView *v : views)
        if (v) {
            const int index = qMax(v->index(), 0);
            v->repaintRows(rowOfLine(first, index) - v->topLine(),
                           last == INT_MAX ? INT_MAX : rowOfLine(last, index) - v->topLine());
            v->refreshScrollBars();
        }
    return true;
}

void CodeEdit::repaintTextAreas()
{
    for (CodeEditView *v : views)
        if (v) {
            v->repaintRows(0, INT_MAX);
            v->refreshScrollBars();
        }
}

void CodeEdit::editGroupClosed(int flags)
{
    const int columnsNow = buffer.widestLine();
    if (columnsNow != startColumnCount)
        emit numberOfColumnsChanged(columnsNow, columnsNow - startColumnCount);
    if (flags & RowsChanged)
        visibleLinesChanged();
    buffer.setTrackFolds(true);
    popupFollowUps(flags);
    if ((flags & RequestHighlights) && editorBoolSetting("Text Editor/Highlight References", false))
        requestReferenceHighlights();
    // Links found before the text or the view moved may no longer be where the mouse is.
    if ((flags & ViewMoved) && serverDocument)
        serverDocument->linksReceived = false;
}

void CodeEdit::dropSelection()
{
    // Dropping the selection ends block mode too, so the next move clamps to the line again.
    anchor[0] = anchor[1] = {-1, -1};
    selectionMode = StreamSelection;
}

void CodeEdit::editEnded(int passed, bool outermost)
{
    if (passed & ExtendSelection) {
        anchor[1] = caret;
        // A block keeps its screen column on lines too short to reach it.
        anchorView[1] = bufferToViewPosition(caret);
        refreshSelectionHighlight();
    }
    if (passed & ClearSelection)
        dropSelection();
    if (passed & ClearBlockSelection)
        clearMultiLineBlock();
    if (passed & CloseSuggestions)
        dismissEditorCompletionPopup();
    if (outermost)
        discardBackup();
    if (outermost && !(editFlags & NoFinished))
        emit finished();
}

// Caret and focus ---------------------------------------------------------------------------------

QColor CodeEdit::caretColor(const CodeEdit *widget, bool notBlock)
{
    const QColor colour = widget->schemeEntry(notBlock ? InsertCursorEntry : OverwriteCursorEntry).color;
    return colour.isValid() ? colour : widget->palette().color(QPalette::Text);
}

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
    setCaretEnabled(false, caret);
}

void CodeEdit::caretOn()
{
    setCaretEnabled(true, caret);
}

void CodeEdit::blinkSlot()
{
    if (!caretEnabled)
        return;
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0)
        blinkTimer.start(flash / 2);
    caretPhase = !caretPhase;
    repaintCaretLines();
}

bool CodeEdit::isOverwrite()
{
    return overwriteMode;
}

void CodeEdit::setOverwrite(bool on)
{
    if (on == overwriteMode)
        return;
    const bool previous = setCaretEnabled(false, caret);
    overwriteMode = on;
    setCaretEnabled(previous, caret);
    emit finished();
}

void CodeEdit::overwriteToggle()
{
    setOverwrite(!overwriteMode);
}

void CodeEdit::repaintCaretLines()
{
    if (selectionMode == BlockSelection && hasSelection()) {
        for (int line = qMin(anchor[0].line, anchor[1].line); line <= qMax(anchor[0].line, anchor[1].line); ++line)
            repaintLineInViews(line);
        return;
    }
    repaintLineInViews(caret.line);
}

void CodeEdit::repaintLineInViews(int line)
{
    for (CodeEditView *v : views)
        if (v)
            v->repaintLine(line);
}

void CodeEdit::repaintViewScrollBars()
{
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

void CodeEdit::setPointerMode(int mode)
{
    pointerMode = mode;
    if (mode != 0)
        movedSincePress = false;
}

void CodeEdit::stopPointerSelection()
{
    if (pointerMode >= 1 && pointerMode <= 3) {
        mouseTimer.stop();
        pointerMode = 0;
    }
}

CodeEdit *CodeEdit::currentEditor()
{
    return current;
}

const QList<CodeEdit *> &CodeEdit::focusList()
{
    return focused;
}

void CodeEdit::setEditorPopup(QWidget *popup)
{
    editorPopup = popup;
}

void CodeEdit::setCompletionPopup(QWidget *popup)
{
    completionPopup = popup;
}

void CodeEdit::dismissEditorPopup()
{
    if (!editorPopup)
        return;
    editorPopup->hide();
    editorPopup->deleteLater();
    editorPopup = nullptr;
}

void CodeEdit::dismissEditorCompletionPopup()
{
    if (!completionPopup)
        return;
    completionPopup->hide();
    // Kept rather than deleted: building a pop-up costs more than filling it with a list, and
    // it still goes with its editor.
    if (spareCompletionPopup && spareCompletionPopup != completionPopup)
        spareCompletionPopup->deleteLater();
    spareCompletionPopup = completionPopup;
    completionPopup = nullptr;
}

QWidget *CodeEdit::takeSpareCompletionPopup()
{
    QWidget *popup = spareCompletionPopup;
    spareCompletionPopup = nullptr;
    return popup;
}

QWidget *CodeEdit::tipPopup()
{
    return editorPopup;
}

QWidget *CodeEdit::suggestionPopup()
{
    return completionPopup;
}

bool CodeEdit::isEditorPopupVisible()
{
    return editorPopup && editorPopup->isVisible();
}

bool CodeEdit::isCompletionPopupVisible()
{
    return completionPopup && completionPopup->isVisible();
}

void CodeEdit::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    current = this;
    if (focused.value(0) != this) {
        focused.removeAll(this);
        focused.prepend(this);
    }
    setCaretEnabled(true, caret);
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
    if (popup && (popup->inherits("CodeEditFindIncrementalDialog") || popup == editorPopup ||
                  popup == completionPopup || popup->parentWidget() == this))
        return;
    stopPointerSelection();
    setCaretEnabled(false, caret);
    dismissEditorPopup();
    dismissEditorCompletionPopup();
    focusLost();
    requestRepaint();
    current = nullptr;
}

void CodeEdit::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (data->hasUrls()) {
        event->acceptProposedAction();
        return;
    }
    if (!data->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    savedDragPosition = caret;
    if (editorBoolSetting("Text Editor/Drag Drop Editing", false) && !dragCaretShown) {
        dropPosition = positionAt(event->pos(), false);
        setCaretEnabled(false, caret);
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
    const bool previous = setCaretEnabled(false, caret);
    dragCaretShown = false;
    dragTimer.stop();
    repaintLineInViews(dropPosition.line);
    setCaretEnabled(previous, caret);
}

// Folding -----------------------------------------------------------------------------------------

bool CodeEdit::showsFoldGutter() const
{
    return editorBoolSetting("Text Editor/Fold Gutter", true) && buffer.parser && buffer.parser->supportsFolding();
}

void CodeEdit::updateFoldGutter()
{
    setFoldGutterWidth(isFoldingAvailable() ? int(2 * averageCharWidth + 1) : 0);
}

void CodeEdit::setFoldGutterWidth(int width)
{
    if (width == foldGutterWidth)
        return;
    foldGutterWidth = width;
    beginEdit(RepaintAll);
    if (width == 0)
        clearAllCollapsed();
    endEdit();
    refreshViews();
}

void CodeEdit::clearCollapsed(int view)
{
    beginEdit();
    buffer.clearCollapsed(view);
    endEdit(RowsChanged | ClearBlockSelection | RepaintAll);
}

void CodeEdit::clearAllCollapsed()
{
    beginEdit();
    clearCollapsed(0);
    clearCollapsed(1);
    endEdit();
}

void CodeEdit::expandAllFolds()
{
    if (isFoldingEnabled() && activeView)
        clearCollapsed(viewIndex);
}

void CodeEdit::expandFoldAt(int lineIndex, CodeEditLine *line, int view)
{
    if (!line || line->foldKind() != CodeEditLine::FoldStart || !buffer.isCollapsed(lineIndex, view))
        return;
    beginEdit();
    buffer.setCollapsed(lineIndex, view, false);
    endEdit(RowsChanged | ClearBlockSelection | RepaintAll);
}

void CodeEdit::expandFold()
{
    if (isFoldingAvailable())
        expandFoldAt(caret.line, buffer.line(caret.line), viewIndex);
}

void CodeEdit::expandFoldRecursively()
{
    if (!isFoldingAvailable())
        return;
    CodeEditLine *caretLine = buffer.line(caret.line);
    if (!caretLine)
        return;
    int start = caret.line;
    if (caretLine->foldKind() != CodeEditLine::FoldStart) {
        start = -1;
        for (int i = caret.line; i >= 0; --i) {
            CodeEditLine *l = buffer.line(i);
            if (i == 0 || l->foldLevel < 1) {
                if (l->foldKind() == CodeEditLine::FoldStart)
                    start = i;
                break;
            }
            if (l->foldKind() == CodeEditLine::FoldStart && l->foldLevel < caretLine->foldLevel) {
                start = i;
                break;
            }
        }
        if (start < 0)
            return;
    }
    CodeEditLine *startLine = buffer.line(start);
    const int level = startLine->foldLevel;
    beginEdit();
    expandFoldAt(start, startLine, viewIndex);
    int index = start + 1;
    for (CodeEditLine *l = buffer.line(index); l && l->foldLevel > level; l = buffer.nextLine(), ++index)
        if (l->foldKind() == CodeEditLine::FoldStart) {
            expandFoldAt(index, l, viewIndex);
            buffer.line(index);
        }
    endEdit();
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
    for (CodeEditLine *line = buffer.firstLine(); line && snippetLine; line = buffer.nextLine())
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

void CodeEdit::updateDiagnosticsVisibility()
{
    const bool keep = hasLanguageServer() && editorIntSetting("Text Editor/Show Diagnostics", 1) != 0;
    if ((diagnosticsKept && !keep) || (!hasLanguageServer() && diagnosticsKept)) {
        for (CodeEditLine *line = buffer.firstLine(); line; line = buffer.nextLine())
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

const ColorSchemeEntry &CodeEdit::schemeEntry(int index) const
{
    static const ColorSchemeEntry none;
    if (index < 0 || index >= ColorScheme::EntryCount)
        return none;
    return ColorSchemes::instance().currentScheme().entries[index];
}

QColor CodeEdit::schemeColor(int index, const QColor &fallback) const
{
    const QColor colour = schemeEntry(index).color;
    return colour.isValid() ? colour : fallback;
}

QColor CodeEdit::scrollBarMarkerColor(int, CodeEditLine *line) const
{
    QColor colour;
    const quint32 flags = line->flags;
    if ((scrollBarMarkers & BreakpointMarker) && ((flags & CodeEditLine::BreakpointKindMask) >> 15) == 1)
        colour = schemeColor(BreakpointEntry, breakpointLineColour);
    if ((scrollBarMarkers & ErrorMarker) && (flags & 0x1000002))
        colour = schemeColor(ErrorEntry, Qt::red);
    else if ((scrollBarMarkers & WarningMarker) && (flags & 0x2000004))
        colour = schemeColor(WarningEntry, QColor(0xFF, 0xA0, 0));
    else if ((scrollBarMarkers & BookmarkMarker) && (flags & CodeEditLine::Bookmark))
        colour = schemeColor(BookmarkEntry, markedLineColour);
    return colour;
}

void CodeEdit::setGuidesSetting(const QString &text)
{
    if (EnvironmentPropertyValue *value =
            setting(QStringLiteral("Text Editor/Indent/") + languageOfFile(fileName) + QStringLiteral("/Column Guides")))
        value->setValue(text);
}

// Session state ------------------------------------------------------------------------------------

void CodeEdit::saveSession(QDomDocument &, QDomElement &element, const QString &)
{
    element.setAttribute(QStringLiteral("x"), caret.column);
    element.setAttribute(QStringLiteral("y"), caret.line);
    for (int i = 0; i < 2; ++i)
        if (views[i]) {
            const QString suffix = i ? QStringLiteral("1") : QString();
            element.setAttribute(QStringLiteral("top") + suffix, views[i]->topLine());
            element.setAttribute(QStringLiteral("left") + suffix, views[i]->leftColumn());
        }
    if (visibleViewCount() == 2) {
        element.setAttribute(QStringLiteral("views"), 2);
        element.setAttribute(QStringLiteral("activeView"), views[1]->hasFocus() || activeView == views[1] ? 1 : 0);
    }
    element.setAttribute(QStringLiteral("codecName"), codecName);
    if (editorKind == 0)
        element.setAttribute(QStringLiteral("useTextEdit"), QStringLiteral("1"));
    if (!openedFromFile.isEmpty())
        element.setAttribute(QStringLiteral("openedFrom"), openedFromFile);
    for (int i = 0; i < 2; ++i) {
        if (buffer.collapsed[i].isEmpty())
            continue;
        QStringList lines;
        for (int line : buffer.collapsed[i])
            lines.append(QString::number(line));
        element.setAttribute(QStringLiteral("folds") + QString::number(i), lines.join(QLatin1Char(',')));
    }
}

void CodeEdit::restoreSession(QDomDocument &, const QDomElement &element, const QString &)
{
    if (element.isNull())
        return;
    // One edit group, so that the restored state scrolls, repaints and signals once.
    beginEdit();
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
    buffer.reparse(parseMode);
    for (int i = 0; i < 2; ++i) {
        const QStringList parts =
            element.attribute(QStringLiteral("folds") + QString::number(i)).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &part : parts) {
            const int line = part.toInt(&ok);
            CodeEditLine *l = ok ? buffer.line(line) : nullptr;
            // Only lines that start a fold now can be collapsed.
            if (l && l->foldKind() == CodeEditLine::FoldStart)
                buffer.setCollapsed(line, i, true);
        }
        if (views[i])
            visibleLinesChanged(views[i]);
    }
    requestRepaint();
    endEdit();
}

// Tool tips, fonts and highlights -------------------------------------------------------------------

QString CodeEdit::foldPreview(int start, bool &truncated)
{
    truncated = false;
    CodeEditLine *first = buffer.line(start);
    if (!first)
        return QString();
    const int endLevel = first->foldLevel + 1;
    QStringList texts;
    int indent = INT_MAX;
    for (CodeEditLine *line = first; line; line = buffer.nextLine()) {
        const QString text = line->displayText(columns.tabSize, false);
        int blanks = 0;
        while (blanks < text.size() && text.at(blanks).isSpace())
            ++blanks;
        indent = qMin(indent, blanks);
        texts.append(text);
        if (line->foldKind() == CodeEditLine::FoldEnd && line->foldLevel == endLevel)
            break;
        if (texts.size() >= foldPreviewLimit) {
            truncated = buffer.nextLine() != nullptr;
            break;
        }
    }
    for (QString &text : texts)
        text = text.mid(indent);
    return texts.join(QLatin1Char('\n')) + (truncated ? QStringLiteral("\n...") : QString());
}

QString CodeEdit::expressionAt(const CodeEditBufferPosition &position, int &start, int &end) const
{
    const QString text = buffer.lineText(position.line);
    const auto identifier = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    const auto part = [&](int i) {
        if (i < 0 || i >= text.size())
            return false;
        const QChar c = text.at(i);
        return identifier(c) || c == QLatin1Char('.') ||
               (c == QLatin1Char('-') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('>')) ||
               (c == QLatin1Char('>') && i > 0 && text.at(i - 1) == QLatin1Char('-'));
    };
    const int column = position.column;
    if (column < 0 || column >= text.size())
        return QString();
    // The scan starts at the character before the mouse column, so a blank just after a name finds it.
    start = column;
    while (start > 0 && part(start - 1))
        --start;
    if (start >= column && !part(column))
        return QString();
    if (!identifier(text.at(start)))
        return QString();
    end = column;
    while (end < text.size() && part(end))
        ++end;
    return text.mid(start, end - start);
}

void CodeEdit::viewToolTip(QHelpEvent *event, CodeEditView *view)
{
    const int x = event->pos().x();
    const CodeEditBufferPosition under = positionAtPoint(event->pos(), view->topLine(), view->leftColumn(), false);
    const int lineIndex = under.line;
    const int rowTop = lineHeight * (rowOfLine(lineIndex) - view->topLine());
    const QRect rowCell(0, rowTop, view->width(), lineHeight);
    const int state = debugState();
    const bool debugging = state == 2 || state == 3;
    if (x >= leftMargin() && !debugging) {
        const CodeEditToolTip *tip = CodeEditToolTip::instance();
        if (!hasSelection() && editorBoolSetting("Text Editor/Show Tooltip", true) && !QToolTip::isVisible() &&
            !(tip && tip->isVisible())) {
            if (!CodeEditHost::current().acceptsLanguageServer(*this) || !requestHover(under, view, event->pos()))
                showAnnotationToolTip(under, event->pos(), view);
        }
        return;
    }
    if (x < iconGutterWidth) {
        tipText.clear();
        emit marginTipRequested(this, lineIndex);
        if (!tipText.isEmpty())
            QToolTip::showText(event->globalPos(), tipText, view, QRect(0, rowTop, iconGutterWidth, lineHeight));
        return;
    }
    CodeEditLine *line = buffer.line(lineIndex);
    if (x < leftMargin()) {
        if (x - iconGutterWidth >= lineNumberWidth() && foldPreviewLimit > 0 && line &&
            line->foldKind() == CodeEditLine::FoldStart && buffer.isCollapsed(lineIndex, viewIndex)) {
            bool truncated = false;
            const QString preview = foldPreview(lineIndex, truncated);
            const int gutterX = iconGutterWidth + lineNumberWidth();
            QToolTip::showText(event->globalPos(),
                               QStringLiteral("<code><pre>") + preview.toHtmlEscaped() + QStringLiteral("</pre></code>"),
                               view, QRect(gutterX, rowTop, foldGutterWidth, lineHeight));
        }
        return;
    }
    tipText.clear();
    const CodeEditBufferPosition raw = positionAtPoint(event->pos(), view->topLine(), view->leftColumn(), true);
    QString expression;
    int start = 0, end = 0;
    if (hasSelection() && anchor[0].line == anchor[1].line && isInSelection(raw)) {
        expression = selectedText();
        start = qMin(anchor[0].column, anchor[1].column);
        end = qMax(anchor[0].column, anchor[1].column);
    } else {
        expression = expressionAt(raw, start, end);
    }
    if (expression.isEmpty())
        return;
    emit dataTipRequested(this, lineIndex, expression);
    if (tipText.isEmpty())
        return;
    const int x1 = leftMargin() + int(columnX(line, columns.visualColumn(line, start), nullptr, view->leftColumn()));
    const int x2 = leftMargin() + int(columnX(line, columns.visualColumn(line, end), nullptr, view->leftColumn()));
    QToolTip::showText(event->globalPos(), tipText, view, QRect(x1, rowCell.top(), x2 - x1, lineHeight));
}

void CodeEdit::showAnnotationToolTip(const CodeEditBufferPosition &position, const QPoint &, QWidget *widget,
                                     const QVariantMap *hover)
{
    QString text;
    int first = position.column, last = position.column;
    if (hover) {
        const QVariant contents = hover->value(QStringLiteral("contents"));
        const QVariantMap map = contents.toMap();
        QString value = map.isEmpty() ? contents.toString() : map.value(QStringLiteral("value")).toString();
        if (map.value(QStringLiteral("kind")).toString() == QLatin1String("markdown"))
            value = markdownToHtmlPage(value, 0);
        if (value.size() > 4096)
            value = value.left(4096) + QStringLiteral("...");
        text = value;
        const QVariantMap range = hover->value(QStringLiteral("range")).toMap();
        const QVariantMap from = range.value(QStringLiteral("start")).toMap(), to = range.value(QStringLiteral("end")).toMap();
        if (!range.isEmpty() && from.value(QStringLiteral("line")) == to.value(QStringLiteral("line"))) {
            first = qMin(first, from.value(QStringLiteral("character")).toInt());
            last = qMax(last, to.value(QStringLiteral("character")).toInt());
        }
    }
    QList<CodeEditLineAnnotation *> found;
    appendAnnotationsAt(position, found);
    bool fixable = false;
    for (CodeEditLineAnnotation *a : found) {
        if (a->kind == CodeEditLineAnnotation::ParserLink) {
            text += QStringLiteral("<p>") + static_cast<CodeEditLineLinkAnnotation *>(a)->url.toString() +
                    QStringLiteral("<br/>Ctrl + click to follow link</p>");
        } else if (a->kind == CodeEditLineAnnotation::Diagnostic) {
            auto *d = static_cast<CodeEditLineDiagnosticAnnotation *>(a);
            text += QStringLiteral("<p><nobr><b>") + severityName(*d) + QStringLiteral(":</b> ") + d->message +
                    QStringLiteral("</nobr></p>");
            fixable = fixable || !d->codeActionData.isEmpty();
        }
        first = qMin(first, int(a->start));
        last = qMax(last, int(a->end()));
    }
    if (fixable)
        text += QStringLiteral("<p><a href='quickfix'>") + quickFixShortcutText + QStringLiteral("</a></p>");
    if (text.isEmpty())
        return;
    CodeEditLine *line = buffer.line(position.line);
    const int rowTop = lineHeight * (rowOfLine(position.line) - topLine());
    const int x1 = leftMargin() + int(columnX(line, columns.visualColumn(line, first), nullptr, leftColumn()));
    const int x2 = leftMargin() + int(columnX(line, columns.visualColumn(line, last), nullptr, leftColumn()));
    const QPoint global = widget->mapToGlobal(QPoint(x1, rowTop + lineHeight));
    CodeEditToolTip::showToolTip(this, global, text, widget, QRect(x1, rowTop, x2 - x1, lineHeight), position);
}

void CodeEdit::setupFonts()
{
    setFont(editorFont);
    const QFont base = font();
    for (int i = 0; i < 8; ++i) {
        QFont variant = base;
        variant.setWeight(i & 1 ? QFont::Bold : QFont::Normal);
        variant.setItalic(i & 2);
        variant.setUnderline(i & 4);
        styleFonts[i] = variant;
        rawStyleFonts[i] = QRawFont::fromFont(variant);
    }
    lineHeight = 1;
    ascent = 0;
    for (int i : {0, 1, 2, 4}) {
        const QFontMetrics metrics(styleFonts[i]);
        lineHeight = qMax(lineHeight, metrics.height());
        ascent = qMax(ascent, metrics.ascent());
    }
    averageCharWidth = QFontMetricsF(base).horizontalAdvance(QLatin1Char(' '));
    smallFont = base;
    smallFont.setPointSize(qMax(1, int(0.9 * base.pointSizeF())));
    numberCharWidth = QFontMetrics(smallFont).horizontalAdvance(QLatin1Char('0'));
    rawSmallFont = QRawFont::fromFont(smallFont);
    if (ready)
        updateFoldGutter();
    CodeEditPixmaps::fontChanged(lineHeight, fontSetExplicitly, ownPixmaps);
    for (CodeEditLine *line = buffer.firstLine(); line; line = buffer.nextLine())
        line->flags &= ~quint32(CodeEditLine::WidthValid);
}

void CodeEdit::setEditorFont(const QFont &font)
{
    editorFont = font;
    const int threshold = editorIntSetting("Text Editor/Antialias Threshold", 0);
    if (threshold != 0)
        editorFont.setStyleStrategy(font.pointSize() < threshold ? QFont::NoAntialias : QFont::PreferDefault);
    else
        editorFont.setStyleStrategy(QFont::PreferAntialias);
    setupFonts();
    updateFromSetting();
    refreshViews();
    requestRepaint();
    if (zoomControl)
        zoomControl->setValue(editorFont.pointSize());
    else if (readingSettings)
        return;
    else if (EnvironmentPropertyValue *value = setting(QStringLiteral("Text Editor/Font")))
        value->setValue(editorFont.toString());
}

void CodeEdit::setHighlightSelectedText(bool on)
{
    if (on == highlightAllSelectedText)
        return;
    highlightAllSelectedText = on;
    if (!hasSelection())
        return;
    beginEdit();
    if (on)
        refreshSelectionHighlight();
    else
        highlightPattern = QRegExp();
    endEdit(RepaintAll);
}

void CodeEdit::refreshReferenceHighlights()
{
    if (editorBoolSetting("Text Editor/Highlight References", false)) {
        requestReferenceHighlights();
        return;
    }
    for (CodeEditLine *line = buffer.firstLine(); line; line = buffer.nextLine())
        line->removeAnnotations(CodeEditLineAnnotation::Reference);
    requestRepaint();
}

void CodeEdit::updateMouseCursor(Qt::KeyboardModifiers modifiers)
{
    if (!activeView)
        return;
    const QPoint point = activeView->mapFrom(this, lastMousePosition);
    if (point.x() < leftMargin() || !activeView->rect().contains(point) || point.x() >= leftMargin() + textAreaWidth()) {
        setPointerShape(Qt::ArrowCursor);
        return;
    }
    const CodeEditBufferPosition under = positionAtPoint(point, topLine(), leftColumn(), false);
    if (editorBoolSetting("Text Editor/Drag Drop Editing", false) && isInSelection(under) && pointerMode != 4)
        setPointerShape(Qt::ArrowCursor);
    else if (modifiers == Qt::ControlModifier && !hasSelection() &&
             buffer.findAnnotationOfKinds(CodeEditLineAnnotation::LinkKinds, under))
        setPointerShape(Qt::PointingHandCursor);
    else
        setPointerShape(ibeamCursor ? Qt::IBeamCursor : Qt::ArrowCursor);
}

// Build marks and the diagnostic pop-up -----------------------------------------------------------------

namespace {
const BuildLog *sharedBuildLog = nullptr;
}

void CodeEdit::setBuildLog(const BuildLog *log)
{
    sharedBuildLog = log;
}

void CodeEdit::updateBuildAnnotations()
{
    updateBuildMarks();
}

void CodeEdit::updateBuildMarks()
{
    showDiagnosticPopup();
    // The marks the log asks for first, so that lines whose marks stay the same cause no repaint.
    QVector<quint32> wanted(buffer.lineCount(), 0u);
    if (sharedBuildLog && !fileName.isEmpty()) {
        const QString path = QFileInfo(fileName).absoluteFilePath();
        for (const BuildLogItem *item : sharedBuildLog->locations()) {
            const Bookmark mark = item->bookmark();
            if (mark.line <= 0 || mark.line > wanted.size() || QFileInfo(mark.file).absoluteFilePath() != path)
                continue;
            const int kind = item->kind();
            wanted[mark.line - 1] |= kind == 3   ? quint32(CodeEditLine::WarningMark)
                                     : kind > 3  ? quint32(CodeEditLine::ErrorMark)
                                     : kind == 2 ? quint32(CodeEditLine::NoteMark)
                                                 : 0u;
        }
    }
    bool changed = false;
    int index = 0;
    for (CodeEditLine *line = buffer.firstLine(); line; line = buffer.nextLine(), ++index) {
        const quint32 flags = (line->flags & ~quint32(CodeEditLine::BuildMarks)) | wanted.value(index);
        changed = changed || flags != line->flags;
        line->flags = flags;
    }
    if (changed) {
        repaintViewScrollBars();
        requestRepaint();
    }
}

void CodeEdit::showDiagnosticPopup(const BuildLogItem *message)
{
    if (shownDiagnosticPopup) {
        shownDiagnosticPopup->close();
        shownDiagnosticPopup->deleteLater();
        shownDiagnosticPopup = nullptr;
    }
    if (!message || !editorBoolSetting("Text Editor/Enable Popup Diagnostics", true) || message->kind() < 2)
        return;
    auto *strip = new WidgetStrip(nullptr, "DiagnosticPopup", Qt::ToolTip | Qt::FramelessWindowHint);
    strip->setAttribute(Qt::WA_DeleteOnClose);
    strip->setAttribute(Qt::WA_ShowWithoutActivating);
    strip->setMargin(3);
    strip->setFrameStyle(QFrame::Box | QFrame::Plain);
    strip->setLineWidth(1);
    strip->rowLayout()->setSpacing(3);
    QString text = message->messageText();
    QString badge;
    if (text.endsWith(QLatin1Char(']'))) {
        const int open = text.lastIndexOf(QLatin1Char('['), text.size() - 2);
        if (open >= 1) {
            badge = text.mid(open + 1, text.size() - open - 2);
            text = text.left(open - 1);
        }
    }
    const int kind = message->kind();
    auto *icon = new QLabel(strip);
    icon->setPixmap(gutterPixmap(kind == 2 ? 10 : kind == 3 ? 9 : 8));
    strip->addWidget(icon);
    auto *label = new QLabel(text, strip);
    if (editorBoolSetting("Text Editor/Bold Popup Diagnostics", false)) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    strip->addWidget(label);
    if (!badge.isEmpty()) {
        QFont small = strip->font();
        small.setPointSizeF(small.pointSizeF() * 0.9);
        auto *button = new CorvelToolButton(FillStyle(33), FillStyle(33), badge, small, strip);
        button->setObjectName(QStringLiteral("tool-no-background"));
        button->setAutoRaise(true);
        button->setToolTip(QString());
        strip->addWidget(button);
    }
    const CodeEditViewPosition at = bufferToViewPosition(caret);
    const QPoint caretPoint(int(viewPositionX(at, nullptr)), rowY(at.row));
    strip->move(mapToGlobal(caretPoint) + QPoint(20, -32));
    strip->setFocusPolicy(Qt::NoFocus);
    strip->show();
    shownDiagnosticPopup = strip;
    setFocus(Qt::OtherFocusReason);
}

int CodeEdit::bookmarkPaletteLine = -1;

void CodeEdit::setBookmark(const QString &name)
{
    if (name == QLatin1String("Clear"))
        clearLineBookmark(bookmarkPaletteLine);
    else
        setLineBookmark(bookmarkPaletteLine, paletteColorIndex(name));
}

void CodeEdit::setLineBookmark(int line, int fill)
{
    if (fill != 0)
        CodeEditHost::current().addBookmark(*this, line, caret.column, fill);
    else
        clearLineBookmark(line);
}

void CodeEdit::clearLineBookmark(int line)
{
    CodeEditHost::current().removeBookmarkAt(*this, line);
}

QList<QPair<int, int>> CodeEdit::bookmarksInFile() const
{
    return CodeEditHost::current().bookmarksInFile(*this);
}

void CodeEdit::setLineBookmarkMark(int line, int fill)
{
    CodeEditLine *marked = line >= 0 ? buffer.line(line) : nullptr;
    if (!marked)
        return;
    marked->flags &= ~quint32(CodeEditLine::Bookmark | CodeEditLine::BookmarkColour);
    if (fill > 0)
        marked->flags |= CodeEditLine::Bookmark | ((quint32(fill) << 5) & CodeEditLine::BookmarkColour);
    ++marksGeneration;
    repaintLineInViews(line);
    repaintViewScrollBars();
}
