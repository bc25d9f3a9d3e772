#include "FrameBufferWindow.h"

#include "FrameBufferFormats.h"
#include "FrameBufferScrollArea.h"
#include "FrameBufferView.h"
#include "MemoryRefreshMenu.h"
#include "MemoryTargetAccess.h"
#include "MemoryToolTipRows.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>

#include <debugger/frontend/MemoryAccessException.h>
#include <base/core/ProductInformation.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/actions/GuiSettings.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/lists/CorvelListView.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Action.h>
#include <project/elements/ProjectElement.h>

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDomElement>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QToolButton>
#include <QToolTip>
#include <utility>

FrameBufferWindow::FrameBufferWindow(const QString &title, const QIcon &icon, const char *stem, QWidget *parent,
                                     const char *name, Qt::WindowFlags flags)
    : DisplayWindow(title, icon, stem, parent, name, flags, true)
{
    WidgetStrip *strip = dockToolbar();
    const QFont font = listViewFont() ? *listViewFont() : this->font();
    const int blank = QFontMetrics(font).horizontalAdvance(QLatin1Char(' '));
    strip->addSpacing(4);
    const QStringList spaces = MemoryTargetAccess::addressSpaceNames(debugger());
    if (!spaces.isEmpty()) {
        strip->addWidget(new QLabel(QStringLiteral("Memory: "), strip));
        addressSpaceCombo = new CorvelComboBox(strip, "MemorySpaceCombo:flat");
        addressSpaceCombo->addItems(spaces);
        addressSpaceCombo->setFocusPolicy(Qt::NoFocus);
        strip->addWidget(addressSpaceCombo);
        strip->addSpacing(5);
        connect(addressSpaceCombo, qOverload<int>(&QComboBox::activated), this, &FrameBufferWindow::addressSpaceChanged);
    }
    const auto edit = [&](const char *label, const char *fieldName, bool fixed, int labelSpacing) {
        auto *text = new QLabel(QLatin1String(label), strip);
        strip->addWidget(text);
        if (labelSpacing)
            strip->addSpacing(labelSpacing);
        auto *field = new CorvelLineEdit(strip, fieldName);
        field->setFont(font);
        if (fixed) {
            field->setFixedWidth(11 * blank);
            field->setHintShownWhileFocused(true);
        } else {
            field->setMinimumWidth(11 * blank);
        }
        strip->addWidget(field);
        return std::make_pair(text, field);
    };
    const auto address = edit("Address: ", "memory-address-line-edit:flat", false, 0);
    addressEdit = address.second;
    address.first->setFocusProxy(addressEdit);
    strip->addSpacing(5);
    widthEdit = edit("Width: ", "frame-buffer-width-line-edit:flat", true, 0).second;
    strip->addSpacing(2);
    heightEdit = edit("Height: ", "frame-buffer-height-line-edit:flat", true, 2).second;
    strip->addSpacing(5);
    strip->addWidget(new QLabel(QStringLiteral("Format: "), strip));
    formatCombo = new CorvelComboBox(strip, "frame-buffer-format-combobox:flat");
    formatCombo->addItems(formatNames());
    formatCombo->setFocusPolicy(Qt::NoFocus);
    strip->addWidget(formatCombo);
    strip->addSpacing(5);
    const auto tool = [&](const char *buttonName, const QIcon &buttonIcon, const char *tip) {
        auto *button = new CorvelToolButton(strip, buttonName);
        button->setAutoRaise(true);
        button->setIcon(buttonIcon);
        button->setToolTip(QLatin1String(tip));
        strip->addWidget(button);
        return button;
    };
    const QIcon zoomInIcon = catalogueIcon("ZoomIn");
    const QIcon zoomOutIcon = catalogueIcon("ZoomOut");
    zoomInTool = tool("frame-buffer-zoom-in", zoomInIcon, "Zoom In");
    zoomOutTool = tool("frame-buffer-zoom-out", zoomOutIcon, "Zoom Out");
    refreshButton = tool("frame-buffer-refresh", catalogueIcon("Refresh"), "Refresh");
    strip->addSpacing(5);
    picture = new FrameBufferView(this);
    scrollArea = new FrameBufferScrollArea(this, picture);
    contentLayout()->addWidget(scrollArea, 100);
    connect(addressEdit, &QLineEdit::returnPressed, this, &FrameBufferWindow::evaluate);
    connect(widthEdit, &QLineEdit::returnPressed, this, &FrameBufferWindow::widthChanged);
    connect(heightEdit, &QLineEdit::returnPressed, this, &FrameBufferWindow::heightChanged);
    connect(formatCombo, qOverload<int>(&QComboBox::activated), this, &FrameBufferWindow::formatChanged);
    connect(zoomInTool, &QToolButton::pressed, this, &FrameBufferWindow::zoomIn);
    connect(zoomOutTool, &QToolButton::pressed, this, &FrameBufferWindow::zoomOut);
    connect(refreshButton, &QToolButton::pressed, this, &FrameBufferWindow::evaluate);
    connect(&timer, &QTimer::timeout, this, &FrameBufferWindow::refreshTimeout);
    if (CorvelWindow *window = followedWindow())
        connect(window, &CorvelWindow::invalidateMemoryWindows, this, &DisplayWindow::invalidate);

    menu = new CorvelPopupMenu(this, "frame-buffer-context-menu");
    accessByDisplayWidth = addToggle("Access Memory By Display Width", "Access Memory By Display &Width",
                                     &FrameBufferWindow::accessByDisplayWidthToggled);
    autoEvaluate = addToggle("Auto Evaluate", "Auto &Evaluate", nullptr);
    menu->addSeparator();
    keepAspectRatio = addToggle("Keep Aspect Ratio", "Keep Aspect &Ratio", &FrameBufferWindow::keepAspectRatioToggled);
    zoomToFit = addToggle("Zoom To Fit Window", "Zoom To &Fit Window", &FrameBufferWindow::zoomToFitToggled);
    showGrid = addToggle("Show Grid", "Show &Grid", &FrameBufferWindow::showGridToggled);
    menu->addSeparator();
    resetZoom = addCommand("Reset Zoom", QIcon(), &FrameBufferWindow::zoomReset);
    zoomInCommand = addCommand("Zoom In", zoomInIcon, &FrameBufferWindow::zoomIn);
    zoomOutCommand = addCommand("Zoom Out", zoomOutIcon, &FrameBufferWindow::zoomOut);
    menu->addSeparator();
    copyCommand = addCommand("Copy", catalogueIcon("EditCopy"), &FrameBufferWindow::copy);
    saveAsCommand = addCommand("Save As", QIcon(), &FrameBufferWindow::saveAs);
    menu->addSeparator();
    refreshMenu = new MemoryRefreshMenu(this);
    menu->insertItem(QStringLiteral("Auto &Refresh"), refreshMenu);
    connect(refreshMenu, &Q3PopupMenu::activated, this, &FrameBufferWindow::setRefreshPeriod);
    setRefreshPeriod(0);
    setFormat(0);
}

