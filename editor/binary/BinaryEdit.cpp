/*
 * Turns keys, mouse events and undo steps into changes of the bytes behind a BinaryEditInterface
 * and paints them in rows of 16. A key is first looked up in a map of slot names; one not found
 * there is typed as a character or a hexadecimal digit. The edits go on to setCaret(), which
 * scrolls, lengthens extendable data when needed and drops the selection, so code that selects
 * must set the anchor after it. Edits also leave records of old and new values, which undo() and
 * redo() replay through applyRecord(). The scroll bar mirrors the top address and is updated with
 * its signals blocked.
 */
#include "BinaryEdit.h"

#include "FileBinaryEdit.h"

#include <input/CaretKeyBindings.h>

#include <base/core/Logging.h>
#include <base/core/ProductInformation.h>
#include <gui/actions/Actions.h>
#include <gui/actions/GuiSettings.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/q3/Q3Accel.h>
#include <gui/q3/Q3Action.h>
#include <gui/qtx/QTxWidgets.h>

#include <QAction>
#include <QApplication>
#include <QDomElement>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

// Overwriting is the initial mode. The flag alone does not make typing insert: typeCharacter()
// also requires data that are not of fixed size.
bool BinaryEdit::binaryInsertMode = false;

namespace {
// The binary editor's own keys besides the caret keys both editors share.
const KeyBinding keyTable[] = {
    {Qt::Key_Delete, "del()"},
    {Qt::Key_Insert, "toggleOverwrite()"},
    {Qt::CTRL | Qt::Key_Down, "scrollUp()"},
    {Qt::CTRL | Qt::Key_Up, "scrollDown()"},
    {Qt::Key_Home, "lineStart()"},
    {Qt::SHIFT | Qt::Key_Home, "lineStartExtend()"},
    {Qt::CTRL | Qt::Key_PageUp, "sectorUp()"},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_PageUp, "sectorUpExtend()"},
    {Qt::CTRL | Qt::Key_PageDown, "sectorDown()"},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown, "sectorDownExtend()"},
};

// Gives 0 to 15 for a digit in either case, so 'b' is 1 + 10 = 11. The -1 for other codes lets
// typeCharacter() refuse the key.
int hexDigit(int code)
{
    if (code >= '0' && code <= '9')
        return code - '0';
    if (code >= 'a' && code <= 'f')
        return code - 'a' + 10;
    if (code >= 'A' && code <= 'F')
        return code - 'A' + 10;
    return -1;
}
} // namespace

BinaryEdit::BinaryEdit(QWidget *parent, Qt::WindowFlags flags, BinaryEditInterface *data)
    : QWidget(parent, flags), bytes(data)
{
    construct();
}

// The order of the members in the class matters: ownBytes is declared before bytes and so is
// already set when bytes takes its pointer.
BinaryEdit::BinaryEdit(QWidget *parent, Qt::WindowFlags flags, const Path &path)
    : QWidget(parent, flags), ownBytes(new FileBinaryEdit(path)), bytes(ownBytes.get())
{
    setWindowTitle(QFileInfo(path.toString()).fileName());
    construct();
}

BinaryEdit::~BinaryEdit() = default;

