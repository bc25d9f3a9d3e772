/*
 * Fills the dock window's list with a row for each open editor, either flat or under folders by
 * file type, and runs save, close and activate on the selected rows. refresh() brings the rows in
 * line with ShellHost through rebuild(), then updates which commands are enabled. The two layout
 * toggles only write the grouping setting; the settings object's signal leads to settingChanged(),
 * which clears the list and builds it anew in the chosen layout. selectedEditors() turns the
 * selection into editors for the commands.
 */
#include "WindowsWindow.h"

#include "WindowListViewItem.h"

#include <base/core/SizeTexts.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/groups/ShellHost.h>
#include <gui/helpers/FileTypeFilters.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/SimpleFolderItem.h>
#include <gui/q3/Q3ActionGroup.h>
#include <gui/q3/Q3Header.h>
#include <gui/qtx/QTxToolTip.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QString showSizesKey = QStringLiteral("Environment/Windows/Show Sizes");
const QString groupingKey = QStringLiteral("Environment/Windows/Grouping");

// Null when there is no settings object, so each caller tests the result and picks its own
// default.
EnvironmentPropertyValue *setting(const QString &key)
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    return settings ? settings->builtinValue(key) : nullptr;
}

QIcon icon(const char *name)
{
    QIcon *found = iconPixmap(QLatin1String(name));
    return found ? *found : QIcon();
}

} // namespace

// The full path of the editor under the mouse, while "Environment/Windows/Show Filename Tooltips" is on.
class WindowListToolTip : public QTx::ToolTip
{
public:
    using QTx::ToolTip::ToolTip;

protected:
    void maybeTip(const QPoint &pos) override
    {
        EnvironmentPropertyValue *on = setting(QStringLiteral("Environment/Windows/Show Filename Tooltips"));
        // The tip sits on the viewport, so the list is that widget's parent, and pos is in the
        // coordinates itemAt() expects. Without the setting no tip is shown, while a missing size
        // setting counts as on.
        auto *list = qobject_cast<Q3ListView *>(widget()->parentWidget());
        if (!on || !on->boolValue() || !list)
            return;
        auto *row = dynamic_cast<WindowListViewItem *>(list->itemAt(pos));
        if (row && row->editor())
            tip(list->itemRect(row), ShellHost::current()->editorPath(row->editor()));
    }
};

const QPixmap &defaultPageIcon()
{
    // Drawn on the first call and then shared. A QPixmap needs the application object, so one
    // built at namespace scope would come too early.
    static const QPixmap page = [] {
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setPen(QColor(90, 90, 90));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(3, 14)}));
        p.drawPolyline(QPolygon({QPoint(10, 1), QPoint(10, 4), QPoint(13, 4)}));
        for (int y = 6; y <= 12; y += 2)
            p.drawLine(5, y, 11, y);
        return pm;
    }();
    return page;
}

WindowsWindow::WindowsWindow(QWidget *parent)
    : CorvelDockWindow(QStringLiteral("&Windows"), QIcon(), "WindowsWindow", parent, "$ide_windows_window")
{
    view = new CorvelListView(this, "WindowsList");
    view->setSelectionMode(Q3ListView::Extended);
    view->addColumn(QStringLiteral("Name"));
    view->setColumnWidthMode(0, Q3ListView::Maximum);
    view->header()->setStretchEnabled(true, 0);
    view->setSorting(0, true);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setShowSortIndicator(true);
    view->setAllColumnsShowFocus(true);
    tips = new WindowListToolTip(view->viewport());

    saveCommand = new CorvelAction(QStringLiteral("Save Selected"), icon("FileSave"), QStringLiteral("&Save Selected"),
                                   QKeySequence(), this, "WindowsSaveSelected");
    closeCommand = new CorvelAction(QStringLiteral("Close Selected"), icon("WindowCloseFocused"),
                                    QStringLiteral("&Close Selected"), QKeySequence(), this, "WindowsCloseSelected");
    activateCommand = new CorvelAction(QStringLiteral("Activate Selected"), icon("WindowsMenu"),
                                       QStringLiteral("&Activate Selected"), QKeySequence(), this,
                                       "WindowsActivateSelected");
    toggles = new Q3ActionGroup(this, "WindowsGrouping", true);
    groupToggle = new CorvelAction(QStringLiteral("Group By Type"), icon("WindowGroupByType"),
                                   QStringLiteral("Group By &Type"), QKeySequence(), toggles, "WindowGroupByType", true);
    alphabeticalToggle = new CorvelAction(QStringLiteral("View Alphabetically"), icon("WindowListAlphabetically"),
                                          QStringLiteral("Sort &Alphabetically"), QKeySequence(), toggles,
                                          "WindowListAlphabetically", true);
    saveCommand->setStatusTip(QStringLiteral("Saves the selected windows"));
    closeCommand->setStatusTip(QStringLiteral("Closes the selected windows"));
    activateCommand->setStatusTip(QStringLiteral("Activates the selected window"));
    groupToggle->setStatusTip(QStringLiteral("Groups the windows by the type of file they are editing"));
    alphabeticalToggle->setStatusTip(QStringLiteral("Displays the windows alphabetically"));
    for (CorvelAction *action : {saveCommand, closeCommand, activateCommand, groupToggle, alphabeticalToggle})
        GUIBuilder::registerObject(action);

    GUIBuilder::populate(dockToolbar(), QStringLiteral("WindowsWindowStrip"));
    setFocusProxy(view);
    dockToolbar()->setFocusProxy(view);
    contentLayout()->addWidget(view, 100);

    connect(closeCommand, &Q3Action::activated, this, &WindowsWindow::close);
    connect(saveCommand, &Q3Action::activated, this, &WindowsWindow::save);
    connect(activateCommand, &Q3Action::activated, this, &WindowsWindow::activate);
    connect(alphabeticalToggle, &Q3Action::toggled, this, &WindowsWindow::sortAlphabetically);
    connect(groupToggle, &Q3Action::toggled, this, &WindowsWindow::groupByType);
    connect(view, qOverload<Q3ListViewItem *>(&Q3ListView::doubleClicked), this, &WindowsWindow::activate);
    connect(view, &Q3ListView::returnPressed, this, &WindowsWindow::activate);
    connect(view, qOverload<>(&Q3ListView::selectionChanged), this, &WindowsWindow::selectionChanged);
    // Without settings the calls below still set the defaults: sizes shown, rows grouped by type.
    if (EnvironmentSettings *settings = EnvironmentSettings::current())
        connect(settings, &EnvironmentSettings::settingChanged, this,
                [this](const QString &key) { settingChanged(key); });
    // Brings commands, columns and rows to their first state. The grouping call ends in refresh(),
    // so the actions and a current ShellHost must exist by now.
    selectionChanged();
    settingChanged(showSizesKey);
    settingChanged(groupingKey);
}

