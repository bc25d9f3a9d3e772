#include "MemoryWindow.h"

#include "MemoryRefreshMenu.h"
#include "MemoryTargetAccess.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>
#include <project/elements/ProjectElement.h>

#include <base/core/HException.h>
#include <debugger/frontend/MemoryAccessException.h>
#include <editor/binary/BinaryEdit.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GuiSettings.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/lists/CorvelListView.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3ActionGroup.h>
#include <gui/validators/ColumnValidator.h>

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QDomElement>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>

struct MemoryWindow::Choice
{
    const char *text;
    const char *menuText;
    const char *icon;
    int value;
    void (MemoryWindow::*slot)(bool);
};

namespace {
const char *const ideMemoryWindowName = "$ide_memory_window";
} // namespace

MemoryWindow::MemoryWindow(const QString &caption, const char *dockWindowName, QWidget *parent)
    : DisplayWindow(caption, QIcon(), dockWindowName, parent, ideMemoryWindowName)
{
    memoryView = new MemoryWindowView(this, "memory-window-view");
    contentLayout()->addWidget(memoryView, 100);
    autoEvaluateAction = new Q3Action(QStringLiteral("Auto Evaluate"), QStringLiteral("Auto &Evaluate"), QKeySequence(),
                                      this, "Auto Evaluate", true);
    accessByDisplayWidthAction =
        new Q3Action(QStringLiteral("Access Memory By Display Width"), QStringLiteral("Access Memory By Display &Width"),
                     QKeySequence(), this, "Access Memory By Display Width", true);
    connect(accessByDisplayWidthAction, &Q3Action::toggled, this, &MemoryWindow::accessByDisplaySizeToggled);
    refreshMenu = new MemoryRefreshMenu(this);
    connect(refreshMenu, &Q3PopupMenu::activated, this, &MemoryWindow::setRefreshPeriod);
    buildToolbar();
    buildContextMenu();
    connect(memoryView, &MemoryWindowView::entryChanged, this, &MemoryWindow::entryChanged);
    connect(memoryView, &MemoryWindowView::adjustStartAddress, this, &MemoryWindow::adjustAddress);
    connect(memoryView, &MemoryWindowView::delayedRefreshRequired, this, &MemoryWindow::delayedRefresh);
    connect(&timer, &QTimer::timeout, this, &MemoryWindow::evaluate);
    if (CorvelWindow *window = followedWindow())
        connect(window, &CorvelWindow::invalidateMemoryWindows, this, &DisplayWindow::invalidate);
    setViewMode(0);
    syncButton(widthActions, unitBytes);
    syncButton(baseActions, memoryView->viewType());
    syncButton(orderActions, memoryView->addressOrder());
    setRefreshPeriod(0);
    memoryView->setMessage(QStringLiteral("Target not connected"), 0);
}

MemoryWindow::~MemoryWindow() = default;

Q3ActionGroup *MemoryWindow::makeGroup(const std::vector<Choice> &choices, QToolButton *button)
{
    auto *group = new Q3ActionGroup(this, nullptr, true);
    auto *popup = new CorvelPopupMenu(this, nullptr);
    for (const Choice &choice : choices) {
        auto *action = new CorvelAction(QLatin1String(choice.text), catalogueIcon(choice.icon),
                                        QLatin1String(choice.menuText), QKeySequence(), group, nullptr, true);
        action->menuAction()->setData(choice.value);
        group->add(action);
        connect(action, &Q3Action::toggled, this, choice.slot);
        action->addTo(popup);
    }
    button->setMenu(popup);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setAutoRaise(true);
    return group;
}

void MemoryWindow::syncButton(Q3ActionGroup *group, int value)
{
    for (auto *action : group->findChildren<Q3Action *>(QString(), Qt::FindDirectChildrenOnly))
        if (action->menuAction()->data().toInt() == value) {
            const QSignalBlocker block(action);
            action->setOn(true);
            // The group turns the others off only for a change it is told of.
            for (auto *other : group->findChildren<Q3Action *>(QString(), Qt::FindDirectChildrenOnly))
                if (other != action) {
                    const QSignalBlocker quiet(other);
                    other->setOn(false);
                }
            for (QToolButton *candidate : {baseButton, widthButton, modeButton, orderButton})
                if (candidate && candidate->menu() && candidate->menu()->actions().contains(action->menuAction())) {
                    candidate->setIcon(action->iconSet());
                    candidate->setToolTip(action->toolTip());
                    if (candidate->icon().isNull())
                        candidate->setText(action->toolTip());
                }
            return;
        }
}

