/*
 * Builds the tree of register groups with check boxes, keeps group and register ticks in step,
 * filters the rows and hands back the ticked paths. The constructor fills the tree from the access
 * object while no signal is connected; from then on itemChanged reacts to the user's ticks. The
 * tree's check boxes hold the working choice, and accept alone copies them into registerPaths, so
 * a cancelled dialog leaves the earlier paths in place. setCheckedRegisters brings a kept dialog
 * up to date before it is shown again.
 */
#include "RegistersChooserDialog.h"
#include "RegisterAccess.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/paint/FillStyle.h>

#include <QBoxLayout>
#include <QPushButton>

namespace {

// Checked when all registers are, partly when some are.
Qt::CheckState groupState(const QTreeWidgetItem *group, Qt::CheckState withoutRegisters)
{
    int checked = 0;
    for (int i = 0; i < group->childCount(); ++i)
        checked += group->child(i)->checkState(0) == Qt::Checked;
    // Has to come before the comparison below, where 0 of 0 registers would count as all checked.
    // With three registers and one ticked the result is partly checked.
    if (group->childCount() == 0)
        return withoutRegisters;
    return checked == group->childCount() ? Qt::Checked : checked ? Qt::PartiallyChecked : Qt::Unchecked;
}

// Takes a register row only: a group row has no parent to name. The form must match the path
// fillGroup compares with.
QString pathOf(const QTreeWidgetItem *registerRow)
{
    return registerRow->parent()->text(0) + QLatin1Char('/') + registerRow->text(0);
}

} // namespace

RegistersChooserTreeWidgetItem::RegistersChooserTreeWidgetItem(int key, const QString &name)
    : CorvelTreeWidgetItem(QStringList{name}), sortKey(key)
{
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    setCheckState(0, Qt::Unchecked);
}

bool RegistersChooserTreeWidgetItem::operator<(const QTreeWidgetItem &other) const
{
    // An item of another class has no sort key, so the plain tree comparison decides.
    const auto *theirs = dynamic_cast<const RegistersChooserTreeWidgetItem *>(&other);
    if (!theirs)
        return QTreeWidgetItem::operator<(other);
    // Upper case, not case folding: "_" sorts after the letters.
    if (sortKey == 0 && theirs->sortKey == 0)
        return text(0).toUpper() < theirs->text(0).toUpper();
    // CPU groups count down from -1, so the first listed has the largest key.
    if (sortKey < 0 && theirs->sortKey < 0)
        return sortKey > theirs->sortKey;
    // Reached when the keys differ in sign or are both positive. CPU group -2 comes before a
    // memory-map group with 0, and register 1 before register 2.
    return sortKey < theirs->sortKey;
}

RegistersChooserDialog::RegistersChooserDialog(QWidget *parent, RegisterAccess *access, const QStringList &paths)
    : CorvelDialog(parent, "RegistersChooserDialog", false, "Registers Chooser Dialog", QSize(800, 600),
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      registerPaths(paths)
{
    setCaption(QStringLiteral("Choose Registers"));
    setHeader(QStringLiteral("Choose Registers"), FillStyle(46));
    auto *layout = new QVBoxLayout(mainFrame());
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(5);
    search = new SearchBox(mainFrame(), "RegistersChooserSearch", SearchBox::ClearButton);
    search->setHintText(QStringLiteral("Search Registers"));
    search->lineEdit()->setHintShownWhileFocused(true);
    layout->addWidget(search);
    connect(search->lineEdit(), &QLineEdit::textChanged, this, &RegistersChooserDialog::filterTextChanged);

    chooserTree = new RegistersChooserTreeWidget(mainFrame());
    chooserTree->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Address")});
    chooserTree->setFocusPolicy(Qt::StrongFocus);
    chooserTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    chooserTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Painting and sorting stay off while the rows are made; the tree is sorted once after all
    // groups are in.
    chooserTree->setUpdatesEnabled(false);
    chooserTree->setSortingEnabled(false);
    layout->addWidget(chooserTree);
    QList<QTreeWidgetItem *> groups;
    if (access) {
        // Counts down for each CPU group: -1, -2 and so on, which operator< turns back into the
        // debugger's order.
        int key = -1;
        for (const QString &name : access->registerGroupNames())
            fillGroup(name, key--, access->registerGroup(name), paths, groups);
        for (const QString &name : access->memoryMapRegisterGroupNames()) {
            uint32_t information = 0;
            const DebuggerRegisterList *registers = access->groupRegisters(name, information);
            fillGroup(name, 0, registers, paths, groups);
            // fillGroup appends the group even when there are no registers, so last() is the group
            // just made.
            if (information)
                groups.last()->setText(1, QStringLiteral("0x") + QString::number(information, 16));
        }
    }
    chooserTree->addTopLevelItems(groups);
    chooserTree->resizeColumnsToContents(0);
    chooserTree->setUpdatesEnabled(true);
    chooserTree->sortItems(0, Qt::AscendingOrder);
    // Connected after the filling, so the initial ticks do not run itemChanged.
    connect(chooserTree, &QTreeWidget::itemChanged, this, &RegistersChooserDialog::itemChanged);

    auto *buttons = new QHBoxLayout(buttonFrame(false));
    buttons->setContentsMargins(11, 11, 11, 11);
    buttons->setSpacing(8);
    buttons->addStretch(100);
    auto *ok = new QPushButton(QStringLiteral("OK"), buttonFrame(false));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), buttonFrame(false));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &RegistersChooserDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &RegistersChooserDialog::reject);
}