// The common part of both constructors. It reads the size of the data at once, so bytes must be
// set before the call.
void BinaryEdit::construct()
{
    setObjectName(QStringLiteral("$ide_binary_edit"));
    // The columns are laid out in character widths, so a proportional list-view font keeps its
    // size and weight on a fixed-pitch family.
    setFont(fixedPitchFont(*listViewFont()));
    const QFontMetrics metrics(font());
    spacing = metrics.lineSpacing();
    fontHeight = metrics.height();
    ascent = metrics.ascent();
    charWidth = QTx::characterWidth(metrics, QLatin1Char(' '));
    setFocusPolicy(Qt::StrongFocus);

    // The last row is size / 16, so 32 bytes give rows 0 to 2: row 2 is empty but holds address
    // 32, just past the end, where extendable data can grow.
    bar = new QScrollBar(Qt::Vertical, this);
    bar->resize(16, 40);
    bar->setRange(0, int(bytes->size() / 16));
    connect(bar, &QScrollBar::valueChanged, this, &BinaryEdit::setTopLine);
    bar->show();

    QPalette white = palette();
    white.setBrush(backgroundRole(), QColor(255, 255, 255));
    setPalette(white);
    // Qt no longer clears the background before a paint event, so paintEvent() has to fill the
    // whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);

    accelerator = new Q3Accel(this);
    accelerator->insertItem(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    connect(accelerator, &Q3Accel::activated, this, &BinaryEdit::sectorDown);
    for (const KeyBinding &entry : caretKeyBindings())
        keys.insert(entry.key, QStringLiteral("1") + QLatin1String(entry.slot));
    // Inserted after the shared caret keys because QMap::insert() replaces the value of an
    // existing key: where both tables have a key, the entry of this editor wins. The "1" is the
    // prefix that Qt's SLOT() macro puts before a signature.
    for (const KeyBinding &entry : keyTable)
        keys.insert(entry.key, QStringLiteral("1") + QLatin1String(entry.slot));

    const auto makeAction = [this](const char *name, const char *text, const char *menuText, int key, bool toggle,
                                   const char *icon) {
        const QIcon *image = iconPixmap(QString::fromLatin1(icon));
        auto *action = new Q3Action(QString::fromLatin1(text), image ? *image : QIcon(), QString::fromLatin1(menuText),
                                    QKeySequence(key), this, name, toggle);
        // Each binary editor of a window answers its own keys.
        action->menuAction()->setShortcutContext(Qt::WidgetShortcut);
        return action;
    };
    extendAction = makeAction("edit-toggle-extend-file", "Toggle Extend File", "Toggle Extend File",
                              Qt::CTRL | Qt::Key_E, true, "BinaryEditExtendFile");
    textHexAction = makeAction("edit-toggle-text-hex", "Toggle Text Hex", "Toggle Text Input Mode",
                               Qt::CTRL | Qt::Key_T, true, "BinaryEditTextHex");
    goToAction = makeAction("edit-go-to-address", "Go To Address", "&Go To Address", Qt::CTRL | Qt::Key_G, false,
                            "EditGoTo");
    connect(extendAction, &Q3Action::toggled, this, &BinaryEdit::toggleExtendFile);
    connect(textHexAction, &Q3Action::toggled, this, &BinaryEdit::toggleTextHex);
    connect(goToAction, &Q3Action::activated, this, &BinaryEdit::gotoLine);

    bytes->setFixedSize(false);
    showModes();
    // The timer fires once and blinkSlot() starts it again, so a changed flash time of the system
    // is picked up at the next blink.
    blinkTimer.setSingleShot(true);
    connect(&blinkTimer, &QTimer::timeout, this, &BinaryEdit::blinkSlot);
    restartBlink();
}

void BinaryEdit::restartBlink()
{
    // The flash time covers a whole cycle of shown and hidden, so 1000 ms toggles the caret every
    // 500 ms. A time of 0 means no blinking, and the timer is then not started.
    if (QApplication::cursorFlashTime() > 0)
        blinkTimer.start(QApplication::cursorFlashTime() / 2);
}

int BinaryEdit::visibleLines() const
{
    // The division rounds down: a row cut off by the bottom edge is neither counted nor painted.
    return fontHeight > 0 ? contentsRect().height() / fontHeight : 0;
}

void BinaryEdit::updateScrollRange()
{
    // Lowering the maximum can lower the bar's value too; without the blocker that would call
    // setTopLine() and scroll the view in the middle of an edit.
    const QSignalBlocker blocker(bar);
    bar->setMaximum(int(bytes->size() / 16));
}

// Moves the caret, scrolls just far enough to show it and settles what happens past the end. A
// repaint is requested only when a selection goes away, the top row changes or the size changes;
// after a plain move within the view the caller has to call update().
void BinaryEdit::setCaret(uint32_t p)
{
    const int visible = visibleLines();
    const uint32_t oldTop = topAddress;
    const uint32_t oldSize = bytes->size();
    if (anchorAddress != caretAddress)
        update();
    // Extendable data get one byte here so that the caret has something to stand on.
    if (bytes->size() == 0) {
        topAddress = caretAddress = 0;
        if (!bytes->isFixedSize())
            bytes->resize(1);
    }
    // Counting empty data as one byte keeps size - 1 from wrapping below 0.
    const uint64_t size = std::max<uint32_t>(bytes->size(), 1);
    // An address that wrapped below 0 is refused.
    if (uint64_t(p) + 16ull * uint64_t(visible + 1) <= 0xffffffffull) {
        // Moving up puts the caret's row at the top, moving down puts it at the bottom. With 10
        // visible rows from address 0, p = 165 gives (165 - 160 + 16) & ~15 = 16, so the rows from
        // 16 to 160 are shown and the last one holds the caret.
        caretAddress = p;
        if (p < topAddress)
            topAddress = p & ~15u;
        else if (visible > 0 && uint64_t(p) >= uint64_t(topAddress) + 16ull * uint64_t(visible))
            topAddress = (p - 16u * uint32_t(visible) + 16u) & ~15u;
        if (p > size - 1) {
            // Fixed data stop the caret at the last byte. With 40 bytes and 2 visible rows the
            // caret goes to 39 and the top to 32 - 32 + 16 = 16.
            if (bytes->isFixedSize()) {
                caretAddress = uint32_t(size - 1);
                const uint32_t lastRow = caretAddress & ~15u;
                topAddress = caretAddress >= 16u * uint32_t(visible) ? lastRow - 16u * uint32_t(visible) + 16u : 0;
            } else if (bytes->resize(caretAddress + 1)) {
                // The record holds the two sizes rather than byte values; applyRecord() resizes to
                // one of them and puts the caret on the last byte.
                pushAction(BinaryEditAction::LengthChange, caretAddress, int32_t(size), int32_t(caretAddress + 1));
                updateScrollRange();
            } else {
                caretAddress = uint32_t(size - 1);
            }
        }
    }
    if (topAddress != oldTop) {
        const QSignalBlocker blocker(bar);
        bar->setValue(int(topAddress / 16));
        update();
    }
    if (bytes->size() != oldSize)
        update();
    // Also reached when the address was refused: the caret then stays where it was, but the
    // selection is gone.
    anchorAddress = caretAddress;
}

// The anchor is passed by value on purpose, as callers hand in anchorAddress and setCaret()
// overwrites that member. It is therefore put back only after the move. An anchor equal to the new
// caret means no selection.
void BinaryEdit::extendSelection(uint32_t anchor, uint32_t address)
{
    setCaret(address);
    anchorAddress = anchor;
    if (anchor != caretAddress)
        update();
}

// undoPosition is the index of the last record in effect, and a new edit discards what lies after
// it. With 5 records and two undone it is 2: the list is cut to 3 records, the new one becomes
// number 3 and redo has nothing left.
void BinaryEdit::pushAction(int kind, uint32_t position, int32_t oldValue, int32_t newValue)
{
    records.resize(size_t(undoPosition + 1));
    records.push_back({kind, position, oldValue, newValue});
    undoPosition = int(records.size()) - 1;
}

void BinaryEdit::clearUndo()
{
    // With -1 as the position undo() has nothing to take back, and the next pushAction() starts at
    // index 0.
    records.clear();
    undoPosition = -1;
}

void BinaryEdit::setPath(const Path &path)
{
    bytes->setPath(path);
    setWindowTitle(QFileInfo(path.toString()).fileName());
}

void BinaryEdit::setData(QByteArray *data)
{
    bytes->setData(*data);
    updateScrollRange();
    documentStart();
}

// Deleting.

void BinaryEdit::del()
{
    if (bytes->isReadOnly()) {
        emit finished();
        return;
    }
    const uint32_t p = caretAddress;
    // Read before the change, because undo writes this value back.
    const int32_t old = bytes->byteValue(p);
    // Fixed data cannot close the gap, so the byte becomes 0 and the caret steps on, stopping at
    // the last byte.
    if (bytes->isFixedSize()) {
        bytes->writeByte(p, 0);
        setCaret(p + 1);
        pushAction(BinaryEditAction::Overwrite, p, old, 0);
    } else {
        // The following bytes move down by one, so the caret stays at p and is on the next byte.
        // Only when the last byte went does it have to step back.
        bytes->removeByte(p);
        if (p >= bytes->size())
            setCaret(p - 1);
        updateScrollRange();
        pushAction(BinaryEditAction::Remove, p, old, 0);
    }
    update();
    emit finished();
}

void BinaryEdit::deleteForward()
{
    del();
    emit finished();
}

void BinaryEdit::deleteBack()
{
    if (bytes->isReadOnly()) {
        emit finished();
        return;
    }
    if (caretAddress == 0)
        return;
    // The caret moves first and the byte now under it goes: from 5, byte 4 is deleted and the
    // caret stays at 4. In extendable data the byte it stood on has moved down to it, so no
    // further move is needed.
    setCaret(caretAddress - 1);
    const uint32_t p = caretAddress;
    const int32_t old = bytes->byteValue(p);
    if (bytes->isFixedSize()) {
        bytes->writeByte(p, 0);
        pushAction(BinaryEditAction::Overwrite, p, old, 0);
    } else {
        bytes->removeByte(p);
        updateScrollRange();
        pushAction(BinaryEditAction::Remove, p, old, 0);
    }
    update();
    emit finished();
}

// Undo and redo.

void BinaryEdit::applyRecord(const BinaryEditAction &record, bool undoing)
{
    // For a removal the old value is the byte taken out and for an insertion the new value is the
    // byte put in, so after the swap below an insert finds its byte here in both directions. For a
    // length change the value is a size.
    const int32_t value = undoing ? record.oldValue : record.newValue;
    // Undoing an insert is a removal and undoing a removal an insert.
    int kind = record.kind;
    if (undoing && kind == BinaryEditAction::Insert)
        kind = BinaryEditAction::Remove;
    else if (undoing && kind == BinaryEditAction::Remove)
        kind = BinaryEditAction::Insert;
    switch (kind) {
    case BinaryEditAction::Insert:
        bytes->insertByte(record.position, uchar(value));
        updateScrollRange();
        setCaret(record.position);
        break;
    case BinaryEditAction::Overwrite:
        bytes->writeByte(record.position, uchar(value));
        setCaret(record.position);
        break;
    case BinaryEditAction::Remove:
        // The caret is assigned directly, because setCaret() would add a byte again to extendable
        // data that the removal has emptied. Removing byte 4 of 5 leaves 4 bytes, and the caret
        // goes to min(4, 3) = 3.
        bytes->removeByte(record.position);
        updateScrollRange();
        // Removing the last byte leaves the caret on the new last one, after an undo or a redo.
        caretAddress = anchorAddress = std::min(record.position, std::max<uint32_t>(bytes->size(), 1) - 1);
        break;
    case BinaryEditAction::LengthChange:
        bytes->resize(uint32_t(value));
        updateScrollRange();
        // Sizes recorded by setCaret() are at least 1, so the subtraction does not wrap.
        setCaret(uint32_t(value) - 1);
        break;
    }
}

void BinaryEdit::undo()
{
    if (undoPosition < 0)
        return;
    // Records come from one length mode: switching it empties the history.
    applyRecord(records[size_t(undoPosition)], true);
    // Lowered after the record is taken back, while redo() raises it before applying: the index
    // names the last record in effect in both cases.
    --undoPosition;
    update();
}

void BinaryEdit::redo()
{
    if (undoPosition + 1 >= int(records.size()))
        return;
    applyRecord(records[size_t(++undoPosition)], false);
    update();
}

// Modes.

void BinaryEdit::toggleTextHex()
{
    textMode = !textMode;
    showModes();
}

void BinaryEdit::showModes()
{
    const QSignalBlocker extend(extendAction), textHex(textHexAction);
    extendAction->setOn(!bytes->isFixedSize());
    textHexAction->setOn(textMode);
}

void BinaryEdit::toggleOverwrite()
{
    binaryInsertMode = !binaryInsertMode;
    update();
}

void BinaryEdit::toggleReadOnly()
{
    // undo() and redo() do not ask whether the data are read-only, so the history is emptied along
    // with the switch.
    bytes->toggleReadOnly();
    clearUndo();
}

void BinaryEdit::toggleExtendFile()
{
    bytes->setFixedSize(!bytes->isFixedSize());
    showModes();
    // Insertions, removals and length changes recorded for extendable data could not be replayed
    // on data of fixed size.
    clearUndo();
    update();
}

void BinaryEdit::closeEvent(QCloseEvent *event)
{
    // A close the editor started has asked already.
    if (closing) {
        QWidget::closeEvent(event);
        return;
    }
    // With -1 the event is ignored, which keeps the window open and makes QWidget::close() return
    // false.
    if (maybeSave() == -1) {
        event->ignore();
        return;
    }
    // Deletion waits for the event loop, so the base class handler below still runs on a living
    // object.
    deleteLater();
    QWidget::closeEvent(event);
}

// Focus and the caret.

void BinaryEdit::focusInEvent(QFocusEvent *event)
{
    // Counts the focus events since the last loss of focus, so that editorFocused() is emitted for
    // the first of them only. blinkSlot() uses it as the sign that the editor has the focus.
    ++focusCount;
    QWidget::focusInEvent(event);
    caretShown = false;
    update();
    if (focusCount == 1)
        emit editorFocused();
}

void BinaryEdit::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    focusCount = 0;
    // While a popup such as the context menu is open, the caret keeps the state it had; with the
    // count at 0 it does not blink either.
    if (QApplication::activePopupWidget())
        return;
    caretShown = false;
    update();
}