void MemoryWindow::buildToolbar()
{
    WidgetStrip *strip = dockToolbar();
    const QFont font = listViewFont() ? *listViewFont() : this->font();
    const int blank = QFontMetrics(font).horizontalAdvance(QLatin1Char(' '));
    strip->addSpacing(4);
    addressSpaceContainer = new QWidget(strip);
    addressSpaceContainer->setFont(font);
    auto *spaceLayout = new QHBoxLayout(addressSpaceContainer);
    spaceLayout->setContentsMargins(0, 0, 0, 0);
    spaceLayout->addWidget(new QLabel(QStringLiteral("Memory: "), addressSpaceContainer));
    addressSpaceBox = new CorvelComboBox(addressSpaceContainer, "MemorySpaceCombo:flat");
    addressSpaceBox->setFocusPolicy(Qt::NoFocus);
    addressSpaceBox->setFixedWidth(12 * blank);
    addressSpaceBox->setToolTip(QStringLiteral("The memory space to view"));
    spaceLayout->addWidget(addressSpaceBox);
    strip->addWidget(addressSpaceContainer);
    addressSpaceContainer->hide();
    strip->addSpacing(5);
    const auto field = [&](const char *label, const char *name, const char *tip, bool fixed) {
        auto *text = new QLabel(QLatin1String(label), strip);
        text->setFont(font);
        strip->addWidget(text);
        auto *edit = new CorvelLineEdit(strip, name);
        edit->setFont(font);
        if (fixed)
            edit->setFixedWidth(11 * blank);
        else
            edit->setMinimumWidth(11 * blank);
        edit->setToolTip(QLatin1String(tip));
        text->setBuddy(edit);
        text->setFocusProxy(edit);
        strip->addWidget(edit);
        strip->addSpacing(5);
        return edit;
    };
    addressField = field("Address: ", "memory-address-line-edit:flat", "The address to view", false);
    sizeField = field("Size: ", "memory-size-line-edit:flat", "The number of bytes to view (optional)", true);
    sizeField->setHintText(QStringLiteral("Auto"));
    columnsField = field("Columns: ", "memory-columns-line-edit:flat", "The number of columns to view (optional)", true);
    columnsField->setHintText(QStringLiteral("Auto"));
    columnsField->setValidator(new ColumnValidator(strip));
    const auto button = [&](const char *name, void (MemoryWindow::*slot)()) {
        auto *b = new CorvelToolButton(strip, name);
        b->setFont(font);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, slot);
        strip->addWidget(b);
        return b;
    };
    baseButton = button("memory-base-button", &MemoryWindow::displayBaseMenu);
    strip->addSpacing(5);
    widthButton = button("memory-width-button", &MemoryWindow::displayWidthMenu);
    strip->addSpacing(5);
    modeButton = button("memory-mode-button", &MemoryWindow::displayDataTextMenu);
    strip->addSpacing(5);
    orderButton = button("memory-order-button", &MemoryWindow::displayAddressOrderMenu);
    baseActions = makeGroup(
        {{"Binary", "&Binary", "ViewBase2", 0, &MemoryWindow::viewBase2Toggled},
         {"Octal", "&Octal", "ViewBase8", 1, &MemoryWindow::viewBase8Toggled},
         {"Unsigned Decimal", "&Unsigned Decimal", "ViewBase10", 2, &MemoryWindow::viewBase10Toggled},
         {"Signed Decimal", "&Signed Decimal", "ViewSigned", 3, &MemoryWindow::viewSignedBase10Toggled},
         {"Hexadecimal", "&Hexadecimal", "ViewBase16", 4, &MemoryWindow::viewBase16Toggled}},
        baseButton);
    widthActions = makeGroup({{"8 Bits", "&8 Bits", "ViewWidth8", 1, &MemoryWindow::viewWidth8Toggled},
                              {"16 Bits", "1&6 Bits", "ViewWidth16", 2, &MemoryWindow::viewWidth16Toggled},
                              {"32 Bits", "&32 Bits", "ViewWidth32", 4, &MemoryWindow::viewWidth32Toggled},
                              {"64 Bits", "&64 Bits", "ViewWidth64", 8, &MemoryWindow::viewWidth64Toggled}},
                             widthButton);
    modeActions = makeGroup(
        {{"View Data and Text", "View Data &and Text", "ViewDataAndText", 0, &MemoryWindow::viewDataAndTextToggled},
         {"View Data Only", "View &Data Only", "ViewDataOnly", 1, &MemoryWindow::viewDataOnlyToggled},
         {"View Text Only", "View &Text Only", "ViewTextOnly", 2, &MemoryWindow::viewTextOnlyToggled}},
        modeButton);
    orderActions = makeGroup(
        {{"Addresses Increment From Address", "Addresses &Increment From Address", "ViewFromAddressAscending", 0,
          &MemoryWindow::viewFromAddressAscendingToggled},
         {"Addresses Decrement From Address", "Addresses &Decrement From Address", "ViewFromAddressDescending", 1,
          &MemoryWindow::viewFromAddressDescendingToggled},
         {"Addresses Increment To Address", "Addresses I&ncrement To Address", "ViewToAddressAscending", 3,
          &MemoryWindow::viewToAddressAscendingToggled},
         {"Addresses Decrement To Address", "Addresses D&ecrement To Address", "ViewToAddressDescending", 2,
          &MemoryWindow::viewToAddressDescendingToggled}},
        orderButton);
    strip->addItem(new QSpacerItem(32, 0, QSizePolicy::Maximum, QSizePolicy::Expanding));
    refreshButton = new CorvelToolButton(strip, "memory-refresh-button");
    refreshButton->setFont(font);
    refreshButton->setAutoRaise(true);
    refreshButton->setMenu(refreshMenu);
    refreshButton->setPopupMode(QToolButton::MenuButtonPopup);
    connect(refreshButton, &QToolButton::pressed, this, &MemoryWindow::evaluate);
    strip->addWidget(refreshButton);
    strip->addSpacing(5);
    connect(addressField, &QLineEdit::returnPressed, this, &MemoryWindow::addressUpdated);
    connect(sizeField, &QLineEdit::returnPressed, this, &MemoryWindow::sizeUpdated);
    connect(sizeField, &CorvelLineEdit::lostFocus, this, &MemoryWindow::sizeUpdated);
    connect(sizeField, &QLineEdit::textChanged, this, &MemoryWindow::sizeChanged);
    connect(columnsField, &QLineEdit::returnPressed, this, &MemoryWindow::columnsUpdated);
    connect(columnsField, &CorvelLineEdit::lostFocus, this, &MemoryWindow::columnsUpdated);
    connect(addressSpaceBox, qOverload<int>(&QComboBox::activated), this, &MemoryWindow::addressSpaceChanged);
}

