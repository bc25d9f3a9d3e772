/*
 * Shows the debugger's listing of an address range and keeps its place by address, since line
 * numbers shift whenever the listing changes. A change of range, mode or cache goes to the listing
 * source first, then a refresh is requested, and showLocation turns the stored addresses into
 * lines again. The movement slots test for the ends of the listing and grow the range before the
 * base class moves the caret. The debugger is looked up anew for each operation, so it may come
 * and go while the editor lives.
 */
#include "DisassemblyCodeEdit.h"
#include "DisassemblyListingSource.h"
#include "DisassemblyWindowIcon.h"

#include <buffer/CodeEditLine.h>
#include <input/CodeEditHost.h>
#include <widget/EditorSettingValue.h>

#include <gui/actions/GUIBuilder.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <view/CodeEditScrollBar.h>
#include <view/CodeEditView.h>

#include <QContextMenuEvent>
#include <QIcon>
#include <QShowEvent>

std::function<DisassemblyListingSource *()> DisassemblyCodeEdit::currentDebugger;

namespace {
DisassemblyListingSource *debugger()
{
    // An unset function and one that returns null look the same to callers, which need only one
    // null test.
    return DisassemblyCodeEdit::currentDebugger ? DisassemblyCodeEdit::currentDebugger() : nullptr;
}

const char showFoldsKey[] = "Environment/Debugger/Disassembly Show Folds";

// Instruction lines open with four blanks; the visible-white-space marks count as blanks.
bool isIndented(const QString &text)
{
    // Short lines must leave here, because the loop below reads four characters without checking
    // the length.
    if (text.size() < 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        const QChar c = text.at(i);
        // Only Latin-1 blanks and the visible-space marks indent; wider spaces are text.
        if (c.unicode() > 0x00FE || (!c.isSpace() && c != QChar(0x00B7) && c != QChar(0x00BB)))
            return false;
    }
    return true;
}

void addRegistered(QMenu *menu, std::initializer_list<const char *> ids)
{
    for (const char *id : ids)
        if (QAction *action = CodeEdit::actionRegistry ? CodeEdit::actionRegistry(QString::fromLatin1(id)) : nullptr)
            menu->addAction(action);
}
} // namespace

DisassemblyCodeEdit::DisassemblyCodeEdit(QWidget *parent) : CodeEdit(parent, {}, 2, false)
{
    setReadOnly(LockedReadOnly, true);
    setWindowIcon(disassemblyWindowIcon());
    // The bar's arrows past either end grow the range as the keys do.
    connect(view(0)->verticalBar(), &CorvelScrollBar::moveDown, this, &DisassemblyCodeEdit::nextLine);
    connect(view(0)->verticalBar(), &CorvelScrollBar::moveUp, this, &DisassemblyCodeEdit::prevLine);
    setLineNumberMode(AddressNumbers);
    setFileName(QStringLiteral("disassembly"));
    setSyntaxChecker(nullptr);
    setParser(&parser);
    // The listing is fetched when the editor is first shown during a debug session.
    markListingStale();
}

DisassemblyCodeEdit::~DisassemblyCodeEdit()
{
    // The parser is a member and is destroyed before the base class, which must not keep a pointer
    // to it.
    setParser(nullptr);
}

int DisassemblyCodeEdit::debugState() const
{
    DisassemblyListingSource *source = debugger();
    return source ? source->debugState() : 0;
}

bool DisassemblyCodeEdit::debuggerMarkersOn() const
{
    return debugState() != 0;
}

qint64 DisassemblyCodeEdit::lineAddress(int line) const
{
    DisassemblyListingSource *source = debugger();
    return source ? source->disassemblyAddressOfLine(line + 1) : -1;
}

int DisassemblyCodeEdit::lineBreakpointState(int line, bool &trace)
{
    return lineAddressBreakpointState(line, trace);
}

void DisassemblyCodeEdit::setLineBreakpointState(int line, int state)
{
    setLineAddressBreakpointState(line, state);
}

bool DisassemblyCodeEdit::setRunToBreakpoint()
{
    const int line = caretPosition().line;
    // The address is tested first, so the host is never asked about a label or source line.
    return lineAddress(line) >= 0 && CodeEditHost::current().setRunToBreakpoint(*this, line + 1);
}

bool DisassemblyCodeEdit::setNextStatement()
{
    const int line = caretPosition().line;
    return lineAddress(line) >= 0 && CodeEditHost::current().setNextStatement(*this, line + 1);
}

