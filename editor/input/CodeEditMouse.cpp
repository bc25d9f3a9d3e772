// How the editor answers the mouse: clicks and selections that follow the pointer, modified-click
// actions, margin clicks, the wheel with the text size, and dragging and dropping text and files.
#include "CodeEditHost.h"
#include <widget/EditorSettingValue.h>

#include <parsers/CodeEditCParser.h>
#include <view/CodeEditView.h>
#include <widget/CodeEdit.h>

#include <base/core/TextTransforms.h>
#include <buffer/CodeEditLineAnnotation.h>
#include <gui/groups/ShellHost.h>
#include <gui/palettes/PaletteStrip.h>
#include <gui/q3/Q3TextDrag.h>
#include <gui/widgets/CorvelSlider.h>
#include <paint/ToolkitLook.h>
#include <settings/PropertyClass.h>

#include <QApplication>
#include <QDateTime>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>
#include <QWidgetAction>

#include <cmath>
#include <tuple>

namespace {
// Answers for the editor until install() is given another host, and again after install(nullptr).
// The installed pointer is only stored and never deleted here, so its owner must keep it alive for
// as long as it is installed.
CodeEditHost defaultHost;
CodeEditHost *installedHost = nullptr;

// dropEvent passes these to beginEdit to tell three edits apart: text dropped while no pointer
// mode is active, a selection moved within the editor, and one copied within it.
constexpr int DropKind = 2, DropMoveKind = 4, DropCopyKind = 5;

// The held buttons other than the one that caused the event, with the keyboard modifiers.
int heldModifiers(const QMouseEvent *event)
{
    // Callers compare the result with a single modifier by ==, so a second held button or modifier
    // makes those tests fail. Modifiers outside these four, such as the keypad flag, are masked
    // out and cannot spoil a match.
    return int(event->buttons() & ~event->button()) |
           int(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// The click kinds' settings and the actions their values name.
const char *const clickSettings[] = {
    "Environment/Project Explorer/Middle Click Action",      nullptr,
    nullptr,
    "Environment/Project Explorer/Shift+Middle Click Action", "Environment/Project Explorer/Shift+Right Click Action",
    "Environment/Project Explorer/Ctrl+Left Click Action",   "Environment/Project Explorer/Ctrl+Middle Click Action",
    "Environment/Project Explorer/Ctrl+Right Click Action",  "Environment/Project Explorer/Alt+Left Click Action",
    "Environment/Project Explorer/Alt+Middle Click Action",  "Environment/Project Explorer/Alt+Right Click Action",
};
// The setting's text must equal a value here exactly. Any other text, the empty one included,
// means that the click has no action.
const struct {
    const char *value, *action;
} clickActions[] = {
    {"Paste", "EditPaste"},
    {"Go To Definition", "EditGoToDefinition"},
    {"Find References", "EditFindReferences"},
    {"Find in Solution", "EditFindInSolution"},
    {"Find Help", "HelpF1Help"},
    {"Go To Include", "EditFindInclude"},
    {"Go To Method", "EditFindMethod"},
};

// Gives null while no registry is set, so callers have to check the result before using it.
QAction *registeredAction(const char *id)
{
    return CodeEdit::actionRegistry ? CodeEdit::actionRegistry(QString::fromLatin1(id)) : nullptr;
}
} // namespace

CodeEditHost &CodeEditHost::current()
{
    return installedHost ? *installedHost : defaultHost;
}

void CodeEditHost::install(CodeEditHost *host)
{
    installedHost = host;
}

// A fill of 0 is how removeBookmarkAt takes a mark away, so a bookmark that should show needs
// another value.
void CodeEditHost::addBookmark(CodeEdit &edit, int line, int, int fill)
{
    edit.setLineBookmarkMark(line, fill);
}

void CodeEditHost::removeBookmarkAt(CodeEdit &edit, int line)
{
    edit.setLineBookmarkMark(line, 0);
}

QStringList CodeEditHost::projectNames() const
{
    return ShellHost::current()->projectNames();
}

// The cast gives null for a null parser too, so an editor without a parser answers false.
bool CodeEditHost::usesCParser(const CodeEdit &edit) const
{
    return dynamic_cast<const CodeEditCParser *>(edit.parser()) != nullptr;
}

// Kinds count from 1 and index clickSettings at kind - 1: kind 6 reads entry 5, the Ctrl+Left
// setting. Kinds 2 and 3 have no setting and give null, as do an unknown value and an action that
// is not registered.
QAction *CodeEdit::mouseActionFor(int kind)
{
    if (kind < 1 || kind > 11 || !clickSettings[kind - 1])
        return nullptr;
    const EnvironmentPropertyValue *setting = editorSetting(clickSettings[kind - 1]);
    const QString value = setting ? setting->effectiveValue() : QString();
    for (const auto &entry : clickActions)
        if (value == QLatin1String(entry.value))
            return registeredAction(entry.action);
    return nullptr;
}

namespace {
// The menu fills itself as it opens; its first entry, the chooser, is made active so that typing
// and Return reach it at once.
void popupWithFirstEntryActive(QMenu *menu, const QPoint &globalPosition)
{
    menu->popup(globalPosition);
    if (!menu->actions().isEmpty())
        menu->setActiveAction(menu->actions().first());
}
} // namespace

// The action must not be null. Two of the actions open a menu at the pointer instead of being
// triggered; they are recognised by comparing pointers with the registry's entries.
void CodeEdit::runClickAction(QAction *action, const QPoint &globalPosition)
{
    if (action == registeredAction("EditFindInclude"))
        popupWithFirstEntryActive(includeFilesMenu, globalPosition);
    else if (action == registeredAction("EditFindMethod"))
        popupWithFirstEntryActive(gotoFunctionMenu, globalPosition);
    else
        action->trigger();
}

// For the middle and right buttons only; mousePressEvent passes 6 and 9 itself for the left one.
// The numbers follow the order of clickSettings: Ctrl with the right button gives 5 + 3 = 8, entry
// 7, "Ctrl+Right Click Action". A plain right click or a combination of modifiers gives 0, no
// kind.
int CodeEdit::clickKind(const QMouseEvent *event) const
{
    const int held = heldModifiers(event);
    if (event->button() == Qt::MiddleButton && held == 0)
        return 1;
    const int shift = event->button() == Qt::RightButton ? 5 : 4;
    return held == Qt::ShiftModifier     ? shift
           : held == Qt::ControlModifier ? shift + 3
           : held == Qt::AltModifier     ? shift + 6
                                         : 0;
}

// The cases for the left button are tried in a fixed order: configured action, margin, drag of the
// selection, link, and last a new pointer selection. Each one that applies returns, so moving a
// case changes which of them wins.
void CodeEdit::mousePressEvent(QMouseEvent *event)
{
    lastMousePosition = event->pos();
    const CodeEditBufferPosition position = positionAt(event->pos(), virtualSpace);
    const int held = heldModifiers(event);
    // leftMargin() is measured in the view, so the point is mapped there first. Without an active
    // view no press counts as being in the margin.
    const bool inMargin = activeView && activeView->mapFrom(this, event->pos()).x() < leftMargin();
    if (event->button() == Qt::LeftButton) {
        if (held == Qt::ControlModifier || held == Qt::AltModifier)
            if (QAction *action = mouseActionFor(held == Qt::ControlModifier ? 6 : 9)) {
                // The caret moves, and the edit is closed, before the action runs, so that an
                // action working at the caret finds the clicked place.
                beginEdit(KeepView);
                setCaretPosition(position);
                endEdit();
                event->accept();
                runClickAction(action, event->globalPos());
                return;
            }
        if (inMargin) {
            marginClicked(event);
            return;
        }
        // Mode 4 marks a drag that began in this editor. dropEvent sees it, handles the drop
        // itself and sets the mode back to 0. If the mode is still 4 when the drag returns, the
        // text did not land here, and the selection is dealt with below.
        if (dragDropEditing && hasSelection() && isInSelection(position)) {
            setPointerMode(4);
            const Qt::DropAction done = execTextDrag(selectedText());
            // A drop into this editor has already ended the drag's state and moved the text.
            if (pointerMode == 4) {
                beginEdit();
                if (done == Qt::MoveAction) {
                    // Back from wherever the drag showed its caret.
                    setCaretPosition(savedDragPosition);
                    // The text was moved elsewhere, so the copy here goes. The caret is put back
                    // first, still inside the same edit.
                    deleteSelection();
                } else {
                    clearSelection();
                }
                endEdit(RepaintAll);
                setPointerMode(0);
            }
            return;
        }
        // Reached with Ctrl held only when no action is set for Ctrl+Left. The cast below relies
        // on LinkKinds matching nothing but link annotations.
        if (held == Qt::ControlModifier && !hasSelection())
            if (const CodeEditLineAnnotation *link = lines.findAnnotationOfKinds(
                    CodeEditLineAnnotation::LinkKinds, positionAt(event->pos(), false))) {
                const QString url = static_cast<const CodeEditLineLinkAnnotation *>(link)->url.toString();
                if (url.startsWith(QLatin1String("symbol")))
                    goToDefinition(position);
                else
                    CodeEditHost::current().focusURL(url);
                return;
            }
        setPointerMode(1);
        beginEdit(KeepView);
        if (event->modifiers() & Qt::ShiftModifier) {
            // The anchor must be taken before the caret moves, or the place the selection starts
            // from is lost. An existing selection keeps its anchor, and only its caret end follows
            // the click.
            if (!hasSelection())
                setAnchor(0, caretPosition());
            setCaretPosition(position);
            endEdit(ExtendSelection | RepaintAll);
        } else {
            clearMultiLineBlock();
            clearSelection();
            setSelectionMode(held == Qt::AltModifier ? BlockSelection : StreamSelection);
            // A block may start beyond the end of a line, so Alt allows virtual space whatever the
            // setting says. The anchors are then read back from the caret, not from the requested
            // position, so that all three agree.
            setCaretPosition(position, virtualSpace || held == Qt::AltModifier);
            setAnchor(0, caretPosition());
            setAnchor(1, caretPosition());
            endEdit();
        }
        // Mode 1 is now set, so mouseTick can extend the selection until the release ends it.
        mouseTimer.start(50);
        return;
    }
    if (event->button() != Qt::RightButton && event->button() != Qt::MiddleButton)
        return;
    const int kind = clickKind(event);
    QAction *action = kind ? mouseActionFor(kind) : nullptr;
    // The caret moves for a right or middle click even when no action is set for it.
    beginEdit(KeepView);
    setCaretPosition(position);
    endEdit();
    rightClickActionRun = action != nullptr;
    if (action) {
        event->accept();
        runClickAction(action, event->globalPos());
    }
}

Qt::DropAction CodeEdit::execTextDrag(const QString &text)
{
    auto *drag = new Q3TextDrag(text, this);
    // A true result means that the text was moved and the source has to remove it. False, for
    // whatever reason, is reported as a copy, so mousePressEvent leaves the text in place.
    return drag->drag() ? Qt::MoveAction : Qt::CopyAction;
}

void CodeEdit::mouseReleaseEvent(QMouseEvent *event)
{
    lastMousePosition = event->pos();
    // Only a press outside the margin starts a pointer selection (modes 1 to 3).
    if (event->button() != Qt::LeftButton || pointerMode < 1 || pointerMode > 3)
        return;
    stopPointerSelection();
    // Equal anchors mean that the pointer selected nothing. Such a click must neither copy nor
    // show the toolbar.
    if (anchor[0] == anchor[1]) {
        clearSelection();
        requestRepaint();
        return;
    }
    // The copy command's own copy: a block stays a block, and nothing is appended.
    if (editorBoolSetting("Text Editor/Copy On Mouse Select", false))
        copy(false);
    showMiniToolbar(event->globalPos());
}

// In "foo bar" column 5 gives columns 4 to 7, while column 3, the space, gives just 3 to 4. At the
// end of the line the range is empty. The column must not lie beyond the line's end, or the range
// would run backwards; callers check or clamp it first.
CodeEditSelection CodeEdit::wordAround(const CodeEditBufferPosition &position) const
{
    const QString text = lines.lineText(position.line);
    int start = position.column, end = position.column;
    if (start < text.size() && QTx::isIdentifierCharacter(text[start])) {
        while (start > 0 && QTx::isIdentifierCharacter(text[start - 1]))
            --start;
        while (end < text.size() && QTx::isIdentifierCharacter(text[end]))
            ++end;
    } else {
        end = qMin(int(text.size()), start + 1);
    }
    return {{position.line, start}, {position.line, end}};
}

void CodeEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    lastMousePosition = event->pos();
    // In the margin the second press of a double click counts as one more margin click, so two
    // quick clicks toggle twice.
    if (activeView && activeView->mapFrom(this, event->pos()).x() < leftMargin()) {
        marginClicked(event);
        return;
    }
    beginEdit();
    setCaretPosition(positionAt(event->pos(), virtualSpace));
    const QString text = lines.lineText(caretLine);
    // Tested where the caret ended up. On a space or past the text the whole line is taken, up to
    // the start of the next one, or as far as the document reaches on the last line. The start
    // line or word is kept because mouseTick extends from it in modes 3 and 2.
    if (caretColumn >= text.size() || text[caretColumn].isSpace()) {
        mouseStartLine = caretLine;
        selectRange({caretLine, 0}, lines.clampToDocument({caretLine + 1, 0}), true);
        setPointerMode(3);
    } else {
        mouseStartWord = wordAround(caretPosition());
        selectRange(mouseStartWord.anchor0, mouseStartWord.anchor1, true);
        setPointerMode(2);
    }
    endEdit(RepaintAll);
    mouseTimer.start(50);
}

// The event comes from a view and its position is in that view's coordinates, while
// lastMousePosition is in the editor's, hence the way round through the global position.
void CodeEdit::mouseMoved(QMouseEvent *event, QWidget *widget)
{
    auto *view = static_cast<CodeEditView *>(widget);
    lastMousePosition = mapFromGlobal(event->globalPos());
    movedSincePress = true;
    const QPoint inView = event->pos();
    // The fold under the pointer in the fold gutter is drawn highlighted.
    int first = -1, last = -1;
    if (foldGutterWidth > 0 && inView.x() >= leftMargin() - foldGutterWidth && inView.x() < leftMargin())
        std::tie(first, last) = foldRegionAt(positionAtPoint(inView, view->topLine(), view->leftColumn(), false).line);
    // Only a change of region or of view repaints, and then only the margin strip, so ordinary
    // pointer movement costs no drawing. The view's index is part of the test because the
    // highlight belongs to one view.
    if (first != highlightedFold[0] || last != highlightedFold[1] || highlightedFoldView != view->index()) {
        highlightedFold[0] = first;
        highlightedFold[1] = last;
        highlightedFoldView = view->index();
        view->update(0, 0, leftMargin(), view->height());
    }
    updateMouseCursor(event->modifiers());
    // Extends at once, without waiting for the timer, when the pointer leaves the selection.
    // mouseTick itself does nothing outside modes 1 to 3.
    if (inView.x() >= leftMargin() && hasSelection() &&
        !isInSelection(positionAtPoint(inView, view->topLine(), view->leftColumn(), false)))
        mouseTick();
}

// Returns the first and last line of the fold at a line, or {-1, -1}. A start line at level 0 has
// its inner lines and its end line at level 1. A nested fold starts at level 1 and ends at level
// 2, so comparing levels skips it while searching for the outer one.
std::pair<int, int> CodeEdit::foldRegionAt(int index)
{
    const auto isAt = [this](int i, int kind, int level) {
        const CodeEditLine *l = lines.line(i);
        return l && l->foldKind() == kind && l->foldLevel == level;
    };
    const CodeEditLine *line = lines.line(index);
    if (!line)
        return {-1, -1};
    int kind = line->foldKind();
    if (kind == CodeEditLine::InsideFold) {
        // The region is the one that holds the line.
        const int level = line->foldLevel - 1;
        while (index > 0 && !isAt(index, CodeEditLine::FoldStart, level))
            --index;
        if (!isAt(index, CodeEditLine::FoldStart, level))
            return {-1, -1};
        // The search for the end compares with the start line's level, so both the line and its
        // kind switch to the start that was found.
        line = lines.line(index);
        kind = CodeEditLine::FoldStart;
    }
    if (kind == CodeEditLine::FoldStart) {
        for (int i = index + 1; i < lines.lineCount(); ++i)
            if (isAt(i, CodeEditLine::FoldEnd, line->foldLevel + 1))
                return {index, i};
    } else if (kind == CodeEditLine::FoldEnd) {
        for (int i = index - 1; i >= 0; --i)
            if (isAt(i, CodeEditLine::FoldStart, line->foldLevel - 1))
                return {i, index};
    }
    return {-1, -1};
}

// Extends the selection to the last known pointer position. Mode 1 goes by characters, 2 by words
// and 3 by lines, and nothing happens before the pointer has moved.
void CodeEdit::mouseTick()
{
    if (!movedSincePress || pointerMode < 1 || pointerMode > 3)
        return;
    CodeEditBufferPosition position = positionAt(lastMousePosition, virtualSpace);
    position.line = qMax(0, position.line);
    position.column = qMax(0, position.column);
    const CodeEditSelection before = selection();
    beginEdit();
    // The caret goes to the end that follows the pointer.
    const auto extend = [this](const CodeEditBufferPosition &fixed, const CodeEditBufferPosition &moving) {
        setSelectionMode(StreamSelection);
        setAnchor(0, fixed);
        setCaretPosition(moving);
        setAnchor(1, caretPosition());
    };
    if (pointerMode == 1) {
        setCaretPosition(position, virtualSpace || selectionMode == BlockSelection);
        setAnchor(1, caretPosition());
    } else if (pointerMode == 2) {
        // The word first clicked stays selected in whichever direction the pointer goes. With
        // "two" double-clicked in "one two three" (columns 4 to 7), the pointer at column 1 fixes
        // 7 and moves the caret to 0; at column 10 it fixes 4 and moves the caret to 13.
        const CodeEditSelection word = wordAround(lines.clampToDocument(position));
        if (position < mouseStartWord.anchor0)
            extend(mouseStartWord.anchor1, word.anchor0);
        else if (mouseStartWord.anchor1 < position)
            extend(mouseStartWord.anchor0, word.anchor1);
        else
            extend(mouseStartWord.anchor0, mouseStartWord.anchor1);
    } else {
        const CodeEditBufferPosition startLineEnd = lines.clampToDocument({mouseStartLine + 1, 0});
        setCaretPosition(position);
        if (caretLine < mouseStartLine)
            extend(startLineEnd, {caretLine, 0});
        else
            extend({mouseStartLine, 0}, lines.clampToDocument({caretLine + 1, 0}));
    }
    refreshSelectionHighlight();
    const CodeEditSelection after = selection();
    // A tick that leaves both anchors where they were asks for no full repaint, which matters
    // because ticks go on while the pointer rests.
    endEdit(after.anchor0 == before.anchor0 && after.anchor1 == before.anchor1 ? 0 : RepaintAll);
}

void CodeEdit::marginClicked(QMouseEvent *event)
{
    const QPoint inView = activeView ? activeView->mapFrom(this, event->pos()) : event->pos();
    const int line = positionAtPoint(inView, topLine(), leftColumn(), false).line;
    event->accept();
    if (event->modifiers() & Qt::AltModifier) {
        // The palette's signal carries only a string, so the line has to be recorded before the
        // menu opens.
        setBookmarkPaletteLine(line);
        if (line < 0 || line >= lines.lineCount())
            return;
        QMenu menu(this);
        auto *palette = new PaletteStrip(&menu, "BookmarkPalette", 1, true);
        // Connected before the menu's close, so the bookmark is set first. The menu lives on the
        // stack and exec() blocks until it closes; the palette goes with it.
        connect(palette, qOverload<const QString &>(&PaletteStrip::selected), this, &CodeEdit::setBookmark);
        connect(palette, qOverload<const QString &>(&PaletteStrip::selected), &menu, &QMenu::close);
        auto *item = new QWidgetAction(&menu);
        item->setDefaultWidget(palette);
        menu.addAction(item);
        menu.exec(event->globalPos());
        return;
    }
    CodeEditLine *object = lines.line(line);
    if (!object)
        return;
    // Left of the fold gutter is the breakpoint area; the rest of the margin toggles the fold.
    if (inView.x() < leftMargin() - foldGutterWidth) {
        bool flag = false;
        const int state = breakpointState(line, object, flag);
        // A plain click turns 0 into 1 and anything else into 0. With Ctrl, 0 becomes 1, and then
        // 1 and 2 alternate through 3 - state, so Ctrl never clears a breakpoint.
        const int next = !(event->modifiers() & Qt::ControlModifier) ? (state == 0 ? 1 : 0)
                         : state == 0                                ? 1
                                                                     : 3 - state;
        setLineBreakpointState(line, next);
        requestRepaint();
    } else {
        toggleFoldAt(line, object, viewIndex);
    }
}

void CodeEdit::viewWheelEvent(QWheelEvent *event)
{
    wheelEvent(event);
}

void CodeEdit::wheelEvent(QWheelEvent *event)
{
    dismissEditorPopup();
    dismissEditorCompletionPopup();
    event->accept();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const Qt::MouseButtons buttons = event->buttons();
    // Some platforms report a wheel turned with Alt held as horizontal, so the x delta serves when
    // y is 0, and the branches below accept Alt in either direction.
    const bool horizontal = event->angleDelta().y() == 0 && event->angleDelta().x() != 0;
    const int delta = horizontal ? event->angleDelta().x() : event->angleDelta().y();
    if ((modifiers & Qt::AltModifier) && !(buttons & Qt::LeftButton)) {
        if (delta < 0)
            pageDown();
        else
            pageUp();
    } else if (modifiers & Qt::ControlModifier) {
        if (!editorBoolSetting("Text Editor/Mouse Wheel Adjusts Font Size", true))
            return;
        showTextSizePopup(event->globalPosition().toPoint());
        if (delta < 0)
            decreaseTextSize();
        else
            increaseTextSize();
    } else if ((!horizontal || (modifiers & Qt::AltModifier)) && !(modifiers & Qt::ShiftModifier)) {
        // Alt gets this far only with the left button held, which still scrolls by lines. Another
        // held button stops the scrolling.
        const int others = (int(buttons) | int(modifiers)) & ~(int(Qt::AltModifier) | int(Qt::LeftButton));
        if (others != 0)
            return;
        // High-resolution wheels send small deltas: they add up until a whole line is due.
        const int lines = QApplication::wheelScrollLines();
        const int total = wheelRemainder + delta;
        // With 3 lines a notch and deltas of 15, the totals 15 and 30 give no line; 45 gives
        // 1.125, so one line scrolls, 40 is used up and 5 is carried over. A full notch of 120
        // gives 3 lines and leaves 0. With 0 lines a notch n stays 0, and the division by lines is
        // not reached.
        const int n = int(std::trunc(total / 120.0 * lines));
        wheelRemainder = n == 0 ? total : total - int(std::trunc(double(n) / lines * 120));
        if (n != 0)
            scrollWindow(-n);
    } else {
        setLeftColumn(leftColumn() - delta / 120);
    }
}

// A zoomed size is the user's for this editor: a later reading of the settings keeps it. The font
// setter sizes the icon gutter for the new line height.
void CodeEdit::zoomIn()
{
    // The limits here and in zoomOut, 36 and 6, match the slider's range in createTextSizeStrip;
    // change them together.
    if (editorFont.pointSize() >= 36)
        return;
    fontSetExplicitly = true;
    setFontSize(editorFont.pointSize() + 1);
}

void CodeEdit::zoomOut()
{
    if (editorFont.pointSize() <= 6)
        return;
    fontSetExplicitly = true;
    setFontSize(editorFont.pointSize() - 1);
}

void CodeEdit::decreaseTextSize()
{
    zoomOut();
}

void CodeEdit::increaseTextSize()
{
    zoomIn();
}

void CodeEdit::restoreTextSize()
{
    // Back to the font of the settings, which a later reading of them applies again.
    fontSetExplicitly = false;
    QString stored;
    // The stored value comes first, then the default of its property class. If both are empty, the
    // 10 point monospace font below remains.
    if (EnvironmentPropertyValue *value = editorSetting("Text Editor/Font")) {
        stored = value->value();
        if (stored.isEmpty() && value->propertyClass())
            stored = value->propertyClass()->defaultValue();
    }
    QFont font = defaultMonospaceFont(10);
    if (!stored.isEmpty())
        font.fromString(stored);
    // Raised only around the setter, to mark this font as one from the settings and not the user's
    // choice.
    readingSettings = true;
    setEditorFont(font);
    readingSettings = false;
    requestRepaint();
}

void CodeEdit::saveTextSize()
{
    // The keep button sits in the text size pop-up or in the context menu, and that pop-up goes with it.
    QWidget *popup = QApplication::activePopupWidget();
    // Without an open pop-up nothing is saved, even if the setting exists.
    if (!popup)
        return;
    if (EnvironmentPropertyValue *value = editorSetting("Text Editor/Font"))
        value->setFontValue(editorFont);
    popup->close();
}

QWidget *CodeEdit::createTextSizeStrip(QWidget *parent, const char *name, Qt::WindowFlags flags)
{
    auto *strip = new WidgetStrip(parent, name, flags);
    auto *slider = new CorvelSlider(strip, "TextSize");
    slider->slider()->setOrientation(Qt::Horizontal);
    slider->slider()->setRange(6, 36);
    slider->slider()->setPageStep(3);
    // The range and value are set before valueChanged is connected, so building the strip does not
    // itself set the font size.
    slider->slider()->setValue(editorFont.pointSize());
    for (const auto &[button, id] : {std::pair{slider->decrementButton(), "EditDecreaseTextSize"},
                                     std::pair{slider->incrementButton(), "EditIncreaseTextSize"}})
        if (QAction *action = registeredAction(id))
            button->setIcon(action->icon());
    connect(slider->slider(), &QAbstractSlider::valueChanged, this, &CodeEdit::setFontSize);
    auto *keep = new QToolButton(strip);
    keep->setAutoRaise(true);
    keep->setToolTip(QStringLiteral("Make text size change permanent"));
    connect(keep, &QToolButton::clicked, this, &CodeEdit::saveTextSize);
    strip->addWidget(slider, 1);
    strip->addWidget(keep);
    zoomControl = slider->slider();
    return strip;
}

void CodeEdit::showTextSizePopup(const QPoint &globalPosition)
{
    // An open pop-up is reused and only moved, so repeated wheel steps do not stack new ones.
    // WA_DeleteOnClose destroys it when it closes, and the next call then builds another.
    if (!sizePopup) {
        auto *popup = static_cast<WidgetStrip *>(createTextSizeStrip(this, "TextSizePopup", Qt::Popup));
        popup->setAttribute(Qt::WA_DeleteOnClose);
        popup->setFrameStyle(QFrame::Box | QFrame::Plain);
        popup->setLineWidth(1);
        popup->setMargin(3);
        popup->setMinimumSize(100, 20);
        sizePopup = popup;
    }
    sizePopup->move(globalPosition + QPoint(10, -40));
    sizePopup->show();
}

void CodeEdit::dragMoveEvent(QDragMoveEvent *event)
{
    const QMimeData *data = event->mimeData();
    // Files are tested before text, since a drag may carry both, and they are accepted even when
    // dragging text is switched off.
    if (data->hasUrls()) {
        event->acceptProposedAction();
        return;
    }
    if (!data->hasText() || !dragDropEditing) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    CodeEditBufferPosition position = positionAt(event->pos(), false);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Over the top row the view scrolls back one row at a time, at most once in 50 ms, since move
    // events can arrive much faster. The text under the pointer shifts by that row, so the
    // position moves up a line with it.
    if (rowOfLine(position.line) == topLine() && position.line > 0 && now - lastDragScroll > 50) {
        lastDragScroll = now;
        scrollDown();
        position.line -= 1;
    }
    if (!(position == dropPosition)) {
        // The old line must be repainted before dropPosition is overwritten, or its drop caret
        // would stay on screen.
        repaintLineInViews(dropPosition.line);
        dropPosition = position;
        repaintLineInViews(dropPosition.line);
    }
}

void CodeEdit::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    // Done before the data is looked at, so the drag's caret goes away even when the drop is then
    // ignored.
    if (dragCaretShown) {
        dragCaretShown = false;
        dragTimer.stop();
        repaintLineInViews(dropPosition.line);
        setCaretEnabled(hasFocus(), caretPosition());
    }
    if (data->hasUrls()) {
        for (const QUrl &url : data->urls())
            if (url.isLocalFile())
                CodeEditHost::current().openTextFile(*this, url.toLocalFile());
        event->acceptProposedAction();
        return;
    }
    if (!data->hasText() || !dragDropEditing) {
        event->ignore();
        return;
    }
    CodeEditBufferPosition position = positionAt(event->pos(), false);
    const QString text = data->text();
    // A mode other than 0 means that the drag began here. Setting it to 0 tells mousePressEvent,
    // still waiting in execTextDrag, that the drop is settled and that it must not delete the
    // selection again.
    if (pointerMode != 0) {
        setPointerMode(0);
        // Dropping the selection onto itself changes no text; like a plain click, it only removes
        // the selection.
        if (isInSelection(position)) {
            beginEdit();
            clearSelection();
            endEdit(RepaintAll);
            savedDragPosition = caretPosition();
            event->acceptProposedAction();
            return;
        }
        const bool move = event->dropAction() == Qt::MoveAction;
        beginEdit(0, move ? DropMoveKind : DropCopyKind);
        if (move) {
            // Where the pointer pointed in the text as it was before the selection left it.
            const CodeEditSelection moved = selection();
            const CodeEditBufferPosition from = moved.earlier(), to = moved.later();
            if (to < position || to == position)
                position = position.line == to.line
                               ? CodeEditBufferPosition(from.line, from.column + position.column - to.column)
                               : CodeEditBufferPosition(position.line - (to.line - from.line), position.column);
            deleteSelection();
        }
        clearSelection();
        setCaretPosition(position);
        // The anchor marks where the inserted text begins, and ExtendSelection ends the edit as it
        // does for a Shift click. Text dropped from elsewhere gets neither.
        setAnchor(0, caretPosition());
        insertTextAtCaret(text);
        endEdit(ExtendSelection);
    } else {
        beginEdit(0, DropKind);
        clearSelection();
        setCaretPosition(position);
        insertTextAtCaret(text);
        endEdit();
    }
    savedDragPosition = caretPosition();
    event->acceptProposedAction();
}

void CodeEdit::enterEvent(QEvent *event)
{
    mouseInside = true;
    QWidget::enterEvent(event);
}

void CodeEdit::leaveEvent(QEvent *event)
{
    mouseInside = false;
    QWidget::leaveEvent(event);
}

// The case commands work on the selection, so in these three methods the word at the caret has to
// be selected first.
void CodeEdit::uppercaseWord()
{
    selectWord();
    uppercaseSelection();
}

void CodeEdit::lowercaseWord()
{
    selectWord();
    lowercaseSelection();
}

void CodeEdit::switchCaseWord()
{
    selectWord();
    switchCaseSelection();
}