void MemoryWindow::buildContextMenu()
{
    menu = new CorvelPopupMenu(this, "memory-window-context-menu");
    const auto addGroup = [](QWidget *into, Q3ActionGroup *group) {
        for (auto *action : group->findChildren<Q3Action *>(QString(), Qt::FindDirectChildrenOnly))
            action->addTo(into);
    };
    addGroup(menu, baseActions);
    menu->addSeparator();
    addGroup(menu, widthActions);
    menu->addSeparator();
    addGroup(menu, modeActions);
    menu->addSeparator();
    accessByDisplayWidthAction->addTo(menu);
    auto *orders = new CorvelPopupMenu(menu, nullptr);
    addGroup(orders, orderActions);
    menu->insertItem(QStringLiteral("Add&ress Order"), orders);
    autoEvaluateAction->addTo(menu);
    menu->insertItem(QStringLiteral("Auto &Refresh"), refreshMenu);
    menu->addSeparator();
    const auto command = [this](const char *menuText, void (MemoryWindow::*slot)(), QWidget *into) {
        auto *action = new Q3Action(this);
        action->setMenuText(QLatin1String(menuText));
        connect(action, &Q3Action::activated, this, slot);
        action->addTo(into);
        return action;
    };
    targetActions << command("E&xport To Binary Editor", &MemoryWindow::exportToBinary, menu);
    static const char *const formats[] = {"&Binary File", "&Motorola S-Record File", "&Intel Hex File (.hex)",
                                          "&TI Hex File (.txt)", "&Hex File (.lst)"};
    using Slot = void (MemoryWindow::*)();
    static const struct {
        const char *title;
        Slot handlers[5];
    } submenus[] = {
        {"Sa&ve As",
         {&MemoryWindow::saveToBinary, &MemoryWindow::saveToSRecord, &MemoryWindow::saveToIntelHex,
          &MemoryWindow::saveToTIHex, &MemoryWindow::saveToHex}},
        {"Save Se&lection As",
         {&MemoryWindow::saveSelectionToBinary, &MemoryWindow::saveSelectionToSRecord,
          &MemoryWindow::saveSelectionToIntelHex, &MemoryWindow::saveSelectionToTIHex,
          &MemoryWindow::saveSelectionToHex}},
        {"&Load From",
         {&MemoryWindow::loadFromBinary, &MemoryWindow::loadFromSRecord, &MemoryWindow::loadFromIntelHex,
          &MemoryWindow::loadFromTIHex, &MemoryWindow::loadFromHex}},
    };
    for (const auto &entry : submenus) {
        auto *submenu = new CorvelPopupMenu(menu, nullptr);
        const bool needsSelection = entry.handlers[0] == &MemoryWindow::saveSelectionToBinary;
        for (int i = 0; i < 5; ++i)
            (needsSelection ? selectionActions : targetActions) << command(formats[i], entry.handlers[i], submenu);
        menu->insertItem(QLatin1String(entry.title), submenu);
    }
    menu->addSeparator();
    for (const char *shared : {"EditSelectAll", "EditCopy"})
        if (Q3Action *action = registeredAction(shared))
            action->addTo(menu);
}