FrameBufferWindow::~FrameBufferWindow() = default;

Q3Action *FrameBufferWindow::addToggle(const char *name, const char *menuText, void (FrameBufferWindow::*slot)(bool))
{
    auto *action = new Q3Action(QLatin1String(name), QLatin1String(menuText), QKeySequence(), this, name, true);
    action->addTo(menu);
    if (slot)
        connect(action, &Q3Action::toggled, this, slot);
    return action;
}

// A command's name is its text.
Q3Action *FrameBufferWindow::addCommand(const char *name, const QIcon &icon, void (FrameBufferWindow::*slot)())
{
    auto *action = new Q3Action(QLatin1String(name), icon, QLatin1String(name), QKeySequence(), this, name);
    action->addTo(menu);
    connect(action, &Q3Action::activated, this, slot);
    return action;
}

bool FrameBufferWindow::targetConnected() const
{
    return corvelWindow && corvelWindow->isTargetConnected() && corvelWindow->debugger();
}

SymbolicDebuggerInterface *FrameBufferWindow::debugger() const
{
    return corvelWindow ? corvelWindow->debugger() : nullptr;
}

QStringList FrameBufferWindow::formatNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (int i = 0; !frameBufferFormatName(i).isNull(); ++i)
            list << frameBufferFormatName(i);
        return list;
    }();
    return names;
}