WindowsWindow::~WindowsWindow()
{
    // Runs before the base class deletes the child widgets, so the viewport the tip was built on
    // still exists.
    delete tips;
}

QList<QWidget *> WindowsWindow::selectedEditors() const
{
    QList<QWidget *> editors;
    // Looks at both levels, as rows are top-level in the flat layout and children of folders in
    // the grouped one. A selected folder fails the cast and adds nothing, so its rows count only
    // if selected themselves.
    for (Q3ListViewItem *top = view->firstChild(); top; top = top->nextSibling()) {
        for (Q3ListViewItem *child = top->firstChild(); child; child = child->nextSibling())
            if (auto *row = dynamic_cast<WindowListViewItem *>(child); row && child->isSelected())
                editors << row->editor();
        if (auto *row = dynamic_cast<WindowListViewItem *>(top); row && top->isSelected())
            editors << row->editor();
    }
    return editors;
}

void WindowsWindow::refresh()
{
    if (QCoreApplication::closingDown())
        return;
    rebuild();
    selectionChanged();
}

void WindowsWindow::sortAlphabetically(bool on)
{
    // The toggle that goes off reports it too; only the one going on may write, as each stands for
    // one value.
    if (on)
        if (EnvironmentPropertyValue *value = setting(groupingKey))
            value->setValue(1);
}

void WindowsWindow::groupByType(bool on)
{
    if (on)
        if (EnvironmentPropertyValue *value = setting(groupingKey))
            value->setValue(0);
}

void WindowsWindow::close()
{
    // The editors are gathered before the first one closes, so rows may leave the list meanwhile.
    // The first editor that does not close ends the run, and those after it stay open.
    for (QWidget *editor : selectedEditors())
        if (!ShellHost::current()->closeEditor(editor))
            break;
}

void WindowsWindow::save()
{
    for (QWidget *editor : selectedEditors())
        if (!ShellHost::current()->saveEditor(editor))
            break;
}

// Double-click and Return arrive here too, but the selection decides, not the item they carry:
// with none or several editors selected nothing happens.
void WindowsWindow::activate()
{
    const QList<QWidget *> editors = selectedEditors();
    if (editors.size() == 1)
        ShellHost::current()->activateEdit(editors.first());
}

void WindowsWindow::selectionChanged()
{
    const int count = selectedEditors().size();
    activateCommand->setEnabled(count == 1);
    closeCommand->setEnabled(count >= 1);
    saveCommand->setEnabled(count >= 1);
}