QString MemoryWindow::defaultDockSite(const QString &perspective)
{
    return windowTitle().remove(QLatin1Char('&')) == QLatin1String("Memory 1") && perspective == QLatin1String("Debug")
               ? QStringLiteral("*DockBottom")
               : QStringLiteral("DockBottom");
}

// Fields ---------------------------------------------------------------------------------------

QString MemoryWindow::addressText() const
{
    return addressField->text();
}

void MemoryWindow::setAddressText(const QString &text)
{
    addressField->setText(text);
}

void MemoryWindow::setAddress(uint64_t value)
{
    addressField->setText(QStringLiteral("0x") + QString::number(qulonglong(value), 16).toUpper());
}

QString MemoryWindow::sizeText() const
{
    return sizeField->text();
}

void MemoryWindow::setSizeText(const QString &text)
{
    sizeField->setText(text);
}

QString MemoryWindow::columnsText() const
{
    return columnsField->text();
}

void MemoryWindow::setColumnsText(const QString &text)
{
    columnsField->setText(text);
}

QString MemoryWindow::addressSpaceName() const
{
    return addressSpaceBox && addressSpaceBox->count() ? addressSpaceBox->currentText() : QString();
}

void MemoryWindow::selectAddressSpace(const QString &name)
{
    const int index = addressSpaceBox ? addressSpaceBox->findText(name, Qt::MatchExactly) : -1;
    if (index >= 0)
        addressSpaceBox->setCurrentIndex(index);
}

bool MemoryWindow::autoEvaluate() const
{
    return autoEvaluateAction->isOn();
}

void MemoryWindow::setAutoEvaluate(bool on)
{
    autoEvaluateAction->setOn(on);
}

bool MemoryWindow::accessByDisplayWidth() const
{
    return accessByDisplayWidthAction->isOn();
}

void MemoryWindow::setAccessByDisplayWidth(bool on)
{
    accessByDisplayWidthAction->setOn(on);
}

bool MemoryWindow::targetConnected() const
{
    return corvelWindow && corvelWindow->isTargetConnected() && corvelWindow->debugger();
}

SymbolicDebuggerInterface *MemoryWindow::debugger() const
{
    return corvelWindow ? corvelWindow->debugger() : nullptr;
}

uint64_t MemoryWindow::evaluateInteger(ElfDwarfFrame *frame, const QString &text)
{
    bool ok = false;
    if (!frame && corvelWindow)
        frame = corvelWindow->currentFrame();
    return MemoryTargetAccess::evaluateInteger(debugger(), frame, text, ok);
}

// Reading --------------------------------------------------------------------------------------