void BinaryEdit::blinkSlot()
{
    if (focusCount != 0) {
        caretShown = !caretShown;
        update();
    }
    restartBlink();
}

void BinaryEdit::keyPressEvent(QKeyEvent *event)
{
    const uint32_t oldTop = topAddress;
    // Key and modifiers are joined into one number like the entries of the map. Other modifiers
    // are left out, so a key of the number pad finds the same entry as its counterpart.
    const int key = event->key() | int(event->modifiers() & (Qt::SHIFT | Qt::CTRL | Qt::ALT));
    const auto mapped = keys.constFind(key);
    if (mapped != keys.constEnd()) {
        // The stored signature carries the "1" of a slot reference.
        const QByteArray slot = mapped->mid(1).toLatin1();
        // invokeMethod() wants the bare name, so "1del()" has become "del". It passes no
        // arguments, so the tables can only name slots that need none.
        QMetaObject::invokeMethod(this, slot.left(slot.indexOf('(')).constData());
        event->accept();
        // The caret is shown at once and the blink starts over, so it stays visible while keys are
        // being pressed.
        caretShown = true;
        update();
        restartBlink();
    } else {
        const int code = event->text().isEmpty() ? -1 : event->text().at(0).unicode();
        // What is not typed here goes on to the parent.
        event->setAccepted(!bytes->isReadOnly() && code >= 0 && code <= 255 && typeCharacter(code));
    }
    // A slot may have moved the view without the bar, so the bar is brought into line here.
    if (topAddress != oldTop) {
        const QSignalBlocker blocker(bar);
        bar->setValue(int(topAddress / 16));
        update();
    }
    emit finished();
}