QString FrameBufferWindow::frameBufferFormatName(int index)
{
    const char *name = FrameBufferFormats::format(index).name;
    return name ? QString::fromLatin1(name) : QString();
}

int FrameBufferWindow::frameBufferBitsPerPixel(int index)
{
    return FrameBufferFormats::format(index).bitsPerPixel;
}

void FrameBufferWindow::setFormat(int index)
{
    const FrameBufferFormat f = FrameBufferFormats::format(index);
    formatIndex = index;
    bitsPerPixel = frameBufferBitsPerPixel(index);
    imageFormat = f.imageFormat;
    displayBitsPerPixel = f.displayBitsPerPixel;
    displayLineAlignment = f.displayLineAlignment;
}

// Fields ---------------------------------------------------------------------------------------

QString FrameBufferWindow::addressText() const
{
    return addressEdit->text();
}

void FrameBufferWindow::setAddressText(const QString &text)
{
    addressEdit->setText(text);
}

void FrameBufferWindow::setAddress(uint64_t value)
{
    addressEdit->setText(QStringLiteral("0x") + QString::number(qulonglong(value), 16));
}

QString FrameBufferWindow::addressSpace() const
{
    return addressSpaceCombo ? addressSpaceCombo->currentText() : QString();
}

void FrameBufferWindow::selectAddressSpace(const QString &name)
{
    const int index = addressSpaceCombo ? addressSpaceCombo->findText(name, Qt::MatchExactly) : -1;
    if (index >= 0)
        addressSpaceCombo->setCurrentIndex(index);
}

void FrameBufferWindow::setWidth(int value)
{
    if (value != pixelsWide) {
        pixelsWide = value;
        widthEdit->setText(QString::number(value));
    }
}

void FrameBufferWindow::setHeight(int value)
{
    if (value != pixelsHigh) {
        pixelsHigh = value;
        heightEdit->setText(QString::number(value));
    }
}

// Evaluation and reading ------------------------------------------------------------------------

void FrameBufferWindow::reset()
{
    picture->showMessage(QStringLiteral("No target connection"));
}

void FrameBufferWindow::updateDisplay()
{
    if (!targetConnected())
        reset();
    else if (autoEvaluate->isOn() || evaluateRequested)
        evaluate();
    else
        refreshImage();
}

void FrameBufferWindow::refreshTimeout()
{
    if (targetConnected())
        updateDisplay();
}

int FrameBufferWindow::dimension(CorvelLineEdit *field, const char *missing, const char *invalid, const char *exceeded,
                                 const char *maximumKey)
{
    const QString text = field->text().trimmed();
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    const char *problem = text.isEmpty()                                   ? missing
                          : !ok || value <= 0                              ? invalid
                          : value > windowSettingInt(maximumKey, 1920)     ? exceeded
                                                                           : nullptr;
    if (problem) {
        picture->showMessage(QLatin1String(problem));
        return -1;
    }
    return value;
}