void MemoryWindow::begin(uint64_t start, int addressDigits, int unitSize, uint32_t &count)
{
    memoryView->dumpStart(start, addressDigits, unitSize, count, columnsField->text().toInt());
}

void MemoryWindow::entry(uint64_t entryAddress, uint64_t value)
{
    memoryView->setEntry(entryAddress, value);
}

void MemoryWindow::readRange(uint64_t &start, uint32_t &bytes) const
{
    start = address;
    bytes = uint32_t(size ? size : uint64_t(memoryView->visibleUnits()) * uint64_t(unitBytes));
    const int order = memoryView->addressOrder();
    if ((order == 1 || order == 3) && bytes >= uint32_t(unitBytes))
        start = address - uint32_t(bytes - uint32_t(unitBytes));
}

void MemoryWindow::readMemory()
{
    SymbolicDebuggerInterface *current = debugger();
    if (!targetConnected() || !MemoryTargetAccess::isValidAddress(current, addressSpaceName(), address)) {
        reset();
        return;
    }
    uint64_t start = 0;
    uint32_t bytes = 0;
    readRange(start, bytes);
    try {
        // A count of 0 lets the view take as many units as it shows.
        MemoryTargetAccess::readMemory(current, addressSpaceName(), start, uint32_t(size), unitBytes,
                                       accessByDisplayWidth(), *this);
    } catch (const MemoryAccessException &) {
        memoryView->clearData();
        memoryView->setMessage(QStringLiteral("Memory secured or not readable"), 1);
    }
    memoryView->beginUpdate();
    memoryView->endUpdate(MemoryWindowView::RepaintNow);
}

void MemoryWindow::reset()
{
    memoryView->clearData();
}

void MemoryWindow::updateDisplay()
{
    if (targetConnected()) {
        memoryView->setMessage(addressText().isEmpty() ? QStringLiteral("No address range selected")
                                                       : QStringLiteral("Program running"),
                               0);
        if (autoEvaluate() || evaluateRequested)
            evaluate();
        else
            readMemory();
        if (corvelWindow)
            corvelWindow->currentMemoryWindow = this;
    } else {
        memoryView->setMessage(QStringLiteral("Target not connected"), 0);
        reset();
        updateStateMessage();
    }
}

bool MemoryWindow::checkRange(uint64_t value, uint64_t bytes)
{
    if (SymbolicDebuggerInterface *current = debugger())
        if (!MemoryTargetAccess::isValidAddress(current, addressSpaceName(), value)) {
            MemoryTargetAccess::reportInvalidAddress(windowTitle().remove(QLatin1Char('&')), value,
                                                     CorvelMessageBox::Critical);
            return false;
        }
    if (sizeEdited) {
        sizeEdited = false;
        if (bytes > 4096) {
            const QString title = windowTitle().remove(QLatin1Char('&'));
            const int answer = CorvelMessageBox::ask(
                CorvelMessageBox::Warning, QStringLiteral("Target System"), QStringLiteral("Excessive size in ") + title,
                QStringLiteral("You have requested a display of %1 bytes in %2.  Are you sure you want to go ahead?")
                    .arg(bytes)
                    .arg(title),
                3 | CorvelMessageBox::AnswerWhenFalse, 4 | 0x300, 0,
                environmentSetting(QStringLiteral("Environment/Memory Window/Confirm Size")));
            if (answer != 3) {
                sizeEdited = true;
                return false;
            }
        }
    }
    return true;
}

void MemoryWindow::evaluate()
{
    evaluateRequested = false;
    if (!targetConnected() || (corvelWindow && corvelWindow->targetBusy()) || addressText().isEmpty()) {
        reset();
        return;
    }
    const uint64_t value = evaluateInteger(nullptr, addressText());
    const uint64_t bytes = uint32_t(evaluateInteger(nullptr, sizeText()));
    if (!checkRange(value, bytes))
        return;
    address = value;
    size = bytes;
    readMemory();
}

void MemoryWindow::addressUpdated()
{
    addressField->end(false);
    evaluate();
}

void MemoryWindow::sizeUpdated()
{
    if (evaluateRequested)
        evaluate();
}

void MemoryWindow::sizeChanged()
{
    sizeEdited = true;
    evaluateRequested = true;
}

