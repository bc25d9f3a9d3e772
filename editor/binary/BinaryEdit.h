#pragma once
// The hexadecimal editor: rows of 16 bytes with their address and characters, a caret over the
// bytes (by hexadecimal digit), a selection, overwriting or inserting, deleting, undo and redo,
// byte bookmarks, finding a value or a text and going to an address.
#include "BinaryEditAction.h"
#include "BinaryEditInterface.h"

#include <documents/Edit.h>

#include <QMap>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class Q3Action;
class QScrollBar;
class Q3Accel;

class BinaryEdit : public QWidget, public Edit
{
    Q_OBJECT
    Q_PROPERTY(bool canUndo READ alwaysTrue)
    Q_PROPERTY(bool canRedo READ alwaysTrue)
    Q_PROPERTY(bool canEdit READ alwaysTrue)
public:
    // Over the caller's data, which must outlive the editor.
    BinaryEdit(QWidget *parent, Qt::WindowFlags flags, BinaryEditInterface *data);
    // Over the file's bytes, which the editor holds.
    BinaryEdit(QWidget *parent, Qt::WindowFlags flags, const Path &path);
    ~BinaryEdit() override;

    // Typing inserts bytes while set, for every binary editor; else it overwrites them.
    static bool binaryInsertMode;

    BinaryEditInterface *data() const { return bytes; }
    uint32_t caret() const { return caretAddress; }
    uint32_t anchor() const { return anchorAddress; }
    uint32_t top() const { return topAddress; }
    bool isHighNibble() const { return highNibble; }
    bool isTextMode() const { return textMode; }
    bool isCaretShown() const { return caretShown; }
    const std::vector<uint32_t> &bookmarks() const { return bookmarkList; }
    const std::vector<BinaryEditAction> &undoRecords() const { return records; }
    int undoIndex() const { return undoPosition; }
    const QString &searchText() const { return lastSearch; }
    const QMap<int, QString> &keyMap() const { return keys; }
    QScrollBar *scrollBar() const { return bar; }
    double characterWidth() const { return charWidth; }
    int lineHeight() const { return fontHeight; }

    // The one move of the caret; it drops the selection and never emits a signal.
    void setCaret(uint32_t address);
    void extendSelection(uint32_t anchor, uint32_t address);
    void pushAction(int kind, uint32_t position, int32_t oldValue, int32_t newValue);
    void setPath(const Path &path);
    // Rows of bytes that fit the contents height.
    int visibleLines() const;
    // The byte under a widget point, and which digit (0 high, 1 low, 2 the blank after) in the
    // hexadecimal column; switches the input mode to the column hit. False for no hit.
    bool hitTest(const QPoint &point, uint32_t &address, int &digit);

    // The editor's side of the editor interface.
    void saveSession(QDomDocument &document, QDomElement &element, const QString &sessionDirectory) override;
    void restoreSession(QDomDocument &document, const QDomElement &element, const QString &sessionDirectory) override;
    Path path() const { return bytes->path(); }
    bool isModified() const override { return bytes->isModified(); }
    bool isReadOnly() const override { return bytes->isReadOnly(); }
    void clearModified() { bytes->clearModified(); }
    bool canEdit() const override { return true; }
    // Reads the file again into new data; false, keeping the old data, when it cannot be read or is empty.
    bool load(const Path &path) override;
    // The text editor's size and line queries; the bytes have neither (see data()->size()).
    qint64 fileSize() const override { return -1; }
    int lineCount() const override { return -1; }
    Path filePath() const override { return path(); }
    // Does nothing: see refreshReadOnlyState.
    void setReadOnly(int state, bool force) override;
    void markSaved() override { clearModified(); }
    QString caretPositionText() const override { return statusText(); }
    void setTitle(const QString &title) override { setCaption(title); }
    bool isCommandEnabled(int command) const override { return isActionEnabled(command); }
    using QWidget::close;
    QString statusText() const;
    void setCaption(const QString &caption) { setWindowTitle(caption); }
    bool isActionEnabled(int command) const;

    // The go-to dialog's text as an address: C rules ("0x" hex, leading "0" octal, else decimal).
    static bool parseAddress(const QString &text, uint32_t &address);

signals:
    void renamed(Edit *editor);
    void saved(Edit *editor);
    void finished();
    void editorFocused();

public slots:
    void setData(QByteArray *bytes);
    void del();
    void deleteForward();
    void deleteBack();
    void undo();
    void redo();
    void selectAll();
    void bookmarkToggle();
    void bookmarkNext();
    void bookmarkPrev();
    void bookmarkFirst();
    void bookmarkLast();
    void bookmarkClearAll();
    void charLeft();
    void charRight();
    void wordLeft();
    void wordRight();
    void lineStart();
    void lineEnd();
    void lineUp();
    void lineDown();
    void sectorUp();
    void sectorDown();
    void pageUp();
    void pageDown();
    void documentStart();
    void documentEnd();
    void charLeftExtend();
    void charRightExtend();
    void wordLeftExtend();
    void wordRightExtend();
    void lineStartExtend();
    void lineEndExtend();
    void lineUpExtend();
    void lineDownExtend();
    void sectorUpExtend() {}
    void sectorDownExtend() {}
    void pageUpExtend() {}
    void pageDownExtend() {}
    void documentStartExtend();
    void documentEndExtend();
    void scrollUp();
    void scrollDown();
    void scrollWindow(int rows);
    void setTopLine(int row);
    void toggleTextHex();
    void toggleReadOnly();
    void toggleOverwrite();
    void toggleExtendFile();
    void findAddress(uint address);
    void findNextValue(uint value);
    void findNextValue(const QString &text);
    void findNext();
    void gotoLine();
    bool save() override;
    // Writes the bytes to another file and adopts its path.
    bool saveAs(const Path &path);
    bool saveAs();
    bool saveAndClose();
    // After the save question; deletes the editor later when asked to and the close went through.
    bool close(bool alsoDelete) override;
    void blinkSlot();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The toggles show the modes without toggling them again.
    void showModes();
    bool alwaysTrue() const { return true; }
    void construct();
    void updateScrollRange();
    void clearUndo();
    void applyRecord(const BinaryEditAction &record, bool undoing);
    void restartBlink();
    // False when the key types nothing.
    bool typeCharacter(int code);
    void moveToBookmark(bool next);
    // Column starts: address width, hexadecimal column, character column.
    int addressWidth() const;
    int hexStart() const { return addressWidth() + 20; }
    int textStart() const { return int(48 * charWidth + hexStart() + 15); }
    void dragTo(const QPoint &point);

    Q3Accel *accelerator = nullptr;
    // Set when the editor made the data itself; the data are then released with the editor or a reload.
    std::unique_ptr<BinaryEditInterface> ownBytes;
    BinaryEditInterface *bytes;
    uint32_t topAddress = 0;
    uint32_t caretAddress = 0;
    uint32_t anchorAddress = 0;
    bool caretShown = false;
    bool highNibble = true;
    QScrollBar *bar = nullptr;
    Q3Action *textHexAction = nullptr;
    Q3Action *goToAction = nullptr;
    Q3Action *extendAction = nullptr;
    QMap<int, QString> keys;
    std::vector<BinaryEditAction> records;
    int undoPosition = -1;
    QString lastSearch;
    bool textMode = false;
    std::vector<uint32_t> bookmarkList;
    int focusCount = 0;
    int spacing = 0;
    int fontHeight = 0;
    double charWidth = 0;
    int ascent = 0;
    QTimer blinkTimer;
    bool closing = false;
};