void FrameBufferWindow::evaluate()
{
    evaluateRequested = false;
    if (!targetConnected()) {
        reset();
        return;
    }
    if (addressText().isEmpty()) {
        picture->showMessage(QStringLiteral("No address specified"));
        return;
    }
    bool ok = false;
    const uint64_t value = uint32_t(evaluateInteger(corvelWindow ? corvelWindow->currentFrame() : nullptr, addressText(), ok));
    if (!ok) {
        picture->showMessage(QStringLiteral("Invalid address expression"));
        return;
    }
    pixelsWide = dimension(widthEdit, "No width specified", "Invalid width", "Maximum width exceeded",
                           "Environment/Frame Buffer Window/Maximum Width");
    if (pixelsWide < 0)
        return;
    pixelsHigh = dimension(heightEdit, "No height specified", "Invalid height", "Maximum height exceeded",
                           "Environment/Frame Buffer Window/Maximum Height");
    if (pixelsHigh < 0)
        return;
    if (!checkAddress(value))
        return;
    address = value;
    // The last image points into the buffers that may be made anew below.
    picturedImage = QImage();
    lineBytes = FrameBufferFormats::bytesPerLine(bitsPerPixel, pixelsWide);
    const size_t raw = size_t(lineBytes) * size_t(pixelsHigh);
    if (buffer.size() != raw)
        buffer.assign(raw, 0);
    if (displayBitsPerPixel) {
        displayLineBytes = FrameBufferFormats::displayBytesPerLine(FrameBufferFormats::format(formatIndex), pixelsWide);
        const size_t display = size_t(displayLineBytes) * size_t(pixelsHigh);
        if (displayBuffer.size() != display)
            displayBuffer.assign(display, 0);
    } else {
        displayBuffer.clear();
        displayBuffer.shrink_to_fit();
        displayLineBytes = 0;
    }
    refreshImage();
}

uint64_t FrameBufferWindow::evaluateInteger(ElfDwarfFrame *frame, const QString &text, bool &ok) const
{
    return MemoryTargetAccess::evaluateInteger(debugger(), frame, text, ok);
}

bool FrameBufferWindow::checkAddress(uint64_t start)
{
    if (MemoryTargetAccess::isValidAddress(debugger(), addressSpace(), start))
        return true;
    MemoryTargetAccess::reportInvalidAddress(windowTitle().remove(QLatin1Char('&')), start, CorvelMessageBox::Critical);
    return false;
}

void FrameBufferWindow::entry(uint64_t entryAddress, uint64_t value)
{
    const uint32_t index = uint32_t(entryAddress - address);
    if (index >= buffer.size())
        return;
    buffer[index] = uint8_t(value);
    ++bytesReceived;
}

void FrameBufferWindow::refreshImage()
{
    if (!targetConnected()) {
        picture->showMessage(QStringLiteral("No target connection"));
        return;
    }
    if (buffer.empty())
        return;
    const QString cannotRead = QStringLiteral("Can't read memory");
    if (!MemoryTargetAccess::isValidAddress(debugger(), addressSpace(), address)) {
        picture->showMessage(cannotRead);
        return;
    }
    // The geometry must be the current format's: a format applied without an evaluation since
    // would decode the bytes with another layout.
    const FrameBufferFormat f = FrameBufferFormats::format(formatIndex);
    if (lineBytes != FrameBufferFormats::bytesPerLine(f.bitsPerPixel, pixelsWide) ||
        (f.displayBitsPerPixel != 0) != !displayBuffer.empty()) {
        evaluate();
        return;
    }
    bytesReceived = 0;
    try {
        MemoryTargetAccess::readMemory(debugger(), addressSpace(), address, uint32_t(buffer.size()), 1,
                                       accessByDisplayWidth->isOn(), *this);
    } catch (const MemoryAccessException &) {
        picture->showMessage(cannotRead);
        return;
    }
    if (bytesReceived != int(buffer.size())) {
        picture->showMessage(cannotRead);
        return;
    }
    FrameBufferFormats::convert(formatIndex, buffer.data(), int(buffer.size()), pixelsWide, pixelsHigh, lineBytes,
                                displayBuffer.empty() ? nullptr : displayBuffer.data(), displayLineBytes);
    picturedImage = displayBuffer.empty()
                        ? QImage(buffer.data(), pixelsWide, pixelsHigh, lineBytes, imageFormat)
                        : QImage(displayBuffer.data(), pixelsWide, pixelsHigh, displayLineBytes, imageFormat);
    if (imageFormat == QImage::Format_Mono || imageFormat == QImage::Format_MonoLSB) {
        // A mono image without a colour table draws nothing: 0 is black, 1 white.
        picturedImage.setColorCount(2);
        picturedImage.setColor(0, qRgb(0, 0, 0));
        picturedImage.setColor(1, qRgb(255, 255, 255));
    }
    QPixmap pixmap;
    if (picturedImage.isNull() || !pixmap.convertFromImage(picturedImage))
        picture->showMessage(cannotRead);
    else
        picture->setPixmap(pixmap);
}