bool BinaryEdit::typeCharacter(int code)
{
    const bool inserting = binaryInsertMode && !bytes->isFixedSize();
    const uint32_t p = caretAddress;
    const int32_t old = bytes->byteValue(p);
    // A character 0 is no character of the text column and no digit.
    if (textMode && code != 0) {
        // Recorded before the caret moves, because setCaret() may add a record of its own.
        // Overwriting the only byte of extendable data records the overwrite and then a length
        // change from 1 to 2, which undo takes back in reverse order.
        if (inserting ? bytes->insertByte(p, uchar(code)) : bytes->writeByte(p, uchar(code))) {
            pushAction(inserting ? BinaryEditAction::Insert : BinaryEditAction::Overwrite, p, inserting ? 0 : old, code);
            updateScrollRange();
        }
        setCaret(p + 1);
        update();
        return true;
    }
    const int digit = hexDigit(code);
    if (digit < 0)
        return false;
    // Only the high digit inserts a byte, with its low digit 0: 'a' gives 0xA0. A low digit
    // changes the byte that is already there.
    if (highNibble && inserting) {
        if (bytes->insertByte(p, uchar(digit << 4))) {
            pushAction(BinaryEditAction::Insert, p, 0, digit << 4);
            updateScrollRange();
        }
    } else {
        // The other digit is kept: typing 5 on 0x3C gives 0x5C at the high digit and 0x35 at the
        // low one.
        const int value = highNibble ? (old & 0x0f) | (digit << 4) : (old & 0xf0) | digit;
        if (bytes->writeByte(p, uchar(value)))
            pushAction(BinaryEditAction::Overwrite, p, old, value);
    }
    update();
    charRight();
    return true;
}

