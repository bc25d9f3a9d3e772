/*
 * Shows an element's properties in three linked parts: a tree of pages and groups, the list for
 * the selected one, and a description of the selected property. Control runs one way: a new
 * element leads to showElement, that to configurationChanged, which fetches the values and
 * rebuilds the tree, and that to groupSelected, which fills the list. Search text enters at the
 * last step, as it needs no new values. Fetched lists are kept until the dialog is destroyed. On
 * Cancel, ProjectWindow::focusProperties offers to revert what was changed.
 */
#include "PropertyListDialog.h"
#include "ConfigurationComboText.h"
#include "PropertyListDialogPropertyListView.h"

#include <gui/dialogs/PropertyListViewItem.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/lists/ConfigurationComboBox.h>
#include <gui/lists/CorvelListViewItem.h>
#include <gui/paint/FillStyle.h>
#include <gui/q3/Q3Header.h>
#include <gui/q3/Q3ListViewItemIterator.h>
#include <gui/splitter/CorvelSplitter.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>
#include <settings/PropertyValueList.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

namespace {

// "Project 'Demo'": the kind name and the display name.
QString elementTitle(ProjectElement *element)
{
    return StandardProjectSystem::elementTextOrEmpty(element) + QStringLiteral(" '") +
           StandardProjectSystem::elementName(element) + QLatin1Char('\'');
}

// A null target disables the button and empties its tool tip, so a tip never names an element that
// cannot be reached.
void setNavigation(QToolButton *button, ProjectElement *target)
{
    button->setEnabled(target != nullptr);
    button->setToolTip(target ? QStringLiteral("Show Properties for ") + elementTitle(target) : QString());
}

QToolButton *navigationButton(QWidget *parent, Qt::ArrowType arrow)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setArrowType(arrow);
    return button;
}

// Looks at direct children only, which is enough for the groups of one page.
Q3ListViewItem *childWithText(Q3ListViewItem *parent, const QString &text)
{
    for (Q3ListViewItem *child = parent->firstChild(); child; child = child->nextSibling())
        if (child->text(0) == text)
            return child;
    return nullptr;
}

// New groups are inserted after this row, which keeps them in the order in which the values name
// them.
Q3ListViewItem *lastChild(Q3ListViewItem *parent)
{
    return lastSiblingOf(parent->firstChild());
}

} // namespace

PropertyListDialog::PropertyListDialog(QWidget *parent, ProjectElement *element, const QString &configuration)
    : CorvelDialog(parent, "ProjectPropertiesDialog", false, "Project Properties Dialog", 120,
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      shownElement(element)
{
    setCaption(QStringLiteral("Properties"));
    setHeader(QString(), FillStyle(46));

    auto *layout = new QVBoxLayout(mainFrame());
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(5);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    upTool = navigationButton(mainFrame(), Qt::UpArrow);
    connect(upTool, &QToolButton::clicked, this, &PropertyListDialog::up);
    top->addWidget(upTool);
    downTool = navigationButton(mainFrame(), Qt::DownArrow);
    connect(downTool, &QToolButton::clicked, this, &PropertyListDialog::down);
    top->addWidget(downTool);
    configurations = new ConfigurationComboBox(mainFrame(), "properties-dialog-configuration-combo:flat");
    configurations->setFocusPolicy(Qt::NoFocus);
    connect(configurations, QOverload<int>::of(&QComboBox::activated), this, &PropertyListDialog::configurationChanged);
    top->addWidget(configurations);
    search = new SearchBox(mainFrame(), "properties-dialog-filter:flat", SearchBox::ClearButton);
    search->setHintText(QStringLiteral("Search Properties"));
    search->setMinimumWidth(50);
    connect(search->lineEdit(), &QLineEdit::textChanged, this, &PropertyListDialog::searchTextChanged);
    top->addWidget(search, 100);

    auto *mainSplitter = new CorvelSplitter(Qt::Horizontal, mainFrame(), "MainSplitter");
    layout->addWidget(mainSplitter, 100);
    groups = new CorvelListView(mainSplitter, "properties-dialog-pages", {}, CorvelListView::BoxFrame);
    groups->addColumn(QStringLiteral("page"));
    groups->header()->hide();
    groups->header()->setStretchEnabled(true, 0);
    groups->setContentsMargins(1, 1, 1, 1);
    groups->setStyleFlags(0x200);
    groups->setItemMargin(1);
    groups->setRootIsDecorated(true);
    groups->setAllColumnsShowFocus(true);
    groups->setHScrollBarMode(Q3ScrollView::AlwaysOff);
    // Rows stay in the order the values name their pages, "General" first by its rank.
    groups->setSorting(0, true);
    connect(groups, SIGNAL(selectionChanged()), this, SLOT(groupSelected()));

    auto *propertiesSplitter = new CorvelSplitter(Qt::Vertical, mainSplitter, "PropertiesSplitter");
    view = new PropertyListDialogPropertyListView(this, propertiesSplitter, "properties-dialog-list-view",
                                                  CorvelListView::RememberHeaderSizes | CorvelListView::BoxFrame);
    view->setGroupStyle(false);
    view->header()->setStretchEnabled(true, 1);
    view->setContentsMargins(1, 1, 1, 1);
    connect(view, SIGNAL(selectionChanged(Q3ListViewItem *)), this, SLOT(propertySelected(Q3ListViewItem *)));
    description = new QTextBrowser(propertiesSplitter);
    description->setObjectName(QStringLiteral("properties-dialog-description"));
    description->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    description->setMinimumHeight(2 * fontMetrics().height() + 16);
    description->setFrameStyle(QFrame::Box | QFrame::Plain);
    description->setLineWidth(1);
    description->setOpenExternalLinks(true);
    propertiesSplitter->setSizes({1000, 1});
    mainSplitter->setSizes({1, 3});

    auto *buttons = new QHBoxLayout(buttonFrame(false));
    buttons->setContentsMargins(11, 11, 11, 11);
    buttons->setSpacing(8);
    modifiedOnly = new QCheckBox(QStringLiteral("Show Modified Properties Only"), buttonFrame(false));
    connect(modifiedOnly, &QCheckBox::stateChanged, this, &PropertyListDialog::showModifiedStateChanged);
    buttons->addWidget(modifiedOnly);
    buttons->addStretch(100);
    auto *ok = new QPushButton(QStringLiteral("OK"), buttonFrame(false));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &PropertyListDialog::accept);
    buttons->addWidget(ok);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), buttonFrame(false));
    connect(cancel, &QPushButton::clicked, this, &PropertyListDialog::reject);
    buttons->addWidget(cancel);

    // Filling the box in code does not emit activated, so configurationChanged is called by hand
    // to load the first values. The box must be filled before that, because the configuration is
    // read from it.
    updateTitles();
    fillConfigurationComboBox(configurations, shownElement, configuration);
    propertySelected(nullptr);
    configurationChanged();
}