void FrameBufferWindow::formatChanged(int index)
{
    setFormat(index);
    evaluate();
}

// Zoom, refresh, copy --------------------------------------------------------------------------

void FrameBufferWindow::zoomReset()
{
    picture->beginUpdate(false);
    zoomToFit->setOn(false);
    picture->resetScale();
    picture->endUpdate();
}

void FrameBufferWindow::zoomIn()
{
    picture->zoomIn(1);
}

void FrameBufferWindow::zoomOut()
{
    picture->zoomOut(1);
}

void FrameBufferWindow::keepAspectRatioToggled(bool on)
{
    picture->setKeepAspectRatio(on);
}

void FrameBufferWindow::showGridToggled(bool on)
{
    picture->setShowGrid(on);
}

void FrameBufferWindow::zoomToFitToggled(bool on)
{
    picture->setZoomToFit(on);
    zoomInTool->setEnabled(!on);
    zoomOutTool->setEnabled(!on);
}

void FrameBufferWindow::setRefreshPeriod(int milliseconds)
{
    const int old = period;
    period = milliseconds;
    refreshMenu->setPeriod(old, milliseconds, timer, refreshButton);
}

void FrameBufferWindow::copy()
{
    QApplication::clipboard()->setPixmap(picture->pixmap());
}

void FrameBufferWindow::contextMenuEvent(QContextMenuEvent *event)
{
    for (QAction *action : menu->actions())
        action->setShortcut(QKeySequence());
    menu->exec(event->globalPos(), menu->actions().value(0));
    event->accept();
}

void FrameBufferWindow::saveAs()
{
    static QString filter = QStringLiteral("PNG Image (*.png)");
    static QString directory;
    QString fileName = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save As"), directory,
        QStringLiteral("BMP Image (*.bmp);;PNG Image (*.png);;XPM Image (*.xpm)"), &filter);
    if (fileName.isEmpty())
        return;
    const QString extension = filter.left(3).toLower();
    if (QFileInfo(fileName).suffix() != extension)
        fileName += QLatin1Char('.') + extension;
    if (picture->pixmap().save(fileName))
        directory = QFileInfo(fileName).absolutePath();
    else
        CorvelMessageBox::ask(CorvelMessageBox::Critical, QStringLiteral("Save As"), QStringLiteral("Save As Failed"),
                              QStringLiteral("Cannot save image to ") + fileName, 1);
}

// Pixel tool tip -------------------------------------------------------------------------------