void BinaryEdit::contextMenuEvent(QContextMenuEvent *event)
{
    CorvelPopupMenu menu(this, nullptr);
    // A click can change the input mode in hitTest() without touching the actions, so their check
    // marks are refreshed before the menu opens.
    showModes();
    goToAction->addTo(&menu);
    menu.addSeparator();
    // The main window's registry holds the shared command, which reaches the current editor.
    for (QWidget *w = this; w; w = w->parentWidget())
        if (auto *registry = w->findChild<Actions *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (auto *readOnly = qobject_cast<Q3Action *>(registry->actionByName(QStringLiteral("EditToggleReadOnly"))))
                readOnly->addTo(&menu);
            // The search ends at the nearest registry, even if it does not have the command.
            break;
        }
    extendAction->addTo(&menu);
    menu.addSeparator();
    textHexAction->addTo(&menu);
    clearShortcuts(&menu);
    menu.exec(event->globalPos(), goToAction->menuAction());
    event->accept();
}

// Painting and the mouse.

int BinaryEdit::addressWidth() const
{
    // The other columns start relative to this width. With 8 digits of 7.5 pixels it is 75,
    // hexStart() is 95 and textStart() is 360 + 95 + 15 = 470.
    return int(addressDigits() * charWidth + 15);
}

void BinaryEdit::paintEvent(QPaintEvent *)
{
    const QSignalBlocker blocker(bar);
    QPainter p(this);
    p.setFont(font());
    p.fillRect(rect(), palette().brush(backgroundRole()));
    const double k = charWidth;
    const int a = addressWidth(), h = hexStart(), t = textStart();
    const QPalette &pal = palette();
    p.fillRect(QRect(0, 0, a, height()), pal.color(QPalette::Midlight));
    const int digits = addressDigits();
    const uint64_t size = bytes->size();
    const uint32_t lo = std::min(caretAddress, anchorAddress), hi = std::max(caretAddress, anchorAddress);
    const int rows = visibleLines();
    for (int r = 0; r < rows; ++r) {
        // Computed in 64 bits so that rows near the end of the 32-bit address range do not wrap
        // back to 0.
        const uint64_t row = uint64_t(topAddress) + 16ull * uint64_t(r);
        const int y = r * fontHeight;
        const QString label =
            row <= size ? QStringLiteral("%1").arg(qulonglong(row), digits, 16, QLatin1Char('0')).toUpper() : QString();
        p.setPen(Qt::darkGray);
        p.drawText(int((a - label.size() * k) * 0.5 + 3), y + ascent, label);
        p.setPen(pal.color(QPalette::Text));
        // The byte at the higher address is not part of the highlight: from 2 to 5 it ends after 3
        // * 5 - 1 = 14 characters, behind byte 4. A row that is selected throughout spans 47
        // characters, 16 bytes of 3 less the last blank.
        if (anchorAddress != caretAddress && row / 16 >= lo / 16 && row / 16 <= hi / 16) {
            const double start = row / 16 == lo / 16 ? h + 3 * (lo % 16) * k : h;
            const double end = row / 16 == hi / 16 ? h + (3 * int(hi % 16) - 1) * k : h + 47 * k;
            const int x1 = int(start - 0.5 * k), x2 = int(end + 0.5 * k) - 1;
            // When the selection ends at the start of a row, the end falls left of the start and
            // nothing is filled.
            if (x2 >= x1) {
                const QPainter::CompositionMode mode = p.compositionMode();
                p.setCompositionMode(QPainter::CompositionMode_SourceOver);
                p.fillRect(QRect(x1, y, x2 - x1 + 1, spacing), pal.color(QPalette::Midlight));
                p.setCompositionMode(mode);
            }
        }
        for (int j = 0; j < 16; ++j) {
            const uint64_t address = row + uint64_t(j);
            // Bookmark and caret are filled before the text is drawn, or they would cover it.
            if (std::find(bookmarkList.begin(), bookmarkList.end(), address) != bookmarkList.end())
                p.fillRect(QRect(int((3 * j - 0.5) * k + h), y, int(3 * k), spacing), Qt::cyan);
            if (caretShown && address == caretAddress) {
                const QRectF character(t + j * k, y, k, fontHeight);
                const QRectF digitsCell(h + 3 * j * k, y, 2 * k, fontHeight);
                const QRectF digitCell(h + 3 * j * k + (highNibble ? 0 : k), y, k, fontHeight);
                // The filled block marks the column that takes the typing, down to the single
                // digit in the hexadecimal one; the outline marks the same byte in the other
                // column.
                const QRectF &block = textMode ? character : digitCell;
                const QRectF &outline = textMode ? digitsCell : character;
                p.fillRect(block, pal.color(QPalette::Mid));
                const QPen pen = p.pen();
                p.setPen(pal.color(QPalette::Mid));
                p.drawRect(outline.adjusted(0, 0, -1, -1));
                p.setPen(pen);
            }
            // Checked only after the caret is drawn, so the caret also shows on empty data.
            if (address >= size)
                continue;
            unsigned char byte = 0;
            QString hex = QStringLiteral(".."), character = QStringLiteral(".");
            // A byte that cannot be read shows as ".."; one that is not printable keeps its digits
            // and gets a "." in the character column.
            if (bytes->readByte(uint32_t(address), byte)) {
                hex = QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
                if (QChar(byte).isPrint())
                    character = QChar(byte);
            }
            p.drawText(int(h + 3 * j * k), y + ascent, hex);
            p.drawText(int(t + j * k), y + ascent, character);
        }
    }
}