PropertyListDialog::~PropertyListDialog()
{
    // The rows point into the lists: they go first.
    view->clear();
    delete values;
    // The lists that configurationChanged replaced are freed here, together with the current one
    // above.
    qDeleteAll(oldValues);
}

// The up button leads to the parent and the down button to the element most recently left by going
// up, which is the front of the history.
void PropertyListDialog::updateTitles()
{
    setHeaderText(elementTitle(shownElement) + QStringLiteral(" Properties"));
    setNavigation(upTool, StandardProjectSystem::parentElement(shownElement));
    setNavigation(downTool, elementHistory.isEmpty() ? nullptr : elementHistory.front());
}

void PropertyListDialog::showElement()
{
    updateTitles();
    // The text in the box is read before the box is refilled, so the configuration chosen for the
    // last element is asked for again on the new one.
    fillConfigurationComboBox(configurations, shownElement, configurationComboText(configurations));
    configurationChanged();
}

// Going up from file F through folder D to project P leaves the history as D, F. Going down then
// shows D first and F next.
void PropertyListDialog::up()
{
    ProjectElement *parent = StandardProjectSystem::parentElement(shownElement);
    if (!parent)
        return;
    elementHistory.prepend(shownElement);
    shownElement = parent;
    showElement();
}

// The element being left is not recorded, as it is the parent that up finds again.
void PropertyListDialog::down()
{
    if (elementHistory.isEmpty())
        return;
    shownElement = elementHistory.takeFirst();
    showElement();
}

