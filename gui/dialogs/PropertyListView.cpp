/*
 * Builds the rows of a two-column property list, keeps a map from property class to row beside
 * them, and carries out the commands of a row's context menu. The two populate functions empty the
 * view, filter the values and create rows under group or state headings. updatePropertyValueList()
 * later rebinds the surviving rows through the same map, so the map and the tree must change
 * together. The menu commands look up the current row again instead of receiving one, and they act
 * on project values only.
 */
#include "PropertyListView.h"
#include "PropertyEditorHost.h"
#include "PropertyListViewDynamicTip.h"
#include "PropertyListViewItem.h"
#include "PropertyValueSources.h"

#include <gui/icons/IconCatalogue.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Header.h>
#include <gui/q3/Q3ListViewItemIterator.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <project/groups/PropertyValueGroupValue.h>
#include <settings/ProjectPropertyValue.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/PropertyValue.h>
#include <settings/PropertyValueList.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPainter>

namespace {

const QString &miscellaneousGroup()
{
    static const QString name = QStringLiteral("(Miscellaneous)");
    return name;
}

// Classes without a group share one fallback heading, so a grouped list never gets a heading with
// an empty name.
QString groupOf(const PropertyClass *propertyClass)
{
    return propertyClass->group().isEmpty() ? miscellaneousGroup() : propertyClass->group();
}

// A small folder-like picture for group rows, drawn once.
QPixmap groupPicture()
{
    static QPixmap picture;
    if (picture.isNull()) {
        picture = QPixmap(12, 12);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setPen(QColor(0x6a, 0x83, 0xa8));
        p.setBrush(QColor(0xc9, 0xd8, 0xee));
        p.drawRect(1, 3, 10, 7);
        p.drawRect(1, 1, 4, 2);
    }
    return picture;
}

// Each word may match in either text: "debug yes" finds a property whose class text holds "debug"
// and whose value holds "yes". The comparison is case-sensitive, so the caller must lower the
// words first. An empty word list matches every value.
bool matchesFilter(const PropertyValue *value, const QStringList &words)
{
    const QString classText = value->propertyClass()->searchText();
    const QString valueText = value->lowerCaseValue();
    for (const QString &word : words)
        if (!classText.contains(word) && !valueText.contains(word))
            return false;
    return true;
}

// Must run before the view is cleared, while the row that owns the editors still exists.
void removeCurrentEditors(PropertyListView *view)
{
    if (PropertyListViewItem *row = view->currentPropertyItem())
        row->removeEditors();
}

void setClipboard(const QString &text)
{
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace

PropertyListView::PropertyListView(QWidget *parent, const char *name, int flags)
    : CorvelListView(parent, name, {}, flags), tip(new PropertyListViewDynamicTip(this))
{
    init();
}

PropertyListView::PropertyListView(QWidget *parent, const char *name, int flags, PropertyValueList *list)
    : PropertyListView(parent, name, flags)
{
    // While this constructor runs, favoritesGrouping() resolves to this class's own version, which
    // returns false, so a derived view filled this way starts without a favorites group.
    populatePropertyList(this, list, QString(), QString(), false, QString(), false);
}

void PropertyListView::init()
{
    setTreeStepSize(0);
    setRootIsDecorated(false);
    setOverlayText(tr("No matches"), 3873, -1);
    header()->setMovingEnabled(false);
    header()->setClickEnabled(true);
    addColumn(QStringLiteral("Property"));
    addColumn(QStringLiteral("Setting"));
    setAllColumnsShowFocus(true);
    setHScrollBarMode(Q3ScrollView::AlwaysOff);
    setVScrollBarMode(Q3ScrollView::Auto);
    setSorting(0, true);
    setStyleFlags(0x100);
    // The owners decide what a header click means; it never re-sorts here.
    disconnect(header(), &Q3Header::clicked, this, nullptr);
    connect(this, SIGNAL(pressed(Q3ListViewItem *, const QPoint &, int)), this,
            SLOT(itemPressed(Q3ListViewItem *, const QPoint &, int)));
    connect(this, SIGNAL(doubleClicked(Q3ListViewItem *, const QPoint &, int)), this,
            SLOT(itemDoubleClicked(Q3ListViewItem *, const QPoint &, int)));
    connect(this, &Q3ListView::currentChanged, this, &CorvelListView::updateAdornments);
    connect(this, &Q3ListView::currentChanged, this,
            [this](Q3ListViewItem *item) { emit selectionChanged(item); });
    connect(this, SIGNAL(contextMenuRequested(Q3ListViewItem *, const QPoint &, int)), this,
            SLOT(contextMenuRequested(Q3ListViewItem *, const QPoint &, int)));
    // The call still dispatches virtually, so a derived view's saveGroupSettings() runs when a row
    // is opened or closed.
    connect(this, &Q3ListView::expanded, this, &PropertyListView::saveGroupSettings);
    connect(this, &Q3ListView::collapsed, this, &PropertyListView::saveGroupSettings);
}

// The tip goes before the viewport it watches.
PropertyListView::~PropertyListView()
{
    delete tip;
}

void PropertyListView::setCurrentItem(Q3ListViewItem *item)
{
    CorvelListView::setCurrentItem(item);
}

void PropertyListView::resizeEvent(QResizeEvent *e)
{
    CorvelListView::resizeEvent(e);
}

// The map holds plain pointers to rows that the base deletes, so both are emptied together.
void PropertyListView::clear()
{
    CorvelListView::clear();
    rows.clear();
}

PropertyListViewItem *PropertyListView::currentPropertyItem() const
{
    Q3ListViewItem *item = currentItem();
    // The rtti() test has to come before the static_cast, because the current item can also be a
    // heading.
    return item && item->rtti() == PropertyListViewItem::Rtti ? static_cast<PropertyListViewItem *>(item) : nullptr;
}

PropertyValue *PropertyListView::currentProjectValue() const
{
    PropertyListViewItem *row = currentPropertyItem();
    // A dynamic_cast of null gives null, so a row without a value ends here as well.
    return row && dynamic_cast<ProjectPropertyValue *>(row->propertyValue()) ? row->propertyValue() : nullptr;
}

// Searches the top-level rows by their visible text, so repeated calls with one name return the
// same heading and the tree itself is the only record of the groups.
CorvelListViewItem *PropertyListView::groupItem(const QString &name)
{
    for (Q3ListViewItem *item = firstChild(); item; item = item->nextSibling())
        if (item->text(0) == name)
            return static_cast<CorvelListViewItem *>(item);
    auto *group = new CorvelListViewItem(this, lastTopLevelItem());
    group->setBold(true);
    group->setText(0, name);
    group->setRowKind(groupRows ? CorvelListViewItem::SectionTitle : CorvelListViewItem::TopLevelTitle);
    group->setOpen(true);
    if (qApp->styleSheet().isEmpty())
        group->setIcon(groupPicture());
    // These three groups get fixed ranks, -3, -2 and -1; other groups keep the rank they were
    // created with. The names are compared literally, so "(Favorites)" must stay spelled as in
    // populatePropertyList().
    if (name == QLatin1String("(Favorites)"))
        group->setSortRank(-3);
    else if (name == QLatin1String("(Information)"))
        group->setSortRank(-2);
    else if (name == QLatin1String("(Build Macro Values)"))
        group->setSortRank(-1);
    return group;
}

// Works in steps: rebind, delete, drop empty groups, add. With rows for classes A and B and a new
// list of A and C, row A gets its new value, row B is deleted, B's group goes too if nothing is
// left in it, and C gets a new row. The old values must still be alive, because rebinding a row
// reads its old text.
void PropertyListView::updatePropertyValueList(PropertyValueList *list)
{
    QSet<PropertyListViewItem *> kept;
    QList<PropertyValue *> added;
    for (PropertyValue *value : *list) {
        // The lookup gives null for an unknown class and also for an entry that an earlier update
        // set to null, so a class that comes back gets a fresh row.
        if (PropertyListViewItem *row = rows.value(value->propertyClass())) {
            row->setPropertyValue(value);
            kept.insert(row);
        } else {
            added << value;
        }
    }
    for (auto it = rows.begin(); it != rows.end(); ++it)
        if (it.value() && !kept.contains(it.value())) {
            delete it.value();
            // The entry stays in the map with a null row, so users of classRows() must expect
            // null.
            it.value() = nullptr;
        }
    // With grouping off, a childless top-level item can be a property row itself, which this sweep
    // would delete.
    if (grouped)
        for (Q3ListViewItem *item = firstChild(); item;) {
            // Fetched before the delete, since a deleted item can no longer lead to its sibling.
            Q3ListViewItem *next = item->nextSibling();
            if (!item->firstChild())
                delete item;
            item = next;
        }
    for (PropertyValue *value : added) {
        PropertyListViewItem *row =
            grouped ? new PropertyListViewItem(groupItem(groupOf(value->propertyClass())), nullptr, value, showOrigin)
                    : new PropertyListViewItem(this, nullptr, value, showOrigin);
        rows[value->propertyClass()] = row;
    }
    triggerUpdate();
}

void PropertyListView::selectPropertyByText(const QString &text)
{
    // A current row that already shows the text stays current, even when an earlier row shows it
    // too.
    if (currentItem() && currentItem()->text(0) == text)
        return;
    // The iterator visits headings as well as property rows, so a heading with this text can be
    // selected.
    for (Q3ListViewItemIterator it(this); *it; ++it)
        if ((*it)->text(0) == text) {
            setCurrentItem(*it);
            setSelected(*it, true);
            ensureItemVisible(*it);
            return;
        }
}

// The first 20 pixels of a row are its open/close box.
void PropertyListView::itemPressed(Q3ListViewItem *item, const QPoint &pos, int column)
{
    // The position arrives in global coordinates and is mapped to the viewport first. A press at x
    // = 19 toggles the item, while one at x = 20 moves the focus into a property row's editor.
    if (item && column == 0 && viewport()->mapFromGlobal(pos).x() <= 19) {
        item->setOpen(!item->isOpen());
    } else if (item && item->rtti() == PropertyListViewItem::Rtti) {
        // A row class with editors of its own focuses them its own way.
        if (auto *row = dynamic_cast<AdornedListViewItem *>(item))
            row->focusEditor();
    }
    // init() also emits this signal when the current item changes, so one press can report twice.
    // Listeners must accept repeats and a null item.
    emit selectionChanged(item);
}

void PropertyListView::itemDoubleClicked(Q3ListViewItem *item, const QPoint &, int column)
{
    if (!item || item->rtti() != PropertyListViewItem::Rtti || column > 1)
        return;
    auto *row = static_cast<PropertyListViewItem *>(item);
    // Read-only values are stopped here because editPropertyUsingDialog() does not check for them
    // itself.
    if (row->propertyValue() && !row->propertyValue()->isReadOnly())
        row->editPropertyUsingDialog();
}

void PropertyListView::contextMenuRequested(Q3ListViewItem *item, const QPoint &pos, int)
{
    if (!item || item->rtti() != PropertyListViewItem::Rtti)
        return;
    PropertyValue *value = static_cast<PropertyListViewItem *>(item)->propertyValue();
    // Every command below needs a project value, so a row with another kind of value, or with
    // none, gets no menu.
    if (!dynamic_cast<ProjectPropertyValue *>(value))
        return;
    // No action carries the clicked row with it. The slots ask for the current item again, so they
    // rely on the click having made this row current.
    CorvelPopupMenu menu(this, "property-context-menu");
    if (!value->isInherited())
        menu.addAction(tr("&Use Inherited Value"), this, &PropertyListView::useInheritedValue);
    const int type = value->propertyClass()->type();
    if (type == PropertyType::FileName || type == PropertyType::ProjFileName) {
        menu.addAction(tr("&Open"), this, &PropertyListView::openFileFromProperty);
        // Only a file of the installation or its targets is worth a copy in the project.
        const QString text = value->value();
        if (text.startsWith(QLatin1String("$(TargetsDir)")) || text.startsWith(QLatin1String("$(CorvelDir)")))
            menu.addAction(tr("I&mport"), this, &PropertyListView::importFileFromProperty);
    }
    if (favoritesGrouping())
        menu.addAction(catalogueIcon("Favorites"),
                       isFavorite(value->propertyClass()->name()) ? tr("Forget &Favorite") : tr("Make &Favorite"),
                       this, &PropertyListView::toggleFavorite);
    menu.addAction(tr("&Copy Property Value"), this, &PropertyListView::copyPropertyValue);
    menu.addAction(tr("Copy Property &Name"), this, &PropertyListView::copyPropertyName);
    menu.addAction(tr("Copy Property &Save Name"), this, &PropertyListView::copyPropertySaveName);
    menu.addAction(tr("Copy Property as &XML Attribute"), this, &PropertyListView::copyPropertyXMLAttribute);
    menu.exec(pos);
}

void PropertyListView::importFileFromProperty()
{
    auto *row = dynamic_cast<PropertyListViewItem *>(currentItem());
    auto *value = row ? dynamic_cast<ProjectPropertyValue *>(row->propertyValue()) : nullptr;
    PropertyEditorHost *host = PropertyEditorHost::current();
    if (!value || !host)
        return;
    host->importFileFromProperty(this, static_cast<ProjectElement *>(value->element()), value->propertyClass(),
                                 value->configuration());
    // An open editor would still show the text from before the import, so it is removed and the
    // row drawn again.
    row->removeEditors();
    row->repaint();
}

// Edits a copy of the list and hands it to setFavorites(). In this class favorites() is empty and
// setFavorites() does nothing, so a view that turns on favoritesGrouping() has to override both.
// The rows are not regrouped here.
void PropertyListView::toggleFavorite()
{
    PropertyValue *value = currentProjectValue();
    if (!value)
        return;
    const QString name = value->propertyClass()->name();
    QStringList list = favorites();
    if (list.contains(name))
        list.removeAll(name);
    else
        list << name;
    setFavorites(list);
}

void PropertyListView::copyPropertyValue()
{
    if (PropertyValue *value = currentProjectValue())
        setClipboard(value->value());
}

// Joins page, group and description, giving for example "Linker > General > Output File". No
// separator is written while the text is still empty, so a class without a page starts directly
// with its group.
void PropertyListView::copyPropertyName()
{
    PropertyValue *value = currentProjectValue();
    if (!value)
        return;
    const PropertyClass *propertyClass = value->propertyClass();
    QString text = propertyClass->page();
    for (const QString &part : {propertyClass->group(), propertyClass->shortDescription()}) {
        if (!text.isEmpty())
            text += QLatin1String(" > ");
        text += part;
    }
    setClipboard(text);
}

void PropertyListView::copyPropertySaveName()
{
    if (PropertyValue *value = currentProjectValue())
        setClipboard(value->propertyClass()->name());
}

void PropertyListView::copyPropertyXMLAttribute()
{
    if (PropertyValue *value = currentProjectValue())
        setClipboard(value->propertyClass()->name() + QLatin1String(" = \"") + value->value() + QLatin1Char('"'));
}

void PropertyListView::useInheritedValue()
{
    PropertyListViewItem *row = currentPropertyItem();
    auto *value = row ? dynamic_cast<ProjectPropertyValue *>(row->propertyValue()) : nullptr;
    if (!value)
        return;
    // A group value is set to its class default and, being tested first, never reaches
    // removePropertyValue(). For other values the entry stored for this element and configuration
    // is removed, which leaves the result to inheritance.
    if (dynamic_cast<PropertyValueGroupValue *>(value))
        value->setPropertyValue(value->propertyClass()->defaultValue());
    else if (auto *system = dynamic_cast<StandardProjectSystem *>(value->projectSystem()))
        system->removePropertyValue(static_cast<ProjectElement *>(value->element()), value->propertyClass(),
                                    value->configuration());
    // The editor still holds the text of the removed setting, so it goes before the row is
    // redrawn.
    row->removeEditors();
    row->repaint();
}

void PropertyListView::openFileFromProperty()
{
    auto *value = dynamic_cast<ProjectPropertyValue *>(currentProjectValue());
    if (value)
        openPropertyFile(static_cast<ProjectElement *>(value->element()), value->propertyClass(),
                         value->configuration());
}

void populatePropertyList(PropertyListView *view, PropertyValueList *list, const QString &page,
                          const QString &filter, bool noFavorites, const QString &group, bool modifiedOnly)
{
    removeCurrentEditors(view);
    view->clear();
    if (list) {
        // Lowered to suit matchesFilter(). Empty parts are skipped, so a filter of blanks alone
        // yields no words and hides nothing.
        const QStringList words = filter.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const bool favoritesGroup = !noFavorites && view->favoritesGrouping();
        for (PropertyValue *value : *list) {
            PropertyClass *propertyClass = value->propertyClass();
            if (!propertyClass || (!page.isEmpty() && propertyClass->page() != page)
                || (!group.isEmpty() && propertyClass->group() != group))
                continue;
            if (!words.isEmpty() && !matchesFilter(value, words))
                continue;
            // Values that are not project values have no set or inherited state to test, so they
            // stay visible in this mode.
            if (modifiedOnly && dynamic_cast<ProjectPropertyValue *>(value) && !isPropertyValueSet(value))
                continue;
            QString groupName = groupOf(propertyClass);
            // A favorite moves to this group instead of appearing twice, which keeps one row per
            // class in the map.
            if (favoritesGroup && view->isFavorite(propertyClass->name()))
                groupName = QStringLiteral("(Favorites)");
            // Asked for only after the filters have passed, so a group without matching values
            // gets no heading.
            CorvelListViewItem *groupRow = view->groupItem(groupName);
            view->classRows()[propertyClass] =
                new PropertyListViewItem(groupRow, groupRow->lastChild(), value, view->itemStyle());
        }
    }
    // Set even for a null list, so that a later updatePropertyValueList() files its new rows under
    // groups.
    view->setGrouped(true);
}

void populatePropertyListByState(PropertyListView *view, PropertyValueList *list, const QString &filter)
{
    removeCurrentEditors(view);
    view->clear();
    view->setGrouped(false);
    if (!list)
        return;
    // Here the filter is one piece of text, not a set of words: "output file" does not match a
    // property that holds the two words apart, as populatePropertyList() would.
    const QString wanted = filter.toLower();
    static const char *const headings[] = {"Overridden Options", "Default Options", "(Information)"};
    CorvelListViewItem *headingRows[3] = {nullptr, nullptr, nullptr};
    for (PropertyValue *value : *list) {
        PropertyClass *propertyClass = value->propertyClass();
        if (!propertyClass)
            continue;
        if (!wanted.isEmpty() && !propertyClass->shortDescription().toLower().contains(wanted)
            && !value->lowerCaseValue().contains(wanted))
            continue;
        // The rank is the index into both arrays: 2 for a value outside any project element, 0 for
        // a project value that is set, 1 for one that is not.
        const int rank = !dynamic_cast<ProjectPropertyValue *>(value) ? 2 : isPropertyValueSet(value) ? 0 : 1;
        // A reference into the array, so the heading made for the first value of a rank is found
        // again by the later ones. A rank without values gets no heading.
        CorvelListViewItem *&heading = headingRows[rank];
        if (!heading) {
            heading = new CorvelListViewItem(view, view->lastTopLevelItem(), QString::fromLatin1(headings[rank]));
            heading->setRowKind(CorvelListViewItem::SectionTitle);
            heading->setOpen(true);
            // Headings are created in the order in which their first values turn up, so their
            // position has to come from the rank.
            heading->setSortRank(rank);
        }
        view->classRows()[propertyClass] =
            new PropertyListViewItem(heading, heading->lastChild(), value, view->itemStyle());
    }
}
