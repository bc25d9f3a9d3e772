/*
 * Edits a ";"-separated list as check-box rows whose order is the order of the list.
 * setPropertyValue() fills the tree from chosenEntries() and availableEntries(), the user's
 * changes live in the tree alone, and valueText() reads them back from it. Buttons and keys both
 * move rows through moveCurrent(). The tree and buttons come from createEditingWidget(), which
 * must have run before the other methods, as they use them unchecked.
 */
#include "StringListChooserPropertyEditor.h"

#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelTreeWidget.h>
#include <gui/lists/CorvelTreeWidgetItem.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

StringListChooserPropertyEditor::StringListChooserPropertyEditor(PropertyValue *value, QWidget *parent,
                                                                 const char *name)
    : PropertyEditor(value, parent, name)
{
    // availableEntries() is still pure virtual while this constructor runs, so rows can only be
    // filled afterwards, through setPropertyValue().
    build(false, false);
}

void StringListChooserPropertyEditor::createEditingWidget(QGridLayout *grid, int row)
{
    const PropertyClass *property = edited ? edited->propertyClass() : nullptr;
    grid->addWidget(new QLabel(property ? property->shortDescription() + QLatin1Char(':') : QString(), mainFrame()),
                    row, 0, 1, 2);
    tree = new CorvelTreeWidget(mainFrame());
    tree->setColumnCount(1);
    tree->setHeaderLabels({tr("Hidden")});
    tree->header()->hide();
    tree->setRootIsDecorated(false);
    tree->setFocusPolicy(Qt::StrongFocus);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Key presses go to the focused tree and not to this editor, so Alt+Up and Alt+Down have to be
    // caught by a filter.
    tree->installEventFilter(this);
    grid->addWidget(tree, row + 1, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Use Alt+Up and Alt+Down to change order"), mainFrame()), row + 2, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    up = new QPushButton(tr("Move &Up"), mainFrame());
    down = new QPushButton(tr("Move &Down"), mainFrame());
    // Without focus of their own, the buttons leave it in the tree when clicked, and the keys go
    // on working there.
    up->setFocusPolicy(Qt::NoFocus);
    down->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(up);
    buttons->addSpacing(10);
    buttons->addWidget(down);
    grid->addLayout(buttons, row + 3, 0, 1, 2);
    connect(up, &QPushButton::clicked, this, &StringListChooserPropertyEditor::buildEarlier);
    connect(down, &QPushButton::clicked, this, &StringListChooserPropertyEditor::buildLater);
    connect(tree, &QTreeWidget::itemDoubleClicked, this, &StringListChooserPropertyEditor::itemDoubleClicked);
    connect(tree, &QTreeWidget::itemSelectionChanged, this, &StringListChooserPropertyEditor::updateButtons);
    connect(tree, &QTreeWidget::currentItemChanged, this, &StringListChooserPropertyEditor::updateButtons);
    updateButtons();
}

void StringListChooserPropertyEditor::addRow(const QString &text, bool checked)
{
    auto *item = new CorvelTreeWidgetItem(tree, {text});
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void StringListChooserPropertyEditor::setPropertyValue(PropertyValue *value)
{
    PropertyEditor::setPropertyValue(value);
    tree->clear();
    if (!value) {
        updateButtons();
        return;
    }
    const QStringList chosen = chosenEntries(value);
    // Chosen entries are added even if availableEntries() no longer offers them, so storing the
    // value doesn't lose them. A stored "Release;Debug" with Debug, Flash and Release available
    // gives checked Release, checked Debug, then Flash.
    for (const QString &entry : chosen)
        addRow(entry, true);
    for (const QString &entry : availableEntries(value))
        if (!chosen.contains(entry))
            addRow(entry, false);
    updateButtons();
}

QString StringListChooserPropertyEditor::valueText() const
{
    QStringList checked;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->checkState(0) == Qt::Checked)
            checked.append(tree->topLevelItem(i)->text(0));
    return checked.join(QLatin1Char(';'));
}

QStringList StringListChooserPropertyEditor::chosenEntries(PropertyValue *value)
{
    QString text = value->value();
    // Line breaks go before the split, because in "Lib;" followed by a line break the break would
    // otherwise count as an entry. The value must not be null here; setPropertyValue() has tested
    // it.
    text.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    return text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

void StringListChooserPropertyEditor::itemDoubleClicked(QTreeWidgetItem *item, int column)
{
    if (item)
        item->setCheckState(column, item->checkState(column) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void StringListChooserPropertyEditor::updateButtons()
{
    QTreeWidgetItem *current = tree->currentItem();
    // The index is -1 without a current row and for an item of another type than addRow() creates,
    // which disables both buttons.
    const int index = dynamic_cast<CorvelTreeWidgetItem *>(current) ? tree->indexOfTopLevelItem(current) : -1;
    up->setEnabled(index > 0);
    down->setEnabled(index >= 0 && index + 1 < tree->topLevelItemCount());
}

void StringListChooserPropertyEditor::moveCurrent(int step)
{
    QTreeWidgetItem *item = tree->currentItem();
    if (!item)
        return;
    const int index = tree->indexOfTopLevelItem(item);
    const int target = index + step;
    // The keys arrive here whatever state the buttons are in, so the ends of the list are tested
    // again.
    if (index < 0 || target < 0 || target >= tree->topLevelItemCount())
        return;
    // Taking the item out hands it to this function, and the target then counts in the shortened
    // list: moving A down in A, B, C leaves B, C, and inserting at 1 gives B, A, C.
    tree->takeTopLevelItem(index);
    tree->insertTopLevelItem(target, item);
    // Removal made another row current; setting it back lets repeated moves carry the same row
    // along.
    tree->setCurrentItem(item);
    updateButtons();
}

void StringListChooserPropertyEditor::buildEarlier()
{
    moveCurrent(-1);
}

void StringListChooserPropertyEditor::buildLater()
{
    moveCurrent(1);
}

bool StringListChooserPropertyEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tree && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Arrow keys can carry the keypad modifier, so it is masked out before the comparison. The
        // exact match leaves combinations such as Ctrl+Alt+Up to the base class.
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            moveCurrent(key->key() == Qt::Key_Up ? -1 : 1);
            // The key is consumed even when the row is already at an end, so the tree doesn't also
            // use it to navigate.
            return true;
        }
    }
    return PropertyEditor::eventFilter(watched, event);
}
