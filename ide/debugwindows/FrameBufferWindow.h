#pragma once
// The frame buffer window: a block of target memory, given by an address, a width, a height and a
// pixel format, shown as a zoomable picture with a pixel tool tip; it keeps its settings per
// debugged program and saves the picture as an image file.
#include "DisplayWindow.h"
#include "FrameBufferWindowState.h"
#include "MemoryDump.h"
#include "MemoryStateList.h"

#include <gui/buttons/CorvelToolButton.h>
#include <settings/SessionObject.h>

#include <QImage>
#include <QTimer>
#include <vector>

class CorvelComboBox;
class ElfDwarfFrame;
class CorvelLineEdit;
class CorvelPopupMenu;
class FrameBufferScrollArea;
class FrameBufferView;
class MemoryRefreshMenu;
class ProjectElement;
class Q3Action;
class QToolButton;
class SymbolicDebuggerInterface;

class FrameBufferWindow : public DisplayWindow, public MemoryDump, public SessionObject
{
    Q_OBJECT

public:
    // The title, icon, command stem, parent, object name and flags are the dock window's.
    FrameBufferWindow(const QString &title, const QIcon &icon, const char *stem, QWidget *parent, const char *name,
                      Qt::WindowFlags flags);
    ~FrameBufferWindow() override;

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockBottom"); }
    FrameBufferView *view() const { return picture; }

    void begin(uint64_t, int, int, uint32_t &) override {}
    void entry(uint64_t address, uint64_t value) override;

    void clearSession() override;
    void saveSession(QDomDocument &document, QDomElement &element, const QString &sessionDirectory) override;
    void restoreSession(QDomDocument &document, const QDomElement &element, const QString &sessionDirectory) override;

    void refreshImage();
    void setFormat(int index);
    int format() const { return formatIndex; }
    // The names in index order, up to the first index without one; built once and shared.
    static QStringList formatNames();
    // Of a format index: its name (none outside the table) and bits per pixel (0 outside it).
    static QString frameBufferFormatName(int index);
    static int frameBufferBitsPerPixel(int index);
    void storeCurrentState();
    void applyState(const FrameBufferWindowState &state);
    void start(ProjectElement *element, const QString &configuration) override;
    void switched(ProjectElement *element, const QString &configuration) override;

    // The value of the text in the frame; an empty text gives 0 and a text that does not evaluate
    // gives 0 with ok false.
    uint64_t evaluateInteger(ElfDwarfFrame *frame, const QString &text, bool &ok) const;
    // Whether the debugger can read the start address in the selected address space; when not, the
    // "Target System" box says so.
    bool checkAddress(uint64_t start);
    QString addressText() const;
    void setAddressText(const QString &text);
    void setAddress(uint64_t address);
    QString addressSpace() const;
    void selectAddressSpace(const QString &name);
    int imageWidth() const { return pixelsWide; }
    int imageHeight() const { return pixelsHigh; }
    void setWidth(int value);
    void setHeight(int value);
    int bytesPerLine() const { return lineBytes; }
    int displayBytesPerLine() const { return displayLineBytes; }
    int bufferSize() const { return int(buffer.size()); }
    const uint8_t *bufferData() const { return buffer.data(); }
    const QImage &image() const { return picturedImage; }
    int refreshPeriod() const { return period; }
    QTimer &refreshTimer() { return timer; }
    const MemoryStateList<FrameBufferWindowState> &states() const { return stateList; }
    CorvelLineEdit *widthField() const { return widthEdit; }
    CorvelLineEdit *heightField() const { return heightEdit; }
    Q3Action *zoomToFitAction() const { return zoomToFit; }
    Q3Action *autoEvaluateAction() const { return autoEvaluate; }
    Q3Action *accessByDisplayWidthAction() const { return accessByDisplayWidth; }
    QToolButton *zoomInButton() const { return zoomInTool; }
    QToolButton *zoomOutButton() const { return zoomOutTool; }
    // The rows of the pixel tool tip at a point of the view; empty without a picture.
    QString pixelToolTip(const QPoint &viewPoint, QRect *rect = nullptr) const;

public slots:
    void evaluate();
    void requestEvaluate() { evaluateRequested = true; }
    void addressSpaceChanged(int) { evaluate(); }
    void widthChanged() { evaluate(); }
    void heightChanged() { evaluate(); }
    void formatChanged(int index);
    void zoomReset();
    void restoreTextSize() { zoomReset(); }
    void zoomIn();
    void zoomOut();
    void accessByDisplayWidthToggled(bool) { evaluate(); }
    void keepAspectRatioToggled(bool on);
    void showGridToggled(bool on);
    void zoomToFitToggled(bool on);
    void setRefreshPeriod(int milliseconds);
    void refreshTimeout();
    void copy();
    void saveAs();

public:
    // The view shows "No target connection".
    void reset() override;

protected:
    void updateDisplay() override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // A tool tip over the view, which passes it on, names the pixel under the pointer.
    bool event(QEvent *event) override;

private:
    Q3Action *addToggle(const char *name, const char *menuText, void (FrameBufferWindow::*slot)(bool));
    Q3Action *addCommand(const char *name, const QIcon &icon, void (FrameBufferWindow::*slot)());
    bool targetConnected() const;
    SymbolicDebuggerInterface *debugger() const;
    // Width or height from its field: -1 with the message shown when it is missing or too large.
    int dimension(CorvelLineEdit *field, const char *missing, const char *invalid, const char *exceeded,
                  const char *maximumKey);

    uint64_t address = 0;
    bool evaluateRequested = false;
    CorvelLineEdit *addressEdit = nullptr;
    CorvelLineEdit *widthEdit = nullptr;
    CorvelLineEdit *heightEdit = nullptr;
    CorvelComboBox *addressSpaceCombo = nullptr;
    CorvelComboBox *formatCombo = nullptr;
    std::vector<uint8_t> buffer;
    std::vector<uint8_t> displayBuffer;
    QImage picturedImage;
    int pixelsWide = 0, pixelsHigh = 0;
    int bytesReceived = 0;
    CorvelToolButton *zoomInTool = nullptr;
    CorvelToolButton *zoomOutTool = nullptr;
    CorvelToolButton *refreshButton = nullptr;
    CorvelPopupMenu *menu = nullptr;
    MemoryRefreshMenu *refreshMenu = nullptr;
    Q3Action *accessByDisplayWidth = nullptr;
    Q3Action *autoEvaluate = nullptr;
    Q3Action *keepAspectRatio = nullptr;
    Q3Action *showGrid = nullptr;
    Q3Action *resetZoom = nullptr;
    Q3Action *zoomInCommand = nullptr;
    Q3Action *zoomOutCommand = nullptr;
    Q3Action *zoomToFit = nullptr;
    Q3Action *copyCommand = nullptr;
    Q3Action *saveAsCommand = nullptr;
    FrameBufferView *picture = nullptr;
    FrameBufferScrollArea *scrollArea = nullptr;
    int formatIndex = 0;
    int bitsPerPixel = 32;
    int lineBytes = 0;
    QImage::Format imageFormat = QImage::Format_ARGB32;
    int displayBitsPerPixel = 0;
    int displayLineBytes = 0;
    int displayLineAlignment = 0;
    int period = 0;
    QTimer timer;
    MemoryStateList<FrameBufferWindowState> stateList;
};