void WindowsWindow::settingChanged(const QString &key)
{
    if (key == showSizesKey) {
        EnvironmentPropertyValue *value = setting(showSizesKey);
        // A missing setting counts as on. The column count shows whether the two extra columns are
        // there, so a repeated call does not add them again.
        const bool show = !value || value->boolValue();
        if (show && view->columns() == 1) {
            view->addColumn(QStringLiteral("Lines"));
            view->addColumn(QStringLiteral("Size"));
            view->setColumnAlignment(1, Qt::AlignRight);
            view->setColumnAlignment(2, Qt::AlignRight);
            view->header()->show();
            view->setStyleFlags(view->styleFlags() | CorvelListView::VerticalGrid);
        } else if (!show) {
            // Later columns move down when one goes, so removing column 1 until one is left drops
            // Lines, then Size, and keeps Name.
            while (view->columns() > 1)
                view->removeColumn(1);
            view->header()->hide();
            view->setStyleFlags(view->styleFlags() & ~CorvelListView::VerticalGrid);
        }
        view->header()->adjustHeaderSize();
    } else if (key == groupingKey) {
        EnvironmentPropertyValue *value = setting(groupingKey);
        // 0 or a missing setting means grouped, any other number alphabetical.
        const bool alphabetical = value && value->intValue() != 0;
        (alphabetical ? alphabeticalToggle : groupToggle)->setOn(true);
        grouping = !alphabetical;
        // rebuild() leaves the rows of open editors where they are, so a change of layout must
        // start from an empty list. grouping is set beforehand because the refresh() below reads
        // it.
        view->clear();
        view->setRootIsDecorated(grouping);
        refresh();
    }
}

void WindowsWindow::rebuild()
{
    ShellHost *host = ShellHost::current();
    const QList<QWidget *> editors = host->edits();
    // Deleting an item takes it out of the list, so its successor is fetched first, on both
    // levels. A row's editor is no more than compared by address here, so it may already be
    // destroyed.
    for (Q3ListViewItem *top = view->firstChild(), *next = nullptr; top; top = next) {
        next = top->nextSibling();
        if (auto *row = dynamic_cast<WindowListViewItem *>(top)) {
            if (!editors.contains(row->editor()))
                delete top;
            continue;
        }
        bool removed = false;
        for (Q3ListViewItem *child = top->firstChild(), *after = nullptr; child; child = after) {
            after = child->nextSibling();
            auto *row = dynamic_cast<WindowListViewItem *>(child);
            if (row && !editors.contains(row->editor())) {
                delete child;
                removed = true;
            }
        }
        if (removed && top->childCount() == 0)
            delete top;
    }
    // Editors that already have a row keep it, so a folder with rows left stays open or closed as
    // the user left it.
    QMap<QWidget *, WindowListViewItem *> rows;
    auto collect = [&rows](Q3ListViewItem *item) {
        if (auto *row = dynamic_cast<WindowListViewItem *>(item))
            rows.insert(row->editor(), row);
    };
    for (Q3ListViewItem *top = view->firstChild(); top; top = top->nextSibling()) {
        collect(top);
        for (Q3ListViewItem *child = top->firstChild(); child; child = child->nextSibling())
            collect(child);
    }
    const int unit = EnvironmentSettings::sizeDisplayUnit();
    for (QWidget *editor : editors) {
        WindowListViewItem *row = rows.value(editor);
        if (!row) {
            if (!grouping) {
                row = new WindowListViewItem(view, editor);
            } else {
                // The type name in column 0 identifies the folder, so suffixes with the same name
                // share one.
                const QString folderName = fileTypeNameForSuffix(QFileInfo(host->editorPath(editor)).suffix());
                Q3ListViewItem *folder = view->firstChild();
                while (folder && folder->text(0) != folderName)
                    folder = folder->nextSibling();
                if (!folder) {
                    folder = new SimpleFolderItem(view, nullptr, folderName, false);
                    folder->setOpen(true);
                }
                row = new WindowListViewItem(folder, editor);
            }
            rows.insert(editor, row);
        }
        const QIcon own = editor->windowIcon();
        row->setPixmap(0, own.isNull() ? defaultPageIcon() : own.pixmap(16, 16));
        row->setText(0, QFileInfo(host->editorPath(editor)).fileName() +
                            (host->isModified(editor) ? QStringLiteral(" *") : QString()));
        // A negative count or size shows as blank, but compare() asks the host for the number and
        // so sorts it before 0.
        const int lines = host->lineCount(editor);
        row->setText(1, lines < 0 ? QString() : formatGroupedNumber(lines) + QLatin1Char(' '));
        const qint64 size = host->fileSize(editor);
        // The formatter gets 32 bits; the cap turns 5368709120 bytes into 4294967295, where a
        // plain cast would give 1073741824. Sorting is unaffected, as it uses the full size.
        row->setText(2, size < 0 ? QString()
                                 : formatKiloSize(uint32_t(std::min<qint64>(size, UINT32_MAX)), unit,
                                                  QStringLiteral("B"), true) +
                                       QLatin1Char(' '));
        // Each row is set either way, so a refresh replaces the user's selection of rows with the
        // current editor's row alone.
        const bool current = editor == host->currentEdit();
        if (current)
            view->setCurrentItem(row);
        view->setSelected(row, current);
    }
    // Comes after the texts, which the name order depends on; the scrolling waits for the final
    // positions. If the current editor has no row, the lookup gives null and nothing scrolls.
    view->sort();
    if (WindowListViewItem *row = rows.value(host->currentEdit()))
        view->ensureItemVisible(row);
}