// Fetches the values for the shown element and configuration and rebuilds the page tree. It also
// runs when the element changes or the modified filter is switched. The selection is carried over
// by its text, since the rows themselves are deleted.
void PropertyListDialog::configurationChanged()
{
    Q3ListViewItem *selected = groups->selectedItem();
    const QString remembered = selected ? selected->text(0) : QString();
    const bool hadSelection = selected != nullptr;
    {
        // Clearing drops the selection; the refill below says what is shown.
        const QSignalBlocker blocker(groups);
        groups->clear();
    }
    // The list view still has rows pointing into the old list until groupSelected refills it
    // below, so the list is set aside and not deleted here.
    if (values)
        oldValues.append(values);
    StandardProjectSystem *system = shownElement ? shownElement->projectSystem : nullptr;
    values = system ? system->elementPropertyValues(shownElement, configurationComboText(configurations)) : nullptr;

    Q3ListViewItem *candidate = nullptr;
    // Selecting the remembered row must not run groupSelected by signal. It is called once at the
    // end, whether a row was found or not.
    const QSignalBlocker blocker(groups);
    const QList<PropertyValue *> listed = values ? *values : QList<PropertyValue *>();
    // Each page gets one row and each of its groups one child. Values with page and group
    // General/A, General/B and General/A make the page with A, then add B, and the third adds
    // nothing. Values without a class or a page make no row.
    for (PropertyValue *value : listed) {
        const PropertyClass *propertyClass = value->propertyClass();
        if (!propertyClass || propertyClass->page().isEmpty())
            continue;
        const QString &page = propertyClass->page();
        Q3ListViewItem *pageRow = nullptr;
        for (Q3ListViewItem *row = groups->firstChild(); row; row = row->nextSibling())
            if (row->text(0) == page)
                pageRow = row;
        // Stays null when the group already has its row, so each new group is compared with the
        // remembered text just once.
        Q3ListViewItem *added = nullptr;
        if (pageRow) {
            if (!childWithText(pageRow, propertyClass->group()))
                added = new CorvelListViewItem(pageRow, lastChild(pageRow), propertyClass->group());
        } else {
            // Values of the "Properties" page are reached through no page row.
            if (page == QLatin1String("Properties"))
                continue;
            auto *newPage = new CorvelListViewItem(groups, groups->lastTopLevelItem(), page);
            newPage->setOpen(true);
            if (page == QLatin1String("General"))
                newPage->setSortRank(-1);
            added = new CorvelListViewItem(newPage, nullptr, propertyClass->group());
        }
        // Groups are compared by name alone. If two pages have a group of that name, the one added
        // last is selected.
        if (added && hadSelection && added->text(0) == remembered)
            candidate = added;
    }
    // Page rows are tried only when no group matched, so a group wins over a page of the same
    // name.
    if (!candidate && hadSelection)
        for (Q3ListViewItem *row = groups->firstChild(); row && !candidate; row = row->nextSibling())
            if (row->text(0) == remembered)
                candidate = row;
    if (candidate) {
        groups->setCurrentItem(candidate);
        groups->setSelected(candidate, true);
        groups->ensureItemVisible(candidate);
    }
    // With no row selected, the list is filled with an empty page and group name.
    groupSelected();
}

// Refills the list from the values already fetched. A child row gives its parent's text as the
// page and its own as the group, a top row gives a page and no group, and no selection leaves both
// empty.
void PropertyListDialog::groupSelected()
{
    Q3ListViewItem *selected = groups->selectedItem();
    const bool isGroup = selected && selected->parent();
    const QString page = !selected ? QString() : isGroup ? selected->parent()->text(0) : selected->text(0);
    const QString group = isGroup ? selected->text(0) : QString();
    populatePropertyList(view, values, page, search->lineEdit()->text(), true, group, modifiedOnly->isChecked());
    view->sort();
    if (isGroup) {
        // Finds the heading of the chosen group and selects the row right below it. Property rows
        // are passed over, as one may have the same text as the group.
        for (Q3ListViewItem *row = view->firstChild(); row; row = row->itemBelow()) {
            if (row->rtti() == PropertyListViewItem::Rtti || row->text(0) != group)
                continue;
            if (Q3ListViewItem *first = row->itemBelow()) {
                view->setCurrentItem(first);
                view->setSelected(first, true);
                view->ensureItemVisible(first);
            }
            break;
        }
        // The description is set directly, so it is right even if the refill changed the current
        // row without a signal. The focus is left where it is, while the path below moves it to
        // the list.
        propertySelected(view->currentItem());
        return;
    }
    propertySelected(view->currentItem());
    view->setFocus();
}

// groupSelected may move the focus to the list, which would break off typing after one character,
// so the search box takes it back.
void PropertyListDialog::searchTextChanged()
{
    groupSelected();
    search->lineEdit()->setFocus();
}

void PropertyListDialog::showModifiedStateChanged(int)
{
    // Deferred until control is back in the event loop, so the rebuild does not run inside the
    // check box's own signal. The values are fetched anew before the filter is applied.
    QTimer::singleShot(0, this, &PropertyListDialog::configurationChanged);
}

// Rows that are not properties, and a null item, get the placeholder text. The short description
// is escaped as plain text, while the long one goes in unchanged and may hold markup. The part on
// inheritance is left out when the row names no sources.
void PropertyListDialog::propertySelected(Q3ListViewItem *item)
{
    PropertyListViewItem *row =
        item && item->rtti() == PropertyListViewItem::Rtti ? static_cast<PropertyListViewItem *>(item) : nullptr;
    const PropertyClass *propertyClass = row && row->propertyValue() ? row->propertyValue()->propertyClass() : nullptr;
    if (!propertyClass) {
        description->setHtml(QStringLiteral("<b>(No Property)</b>"));
        return;
    }
    QString text = QStringLiteral("<p><b>") + propertyClass->shortDescription().toHtmlEscaped() +
                   QStringLiteral("</b><p>") + propertyClass->longDescription();
    const QString sources = row->sourcesText();
    if (!sources.isEmpty())
        text += QStringLiteral("<p><b>Inherits</b><p>") + sources;
    description->setHtml(text);
}