void MemoryWindow::columnsUpdated()
{
    bool ok = false;
    int c = int(columnsField->text().toUInt(&ok));
    if (!ok)
        c = 0;
    if (c == 0 && !columnsField->text().isEmpty())
        columnsField->clear();
    memoryView->setColumns(c);
}

// Locating -------------------------------------------------------------------------------------

void MemoryWindow::update(SymbolicDebuggerAddress value)
{
    if (!checkRange(value, size))
        return;
    setAddress(value);
    address = value;
    readMemory();
}

void MemoryWindow::update(SymbolicDebuggerAddress value, uint bytes)
{
    if (!checkRange(value, bytes))
        return;
    setAddress(value);
    sizeField->setText(QString::number(bytes));
    address = value;
    size = bytes;
    readMemory();
}

void MemoryWindow::update(const QString &addressTextIn, const QString &sizeTextIn)
{
    const int colon = addressTextIn.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        addressField->setText(addressTextIn.left(colon));
        selectAddressSpace(addressTextIn.mid(colon + 1));
    } else {
        addressField->setText(addressTextIn);
    }
    if (!sizeTextIn.isNull())
        sizeField->setText(sizeTextIn);
    evaluate();
}

void MemoryWindow::locate(const QString &expression, const QString &typeText, const QString &valueText)
{
    const bool setsWidth = windowSettingOn("Environment/Memory Window/Locate Sets Entry Width", true);
    const bool setsSize = windowSettingOn("Environment/Memory Window/Locate Sets Size", true);
    const auto applyWidth = [&](const QString &sizeExpression) {
        if (!setsWidth)
            return;
        const uint64_t width = evaluateInteger(nullptr, sizeExpression);
        if (width == 1 || width == 2 || width == 4 || width == 8)
            sizeInBytesSelected(int(width));
    };
    const QString sizeOf = QStringLiteral("sizeof(") + expression + QLatin1Char(')');
    if (typeText.contains(QLatin1Char('['))) {
        applyWidth(QStringLiteral("sizeof(") + expression +
                   QStringLiteral("[0]").repeated(typeText.count(QLatin1Char('['))) + QLatin1Char(')'));
        update(QLatin1Char('&') + expression, setsSize ? sizeOf : QString());
    } else if (typeText.contains(QLatin1Char('*')) && !valueText.isNull()) {
        applyWidth(QStringLiteral("sizeof(*") + expression + QLatin1Char(')'));
        update(expression, setsSize ? QStringLiteral("") : QString());
    } else {
        applyWidth(sizeOf);
        update(QLatin1Char('&') + expression, setsSize ? sizeOf : QString());
    }
}

void MemoryWindow::adjustAddress(int bytes)
{
    update(SymbolicDebuggerAddress((address + uint64_t(int64_t(bytes))) & memoryView->addressMask()));
}

// Writing --------------------------------------------------------------------------------------

void MemoryWindow::entryChanged(SymbolicDebuggerAddress entryAddress, uint64_t &value)
{
    SymbolicDebuggerInterface *current = debugger();
    if (!current)
        return;
    try {
        MemoryTargetAccess::writeMemory(current, addressSpaceName(), entryAddress, value, unitBytes,
                                        accessByDisplayWidth());
        EntryDumper readBack;
        MemoryTargetAccess::readMemory(current, addressSpaceName(), entryAddress, uint32_t(unitBytes), unitBytes,
                                       accessByDisplayWidth(), readBack);
        if (readBack.received)
            value = readBack.stored;
    } catch (const HException &) {
        // The view keeps the typed value when the target gives none back.
    }
}

// Menus ----------------------------------------------------------------------------------------

void MemoryWindow::setViewType(MemoryWindowView::ViewType type)
{
    syncButton(baseActions, type);
    memoryView->setViewType(type);
}

void MemoryWindow::viewBase2Toggled(bool on)
{
    if (on)
        setViewType(MemoryWindowView::Binary);
}

void MemoryWindow::viewBase8Toggled(bool on)
{
    if (on)
        setViewType(MemoryWindowView::Octal);
}

void MemoryWindow::viewBase10Toggled(bool on)
{
    if (on)
        setViewType(MemoryWindowView::UnsignedDecimal);
}

void MemoryWindow::viewSignedBase10Toggled(bool on)
{
    if (on)
        setViewType(MemoryWindowView::SignedDecimal);
}