void DisassemblyCodeEdit::locate(uint64_t address, bool mark)
{
    if (DisassemblyListingSource *source = debugger())
        source->setDisassemblyRange(address);
    // Stored even without a debugger or while the listing is stale, so that a later showLocation
    // can still find the place.
    executionAddress = shownAddress = address;
    markExecution = mark;
    requestListingRefresh();
    showLocation();
}

QStringList DisassemblyCodeEdit::listingLines()
{
    DisassemblyListingSource *source = debugger();
    return source ? source->disassemblyListing() : QStringList();
}

void DisassemblyCodeEdit::setLines(const QStringList &lines)
{
    // The new text and its folds form one edit, and finished() is emitted only after that edit has
    // ended.
    beginEdit(RepaintAll);
    setTopLine(0);
    CodeEdit::setLines(lines);
    markSourceFolds(*this);
    endEdit();
    emit finished();
}

// For "main:", "    push", "    mov", "foo:", the first instruction turns "main:" into a fold
// start, both instructions become inside lines at level 1, and reaching "foo:" turns "    mov"
// into the fold's end. Indented lines before the first unindented one have no header and stay
// unfolded.
void DisassemblyCodeEdit::markSourceFolds(CodeEdit &edit)
{
    CodeEditLine *header = nullptr, *lastIndented = nullptr;
    bool inBlock = false, blockStarted = false;
    for (int i = 0; i < edit.lines.lineCount(); ++i) {
        CodeEditLine *line = edit.lines.line(i);
        if (isIndented(line->text)) {
            if (header) {
                if (!blockStarted)
                    header->setFoldKind(CodeEditLine::FoldStart);
                blockStarted = true;
                line->foldLevel = 1;
                line->setFoldKind(CodeEditLine::InsideFold);
            }
            lastIndented = line;
            inBlock = true;
            continue;
        }
        // This must run before header is replaced: it closes the block of the previous header. A
        // block of one instruction has its inside mark overwritten by the end mark.
        if (inBlock && header && lastIndented)
            lastIndented->setFoldKind(CodeEditLine::FoldEnd);
        header = line;
        inBlock = blockStarted = false;
    }
    edit.requestRepaint();
}

bool DisassemblyCodeEdit::showsFoldGutter() const
{
    return editorBoolSetting(showFoldsKey, true);
}

void DisassemblyCodeEdit::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    contextMenu(event);
}

void DisassemblyCodeEdit::contextMenu(QContextMenuEvent *event)
{
    DisassemblyListingSource *source = debugger();
    if (!source || !CodeEditHost::current().hasCurrentDebugger())
        return;
    auto *menu = new CorvelPopupMenu(this, "DisassemblyContextMenu");
    for (const char *key : {"Environment/Debugger/Disassembly Show Labels", "Environment/Debugger/Disassembly Show Source"})
        if (EnvironmentPropertyValue *value = editorSetting(key))
            GUIBuilder::addPropertyItem(menu, value, QString());
    menu->addSeparator();
    addRegistered(menu, {"BreakpointToggle"});
    // State 3 is a stopped program; while it runs, these two commands are left out.
    if (debugState() == 3)
        addRegistered(menu, {"Debug.RunToCursor", "Debug.SetNextStatement"});
    const QStringList modes = source->disassemblyModes();
    if (!modes.isEmpty()) {
        auto *modeMenu = new CorvelPopupMenu(menu, "DisassemblyMode");
        modeMenu->setTitle(QStringLiteral("Disassembl&y Mode"));
        menu->addMenu(modeMenu);
        const QString current = source->disassemblyMode();
        for (int i = 0; i < modes.size(); ++i) {
            // The index is captured by value, as the loop variable is gone when the item is
            // chosen.
            QAction *item = modeMenu->addAction(modes.at(i), this, [this, i] { changeMode(i); });
            item->setCheckable(true);
            item->setChecked(modes.at(i) == current);
        }
    }
    const QIcon *refresh = iconPixmap(QStringLiteral("Refresh"));
    menu->addAction(refresh ? *refresh : QIcon(), QStringLiteral("Refresh"), this, &DisassemblyCodeEdit::refreshDisassembly);
    addFoldingMenu(menu);
    // Runs once all submenus exist, since it reaches only the menus that are already children.
    for (QMenu *shown : menu->findChildren<QMenu *>())
        clearShortcuts(shown);
    clearShortcuts(menu);
    menu->exec(event->globalPos());
    // exec() blocks until the menu closes, so it can be deleted here, together with the mode menu
    // it owns.
    delete menu;
}