void RegistersChooserDialog::fillGroup(const QString &name, int key, const DebuggerRegisterList *registers,
                                       const QStringList &paths, QList<QTreeWidgetItem *> &groups)
{
    auto *group = new RegistersChooserTreeWidgetItem(key, name);
    // Appended before the null check: a group without a register list still gets its row,
    // unticked.
    groups << group;
    if (!registers)
        return;
    int index = 0;
    for (const auto &description : *registers) {
        const QString registerName = QString::fromUtf8(description->name ? description->name : "");
        // The index is raised first, so registers start at 1 and stay clear of key 0, which marks
        // memory-map groups.
        auto *row = new RegistersChooserTreeWidgetItem(++index, registerName);
        if (!description->isRegisterNumber)
            row->setText(1, QStringLiteral("0x") + QString::number(description->number, 16));
        row->setCheckState(0, paths.contains(name + QLatin1Char('/') + registerName) ? Qt::Checked : Qt::Unchecked);
        group->addChild(row);
    }
    // Done after the loop because the group's state is derived from the ticks of its rows.
    group->setCheckState(0, groupState(group, Qt::Unchecked));
}

void RegistersChooserDialog::setCheckedRegisters(const QStringList &paths)
{
    // Without the block, setting a group's state would run itemChanged and spread that state to
    // the group's registers.
    const QSignalBlocker quiet(chooserTree);
    for (int g = 0; g < chooserTree->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = chooserTree->topLevelItem(g);
        for (int r = 0; r < group->childCount(); ++r)
            group->child(r)->setCheckState(0, paths.contains(pathOf(group->child(r))) ? Qt::Checked : Qt::Unchecked);
        group->setCheckState(0, groupState(group, Qt::Checked));
    }
}

void RegistersChooserDialog::itemChanged(QTreeWidgetItem *item, int column)
{
    const QSignalBlocker quiet(chooserTree);
    // The check states set below would otherwise come back into this slot through the blocked
    // signal. A partly checked group counts as checked here, so its visible registers are all
    // ticked.
    const Qt::CheckState state = item->checkState(column) == Qt::Unchecked ? Qt::Unchecked : Qt::Checked;
    if (QTreeWidgetItem *group = item->parent()) {
        // A tick on one register is applied to all selected rows, which lets the user switch
        // several at once.
        for (QTreeWidgetItem *selected : chooserTree->selectedItems())
            selected->setCheckState(0, state);
        group->setCheckState(0, groupState(group, Qt::Unchecked));
        return;
    }
    // Registers hidden by the filter keep their ticks: with a search typed in, ticking the group
    // changes only the rows that can be seen.
    for (int i = 0; i < item->childCount(); ++i)
        if (!item->child(i)->isHidden())
            item->child(i)->setCheckState(column, state);
}

// A row stays visible when the text is part of its own name or address or of its group's, in
// either case of letters. A match on the group therefore shows all its registers. An empty text
// matches everything, so all rows return and the groups close.
void RegistersChooserDialog::filterTextChanged(const QString &text)
{
    const QString wanted = text.toLower();
    for (int g = 0; g < chooserTree->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = chooserTree->topLevelItem(g);
        int shown = 0;
        for (int r = 0; r < group->childCount(); ++r) {
            QTreeWidgetItem *row = group->child(r);
            const bool match = group->text(0).toLower().contains(wanted) || row->text(0).toLower().contains(wanted) ||
                               group->text(1).toLower().contains(wanted) || row->text(1).toLower().contains(wanted);
            row->setHidden(!match);
            shown += match;
        }
        // Groups are judged by their visible registers: with a search text, none hides the group
        // and one or more opens it.
        group->setHidden(!wanted.isEmpty() && shown == 0);
        group->setExpanded(!wanted.isEmpty() && shown > 0);
    }
}

void RegistersChooserDialog::accept()
{
    // exec returns to the caller only after this method has ended, so the paths collected below
    // are complete when checkedRegisters is read. They follow the sorted tree, which puts CPU
    // groups first.
    CorvelDialog::accept();
    registerPaths.clear();
    for (int g = 0; g < chooserTree->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = chooserTree->topLevelItem(g);
        for (int r = 0; r < group->childCount(); ++r)
            if (group->child(r)->checkState(0) == Qt::Checked)
                registerPaths << pathOf(group->child(r));
    }
}
