/*
 * Edits a colour scheme in a working copy through rows of colour buttons and style toggles. The
 * constructor decodes the setting into the copy, initialize() builds the combo box and the rows
 * from it, and acceptProperty() encodes it back. Between the two, selectColorScheme() pushes a
 * standard scheme into the widgets and updateScheme() reads the widgets back into the copy. The
 * updating flag keeps the first from setting off the second.
 */
#include "EditorColorSchemeOptions.h"

#include <gui/buttons/ColorToolButton.h>
#include <gui/icons/CorvelIcons.h>
#include <gui/lists/CorvelComboBox.h>
#include <settings/ColorSchemes.h>
#include <settings/PropertyValue.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Page order: colour entries, then text entries.
const int entryOrder[] = {17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 36, 62, 37, 61, 38, 39, 40, 41, 34,
                          35, 58, 65, 64, 33, 63, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56,
                          57, 72, 59, 60, 0,  66, 2,  4,  67, 68, 9,  3,  73, 1,  69, 7,  6,  8,  29, 30, 31,
                          70, 71, 10, 11, 12, 13, 14, 15, 16, 32, 5};

ColorToolButton *colorButton(const QColor &color, QWidget *parent)
{
    auto *button = new ColorToolButton(color, parent);
    button->setMinimumWidth(60);
    button->setAutoRaise(true);
    button->setPopupDelay(1);
    return button;
}

QToolButton *styleToggle(const QIcon &icon, bool on, QWidget *parent)
{
    auto *toggle = new QToolButton(parent);
    toggle->setCheckable(true);
    toggle->setAutoRaise(true);
    toggle->setIcon(icon);
    toggle->setChecked(on);
    return toggle;
}
} // namespace

EditorColorSchemeOptions::EditorColorSchemeOptions(QWidget *parent, PropertyValue *value)
    : QWidget(parent), PropertyAcceptorInterface(value)
{
    bool usedDefault = false;
    working = ColorSchemes::instance().decodeColorScheme(value->stringListValue(), &usedDefault);
}

void EditorColorSchemeOptions::initialize()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new QLabel(QStringLiteral("Apply standard scheme:"), this));
    combo = new CorvelComboBox(this, "color-scheme-combo:flat");
    // Hidden schemes get no item, so a combo index counts visible schemes only and
    // selectColorScheme() has to count the same way.
    for (const ColorScheme &scheme : ColorSchemes::instance().schemes())
        if (!(scheme.flags & ColorScheme::Hidden)) {
            combo->addItem(scheme.name);
            if (scheme.name == working.name)
                combo->setCurrentIndex(combo->count() - 1);
        }
    // activated() reports the user's choice and not setCurrentIndex(), so preselecting a scheme by
    // name does not replace a customised working copy.
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, &EditorColorSchemeOptions::selectColorScheme);
    layout->addWidget(combo);
    layout->addSpacing(10);
    layout->addWidget(new QLabel(QStringLiteral("Customize scheme:"), this));

    auto *scroll = new QScrollArea(this);
    scroll->setBackgroundRole(QPalette::Base);
    scroll->setWidgetResizable(true);
    // Has no parent until setWidget() below hands it to the scroll area, which then owns it
    // together with the rows.
    frame = new QWidget;
    frame->setObjectName(QStringLiteral("environment-options-button-frame"));
    frame->setBackgroundRole(QPalette::Base);
    frame->setAutoFillBackground(true);
    frameLayout = new QVBoxLayout(frame);
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(10, 10, 10, 10);
    for (int entry : entryOrder)
        addRow(entry);
    scroll->setWidget(frame);
    layout->addWidget(scroll);
}

// Needs frame and frameLayout in place, as the widgets become children of the one and the row
// joins the other. The entry number indexes both the scheme's entries and the display names.
void EditorColorSchemeOptions::addRow(int entry)
{
    const ColorSchemeEntry &values = working.entries[entry];
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    Row buttons;
    row->addWidget(new QLabel(colorSchemeDisplayNames().at(entry), frame), 100);
    buttons.foreground = colorButton(values.color, frame);
    row->addWidget(buttons.foreground);
    connect(buttons.foreground, &ColorToolButton::colorChanged, this, &EditorColorSchemeOptions::updateScheme);
    if (isColorSchemeTextEntry(entry)) {
        row->setSpacing(4);
        buttons.background = colorButton(values.background, frame);
        row->addWidget(buttons.background);
        row->addSpacing(5);
        // The style is a set of bits: 1 for bold, 2 for italic, 4 for underline. A style of 5
        // shows bold and underline pressed.
        buttons.bold = styleToggle(CorvelIcons::bold(), values.style & 1, frame);
        buttons.italic = styleToggle(CorvelIcons::italic(), values.style & 2, frame);
        buttons.underline = styleToggle(CorvelIcons::underline(), values.style & 4, frame);
        connect(buttons.background, &ColorToolButton::colorChanged, this, &EditorColorSchemeOptions::updateScheme);
        for (QToolButton *toggle : {buttons.bold, buttons.italic, buttons.underline}) {
            row->addWidget(toggle);
            connect(toggle, &QToolButton::toggled, this, &EditorColorSchemeOptions::updateScheme);
        }
    } else {
        row->setSpacing(0);
    }
    // The map keeps a copy, so the pointers must be filled in by now. A null background marks a
    // colour entry, which later loops test before touching the toggles.
    rows.insert(entry, buttons);
    frameLayout->addLayout(row);
}

void EditorColorSchemeOptions::selectColorScheme(int index)
{
    // Counts the visible schemes passed so far. With A, a hidden B and C, index 1 passes A at 0,
    // skips B and stops at C. An index that matches none leaves the working copy as it was.
    int visible = 0;
    for (const ColorScheme &scheme : ColorSchemes::instance().schemes()) {
        if (scheme.flags & ColorScheme::Hidden)
            continue;
        if (visible++ == index) {
            working = scheme;
            break;
        }
    }
    // Setting a toggle emits its change signal at once. Without the flag, updateScheme() would run
    // halfway through and write the old values of rows not yet refreshed over the new scheme.
    updating = true;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        const ColorSchemeEntry &values = working.entries[it.key()];
        it->foreground->setColor(values.color);
        if (it->background) {
            it->background->setColor(values.background);
            it->bold->setChecked(values.style & 1);
            it->italic->setChecked(values.style & 2);
            it->underline->setChecked(values.style & 4);
        }
    }
    updating = false;
}

void EditorColorSchemeOptions::updateScheme()
{
    if (updating)
        return;
    // Reads every row, whichever widget sent the signal. What has no widget stays as it is, such
    // as the scheme's name or the background of a colour entry.
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        ColorSchemeEntry &values = working.entries[it.key()];
        values.color = it->foreground->color();
        if (it->background) {
            values.background = it->background->color();
            // Rebuilt from the three toggles alone, so no other bit of the old style survives.
            values.style = (it->bold->isChecked() ? 1 : 0) | (it->italic->isChecked() ? 2 : 0) |
                           (it->underline->isChecked() ? 4 : 0);
        }
    }
}

void EditorColorSchemeOptions::acceptProperty()
{
    settingValue->setValue(ColorSchemes::encodeColorScheme(working));
}