bool BinaryEdit::hitTest(const QPoint &point, uint32_t &address, int &digit)
{
    const QRect contents = contentsRect();
    const int d = point.x() - contents.left(), e = point.y() - contents.top();
    const int h = hexStart(), t = textStart();
    int column = 0;
    digit = 0;
    if (d > h && d < int(47 * charWidth + h)) {
        // A byte takes three character widths. With a width of 8, a point 50 pixels into the
        // column is in byte 50 / 24 = 2 and on character 6, and 6 % 3 = 0 is its high digit.
        column = int((d - h) / (3 * charWidth));
        digit = int((d - h) / charWidth) % 3;
        textMode = false;
    } else if (d > t && d < int(t + 16 * charWidth)) {
        column = int((d - t) / charWidth);
        textMode = true;
    } else {
        return false;
    }
    if (fontHeight <= 0)
        return false;
    // A drag past the top edge reaches the rows above the view; nothing lies before address 0.
    const qint64 hit = qint64(topAddress) + column + 16 * qint64(e / fontHeight);
    if (hit < 0)
        return false;
    // The address is not checked against the size; setCaret() stops it at the last byte or
    // lengthens the data.
    address = uint32_t(hit);
    return true;
}

void BinaryEdit::mousePressEvent(QMouseEvent *event)
{
    uint32_t address = 0;
    int digit = 0;
    // The button is tested first because hitTest() switches the input mode, which another button
    // should leave alone.
    if (event->button() != Qt::LeftButton || !hitTest(event->pos(), address, digit))
        return;
    caretShown = true;
    // In the character column the caret takes the high digit.
    highNibble = digit == 0 || textMode;
    if (event->modifiers() & Qt::ShiftModifier)
        extendSelection(anchorAddress, address);
    else
        setCaret(address);
    update();
    emit finished();
}

void BinaryEdit::dragTo(const QPoint &point)
{
    uint32_t address = 0;
    int digit = 0;
    // Releasing the button without having moved finds the caret's own address and changes nothing,
    // so a plain click selects nothing.
    if (!hitTest(point, address, digit) || address == caretAddress)
        return;
    caretShown = true;
    extendSelection(anchorAddress, address);
    update();
    emit finished();
}

void BinaryEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::NoButton)
        dragTo(event->pos());
}

void BinaryEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        dragTo(event->pos());
}

void BinaryEdit::wheelEvent(QWheelEvent *event)
{
    // Set without a blocker, since here valueChanged() is what moves the view through
    // setTopLine(). The bar keeps the value within its range.
    bar->setValue(bar->value() + (event->angleDelta().y() > 119 ? -3 : 3));
    event->accept();
}

void BinaryEdit::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSignalBlocker blocker(bar);
    const QRect contents = contentsRect();
    // QRect::right() is the last pixel inside, so a bar of 16 pixels starts 15 before it: at 624
    // for contents from 0 to 639.
    bar->setGeometry(contents.right() - 15, contents.top(), 16, contents.height());
}