void DisassemblyCodeEdit::showLocation()
{
    DisassemblyListingSource *source = debugger();
    // Addresses cannot be matched to the lines of a stale listing; showEvent calls again once the
    // listing has been fetched.
    if (isListingStale() || !source)
        return;
    // The debugger numbers listing lines from 1, as gotoLine and the located line do.
    setLocatedLine(markExecution ? source->disassemblyLineOfAddress(executionAddress) : 0);
    // With no line for the address this is 0, and the caret keeps its line while the columns below
    // are still reset.
    const int line = source->disassemblyLineOfAddress(shownAddress);
    if (line > 0)
        gotoLine(line, -1);
    setCaretColumn(0);
    setLeftColumn(0);
    requestRepaint();
}

void DisassemblyCodeEdit::growRange(bool up)
{
    DisassemblyListingSource *source = debugger();
    if (!source)
        return;
    const int64_t address = source->disassemblyAddressOfLine(caretLine + 1);
    source->extendDisassemblyRange(up);
    requestListingRefresh();
    showLocation();
    // showLocation has just moved the caret to the shown address, so this second jump brings it
    // back to where the user was.
    const int line = address < 0 ? 0 : source->disassemblyLineOfAddress(uint64_t(address));
    if (line > 0)
        gotoLine(line, -1);
}

bool DisassemblyCodeEdit::isAtBottom() const
{
    auto *self = const_cast<DisassemblyCodeEdit *>(this);
    // With 100 rows and 30 visible, a top line of 69 or more counts as the bottom.
    return topLine() >= self->displayRowCount(currentViewIndex()) - visibleLineCount() - 1;
}

void DisassemblyCodeEdit::nextLine()
{
    if (isAtBottom())
        growRange(false);
}

void DisassemblyCodeEdit::nextPage()
{
    const int rows = displayRowCount(currentViewIndex());
    if (topLine() + visibleLineCount() >= rows - visibleLineCount())
        growRange(false);
}

void DisassemblyCodeEdit::prevLine()
{
    // Both the view and the caret must be at the start; with the caret further down, moving up
    // needs no new lines yet.
    if (topLine() == 0 && caretLine == 0)
        growRange(true);
}

void DisassemblyCodeEdit::lineUp()
{
    // Growing comes first: the caret's instruction then has new lines above it, into which the
    // base class can move.
    prevLine();
    CodeEdit::lineUp();
}

void DisassemblyCodeEdit::pageUp()
{
    prevLine();
    CodeEdit::pageUp();
}

void DisassemblyCodeEdit::lineDown()
{
    nextLine();
    CodeEdit::lineDown();
}

void DisassemblyCodeEdit::pageDown()
{
    nextPage();
    CodeEdit::pageDown();
}

void DisassemblyCodeEdit::scrollUp()
{
    lineUp();
}

void DisassemblyCodeEdit::scrollDown()
{
    lineDown();
}

void DisassemblyCodeEdit::scrollWindow(int lines)
{
    // At either end, the request becomes a single line step whatever its size, so -3 at the top
    // moves up one line. That step can grow the range.
    if (lines < 0 && topLine() == 0)
        scrollUp();
    else if (lines >= 1 && isAtBottom())
        scrollDown();
    else
        CodeEdit::scrollWindow(lines);
}

void DisassemblyCodeEdit::changeMode(int index)
{
    DisassemblyListingSource *source = debugger();
    if (!source)
        return;
    // The mode list is fetched again here, and value() yields an empty string if the index no
    // longer fits.
    source->setDisassemblyMode(source->disassemblyModes().value(index));
    requestListingRefresh();
    showLocation();
}

void DisassemblyCodeEdit::refreshDisassembly()
{
    DisassemblyListingSource *source = debugger();
    if (!source)
        return;
    // The cache is dropped before the refresh is requested, so the source cannot answer from old
    // contents.
    source->clearDisassemblyCache();
    requestListingRefresh();
    showLocation();
}

void DisassemblyCodeEdit::settingChanged(const QString &key)
{
    CodeEdit::settingChanged(key);
    if (key == QLatin1String(showFoldsKey))
        updateFoldGutter();
    if (key == QLatin1String("Environment/Debugger/Disassembly Show Labels") ||
        key == QLatin1String("Environment/Debugger/Disassembly Show Source") || key == QLatin1String(showFoldsKey))
        refreshDisassembly();
}

void DisassemblyCodeEdit::showEvent(QShowEvent *event)
{
    // Read before the base class may fetch the listing. The caret jumps only if this showing made
    // a stale listing current; otherwise the user's position is kept.
    const bool stale = isListingStale();
    // The base fetches a stale listing while a program is debugged.
    CodeEdit::showEvent(event);
    if (stale && !isListingStale())
        showLocation();
}