void MemoryWindow::viewBase16Toggled(bool on)
{
    if (on)
        setViewType(MemoryWindowView::Hexadecimal);
}

void MemoryWindow::viewWidth8Toggled(bool on)
{
    if (on)
        sizeInBytesSelected(1);
}

void MemoryWindow::viewWidth16Toggled(bool on)
{
    if (on)
        sizeInBytesSelected(2);
}

void MemoryWindow::viewWidth32Toggled(bool on)
{
    if (on)
        sizeInBytesSelected(4);
}

void MemoryWindow::viewWidth64Toggled(bool on)
{
    if (on)
        sizeInBytesSelected(8);
}

void MemoryWindow::setViewMode(int mode)
{
    syncButton(modeActions, mode);
    memoryView->setViewMode(mode);
}

void MemoryWindow::viewDataAndTextToggled(bool on)
{
    if (on)
        setViewMode(0);
}

void MemoryWindow::viewDataOnlyToggled(bool on)
{
    if (on)
        setViewMode(1);
}

void MemoryWindow::viewTextOnlyToggled(bool on)
{
    if (on)
        setViewMode(2);
}

void MemoryWindow::viewFromAddressAscendingToggled(bool on)
{
    if (on)
        setAddressOrder(0);
}

void MemoryWindow::viewFromAddressDescendingToggled(bool on)
{
    if (on)
        setAddressOrder(1);
}

void MemoryWindow::viewToAddressAscendingToggled(bool on)
{
    if (on)
        setAddressOrder(3);
}

void MemoryWindow::viewToAddressDescendingToggled(bool on)
{
    if (on)
        setAddressOrder(2);
}

void MemoryWindow::setAddressOrder(int order)
{
    const int old = memoryView->addressOrder();
    syncButton(orderActions, order);
    memoryView->setAddressOrder(order);
    if ((old & 1) != (order & 1))
        evaluate();
}

void MemoryWindow::accessByDisplaySizeToggled(bool)
{
    readMemory();
}

void MemoryWindow::sizeInBytesSelected(int w)
{
    if (w == unitBytes)
        return;
    const int c = columnsField->text().toInt();
    if (c > 0) {
        const int kept = int(double(unitBytes) / double(w) * double(c));
        columnsField->setText(kept < 1 ? QString() : QString::number(kept));
        memoryView->setColumns(std::max(0, kept));
    }
    unitBytes = w;
    syncButton(widthActions, w);
    readMemory();
}

void MemoryWindow::setRefreshPeriod(int milliseconds)
{
    const int old = period;
    period = milliseconds;
    refreshMenu->setPeriod(old, milliseconds, timer, refreshButton);
}

void MemoryWindow::delayedRefresh()
{
    MemoryRefreshMenu::delayRefresh(timer);
}

void MemoryWindow::displayBaseMenu()
{
    baseButton->showMenu();
}

void MemoryWindow::displayWidthMenu()
{
    widthButton->showMenu();
}

void MemoryWindow::displayDataTextMenu()
{
    modeButton->showMenu();
}

void MemoryWindow::displayAddressOrderMenu()
{
    orderButton->showMenu();
}

void MemoryWindow::contextMenuEvent(QContextMenuEvent *event)
{
    // The shared Copy and Select All keep their keys elsewhere: they come back when the menu closes.
    clearShortcuts(menu);
    const bool connected = targetConnected();
    for (Q3Action *action : targetActions)
        action->setEnabled(connected);
    for (Q3Action *action : selectionActions)
        action->setEnabled(connected && memoryView->hasSelection());
    menu->popup(event->globalPos(), menu->actions().value(0));
    event->accept();
}

void MemoryWindow::selectAll()
{
    memoryView->selectAll();
}

void MemoryWindow::copy()
{
    if (memoryView->hasSelection())
        memoryView->copySelection();
    else
        memoryView->copyAll();
}

void MemoryWindow::exportToBinary()
{
    uint64_t start = 0;
    uint32_t bytes = 0;
    readRange(start, bytes);
    QByteArray data;
    MemoryTargetAccess::readMemoryBytes(debugger(), addressSpaceName(), start, bytes, data);
    if (corvelWindow)
        if (BinaryEdit *editor = corvelWindow->openBinaryInEditor())
            editor->setData(&data);
}