QString FrameBufferWindow::pixelToolTip(const QPoint &viewPoint, QRect *rect) const
{
    if (picture->pixmap().isNull() || picturedImage.isNull())
        return QString();
    QRect pixelRect;
    const QPoint pixel = picture->pixelAt(picture->mapToGlobal(viewPoint), pixelRect);
    if (rect)
        *rect = pixelRect;
    const int x = pixel.x(), y = pixel.y();
    const uint64_t at = address + uint64_t(bitsPerPixel * x) / 8 + uint64_t(y) * uint64_t(lineBytes);
    QString colour, bit;
    if (bitsPerPixel == 1) {
        const int number = formatIndex == FrameBufferFormats::MonoMSB ? 7 - x % 8 : x % 8;
        const size_t byte = size_t(y) * size_t(lineBytes) + size_t(x / 8);
        if (byte < buffer.size())
            colour = (buffer[byte] >> number) & 1 ? QStringLiteral("#FFFFFF") : QStringLiteral("#000000");
        bit = QString::number(number);
    } else if (picturedImage.valid(x, y)) {
        QRgb rgb = picturedImage.pixel(x, y);
        if (FrameBufferFormats::swapsRedAndBlue(formatIndex))
            rgb = qRgba(qBlue(rgb), qGreen(rgb), qRed(rgb), qAlpha(rgb));
        colour = picturedImage.hasAlphaChannel()
                     ? QString::asprintf("#%02x%02x%02x%02x", qAlpha(rgb), qRed(rgb), qGreen(rgb), qBlue(rgb))
                     : QString::asprintf("#%02x%02x%02x", qRed(rgb), qGreen(rgb), qBlue(rgb));
    }
    const auto row = [](const QString &label, const QString &value) { return tipTableRow(label + ':', value); };
    QString rows = row(QStringLiteral("x"), QString::number(x)) + row(QStringLiteral("y"), QString::number(y));
    if (!colour.isEmpty())
        rows += row(QStringLiteral("Color"), colour);
    rows += row(QStringLiteral("Address"), QString::number(qulonglong(at), 16).rightJustified(addressDigits() == 16 ? 16 : 8,
                                                                                                 QLatin1Char('0')));
    if (bitsPerPixel == 1)
        rows += row(QStringLiteral("Bit"), bit);
    return QStringLiteral("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\">") + rows + QStringLiteral("</table>");
}

bool FrameBufferWindow::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && childAt(static_cast<QHelpEvent *>(event)->pos()) == picture &&
        windowSettingOn("Environment/Frame Buffer Window/Display Tooltips", true)) {
        auto *help = static_cast<QHelpEvent *>(event);
        QRect rect;
        const QString text = pixelToolTip(picture->mapFromGlobal(help->globalPos()), &rect);
        // The tip lasts while the pointer stays on its pixel, so that moving on shows the next one.
        if (!text.isEmpty())
            QToolTip::showText(help->globalPos(), text, picture,
                               QRect(picture->mapFromGlobal(rect.topLeft()), rect.size()));
    }
    return DisplayWindow::event(event);
}

// Settings per program -------------------------------------------------------------------------

void FrameBufferWindow::storeCurrentState()
{
    FrameBufferWindowState *state = stateList.current();
    if (!state)
        return;
    state->addressText = addressText();
    state->addressSpace = addressSpace();
    state->width = pixelsWide;
    state->height = pixelsHigh;
    state->format = formatIndex;
    state->scaleFactor = picture->scale();
    state->accessByDisplayWidth = accessByDisplayWidth->isOn();
    state->autoEvaluate = autoEvaluate->isOn() ? 1 : 0;
    state->keepAspectRatio = picture->keepAspectRatio();
    state->zoomToFitWindow = picture->zoomToFit();
    state->showGrid = picture->showGrid();
    state->refreshPeriod = period;
}

void FrameBufferWindow::applyState(const FrameBufferWindowState &state)
{
    picture->beginUpdate(false);
    setAddressText(state.addressText);
    selectAddressSpace(state.addressSpace);
    setWidth(state.width);
    setHeight(state.height);
    setFormat(state.format);
    formatCombo->setCurrentIndex(state.format);
    picture->setScale(state.scaleFactor);
    accessByDisplayWidth->setOn(state.accessByDisplayWidth);
    autoEvaluate->setOn(state.autoEvaluate != 0);
    keepAspectRatio->setOn(state.keepAspectRatio);
    zoomToFit->setOn(state.zoomToFitWindow);
    showGrid->setOn(state.showGrid);
    setRefreshPeriod(state.refreshPeriod);
    picture->endUpdate();
}

void FrameBufferWindow::start(ProjectElement *element, const QString &configuration)
{
    DisplayWindow::start(element, configuration);
    stateList.startProgram(debugProgramKey(element, configuration));
    switched(element, configuration);
}

void FrameBufferWindow::switched(ProjectElement *element, const QString &configuration)
{
    storeCurrentState();
    const QString key = debugProgramKey(element, configuration);
    if (FrameBufferWindowState *found = stateList.find(key)) {
        stateList.setCurrent(found);
        applyState(*found);
    } else {
        stateList.appendCurrent(key);
    }
    if (addressSpaceCombo) {
        const QString kept = addressSpaceCombo->currentText();
        addressSpaceCombo->clear();
        addressSpaceCombo->addItems(MemoryTargetAccess::addressSpaceNames(debugger()));
        selectAddressSpace(kept);
    }
    requestEvaluate();
}

void FrameBufferWindow::clearSession()
{
    stateList.clear();
}

void FrameBufferWindow::saveSession(QDomDocument &document, QDomElement &element, const QString &)
{
    storeCurrentState();
    for (const auto &state : stateList.all()) {
        QDomElement child = document.createElement(QStringLiteral("FrameBufferWindow"));
        child.setAttribute(QStringLiteral("name"), state->name);
        child.setAttribute(QStringLiteral("addressText"), state->addressText);
        child.setAttribute(QStringLiteral("addressSpace"), state->addressSpace);
        child.setAttribute(QStringLiteral("width"), state->width);
        child.setAttribute(QStringLiteral("height"), state->height);
        child.setAttribute(QStringLiteral("format"), state->format);
        child.setAttribute(QStringLiteral("scaleFactor"), state->scaleFactor);
        child.setAttribute(QStringLiteral("accessByDisplayWidth"), int(state->accessByDisplayWidth));
        child.setAttribute(QStringLiteral("keepAspectRatio"), int(state->keepAspectRatio));
        child.setAttribute(QStringLiteral("zoomToFitWindow"), int(state->zoomToFitWindow));
        child.setAttribute(QStringLiteral("showGrid"), int(state->showGrid));
        child.setAttribute(QStringLiteral("autoEvaluate"), state->autoEvaluate);
        child.setAttribute(QStringLiteral("refreshPeriod"), state->refreshPeriod);
        element.appendChild(child);
    }
}

void FrameBufferWindow::restoreSession(QDomDocument &, const QDomElement &element, const QString &)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        auto state = std::make_unique<FrameBufferWindowState>();
        state->name = child.attribute(QStringLiteral("name"));
        state->addressText = child.attribute(QStringLiteral("addressText"));
        state->addressSpace = child.attribute(QStringLiteral("addressSpace"));
        state->width = sessionIntAttribute(child, "width", 0);
        state->height = sessionIntAttribute(child, "height", 0);
        state->format = sessionIntAttribute(child, "format", 0);
        // A missing or non-positive factor would leave the view without a size: it shows 1:1.
        const double factor = child.attribute(QStringLiteral("scaleFactor")).toDouble();
        state->scaleFactor = factor > 0 ? factor : 1.0;
        state->accessByDisplayWidth = sessionIntAttribute(child, "accessByDisplayWidth", 0) != 0;
        state->keepAspectRatio = sessionIntAttribute(child, "keepAspectRatio", 0) != 0;
        state->zoomToFitWindow = sessionIntAttribute(child, "zoomToFitWindow", 0) != 0;
        state->showGrid = sessionIntAttribute(child, "showGrid", 0) != 0;
        state->autoEvaluate = sessionIntAttribute(child, "autoEvaluate", 0);
        state->refreshPeriod = sessionIntAttribute(child, "refreshPeriod", 0);
        stateList.append(std::move(state));
    }
    if (!stateList.isEmpty()) {
        stateList.setCurrent(stateList.all().front().get());
        applyState(*stateList.current());
    }
}
