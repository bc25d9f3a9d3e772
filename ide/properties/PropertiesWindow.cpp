/*
 * Shows one list of property values at a time, handed in with an owner key that decides who may
 * clear it again. A list arrives through setProperties, directly or from showProjectProperties,
 * which first settles on a configuration; fill then builds the rows from the list, the search text
 * and the display format. The sort and favourites buttons write environment settings, and the
 * refill follows when the settings report the change. Rows point into the list, so the view is
 * emptied before a list is deleted. The selected row drives the description pane.
 */
#include "PropertiesWindow.h"
#include "ConfigurationComboText.h"
#include "PropertiesSettings.h"
#include "PropertiesWindowPropertyListView.h"

#include <base/core/Settings.h>
#include <gui/dialogs/PropertyListViewItem.h>
#include <gui/dialogs/PropertyValueSources.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/ConfigurationComboBox.h>
#include <gui/lists/ProjectItem.h>
#include <gui/q3/Q3Header.h>
#include <gui/q3/Q3ListViewItemIterator.h>
#include <ide/projectexplorer/ProjectElementItem.h>
#include <ide/projectexplorer/ProjectWindow.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/ProjectPropertyValue.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValueList.h>

#include <QBoxLayout>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolButton>

// The pointer turns null by itself when the window is destroyed, so users test it rather than keep
// a copy.
QPointer<PropertiesWindow> propertiesWindow;

namespace {

// The owner key of the explorer's values. The configuration box is shown for this key alone, and
// setProperties hides it for another.
const QString projectSettingsKey = QStringLiteral("project-settings");

// The checked state is set before the caller connects the button, so building the strip runs no
// slot and writes no setting. Without an icon the caller gives the button a text.
QToolButton *stripButton(WidgetStrip *strip, const char *icon, const QString &toolTip, bool checked)
{
    auto *button = new QToolButton(strip);
    if (icon)
        button->setIcon(catalogueIcon(icon));
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setChecked(checked);
    button->setToolTip(toolTip);
    strip->addWidget(button);
    return button;
}

// A missing setting counts as off.
bool settingIsOn(const char *key)
{
    EnvironmentPropertyValue *value = propertiesSetting(key);
    return value && value->boolValue();
}

// Null for a null item and for rows that are not project elements; showProjectProperties takes
// that as nothing to show.
ProjectElement *elementOfItem(Q3ListViewItem *item)
{
    auto *row = dynamic_cast<ProjectElementItem *>(item);
    return row ? row->propertyElement() : nullptr;
}

} // namespace

PropertiesWindow::PropertiesWindow(const QString &caption, const QIcon &icon, const char *dockWindowName,
                                   QWidget *parent, const char *name)
    : CorvelDockWindow(caption, icon, dockWindowName, parent, name)
{
    WidgetStrip *strip = dockToolbar();
    grouped = stripButton(strip, "PropertyCategorized", tr("Displays properties organized by category."), true);
    // The two sort buttons are connected by clicked, not toggled: fill sets their checked state in
    // code, which must not count as a request to sort.
    connect(grouped, &QToolButton::clicked, this, &PropertiesWindow::sortGrouped);
    alphabetic = stripButton(strip, "PropertyAlphabetical", tr("Displays properties alphabetically."), false);
    connect(alphabetic, &QToolButton::clicked, this, &PropertiesWindow::sortAlphabetic);
    strip->addSeparator();
    favorites = stripButton(strip, "Favorites", tr("Toggles the display of Favorite properties in their own group."),
                            settingIsOn(PropertiesSettings::FavoritesGrouped));
    connect(favorites, &QToolButton::toggled, this, &PropertiesWindow::enableFavoritesGroup);
    strip->addSeparator();
    details = stripButton(strip, nullptr, tr("Toggles the display of property descriptions on or off."), false);
    details->setText(tr("Property Description"));
    connect(details, &QToolButton::toggled, this, &PropertiesWindow::showDetails);
    strip->addStretch(100);
    search = new SearchBox(strip, "symbol-browser-filter:flat", 2);
    search->setHintText(tr("Search Properties"));
    search->setMinimumWidth(150);
    strip->addWidget(search);
    connect(search->lineEdit(), &QLineEdit::textChanged, this, &PropertiesWindow::searchTextChanged);

    // Hidden until project values come in. The textActivated signal comes from the user's choice
    // only, so filling the box in code does not call configurationChanged.
    configurations = new ConfigurationComboBox(this, "properties-window-configuration-combo:flat");
    configurations->setFocusPolicy(Qt::NoFocus);
    configurations->hide();
    contentLayout()->addWidget(configurations);
    connect(configurations, &QComboBox::textActivated, this, &PropertiesWindow::configurationChanged);

    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    splitter->setOpaqueResize(true);
    contentLayout()->addWidget(splitter, 100);

    view = new PropertiesWindowPropertyListView(splitter, "properties-window-property-view",
                                                CorvelListView::RememberHeaderSizes);
    view->setItemMargin(1);
    view->setGroupStyle(false);
    view->setColumnWidthMode(1, Q3ListView::Manual);
    // Only widths the user gave outlive a window (see the destructor): long names do not widen them again.
    if (view->hasStoredHeaderSizes())
        view->setColumnWidthMode(0, Q3ListView::Manual);
    // The value column stretches over whatever width the name column leaves; keepValuesInView
    // limits the name column so that something is left.
    view->header()->setStretchEnabled(true, 1);
    connect(view->header(), &Q3Header::sizeChange, this, [this](int section) {
        if (section == 0)
            keepValuesInView(false);
    });
    connect(view->header(), &Q3Header::clicked, this, &PropertiesWindow::headerClicked);
    connect(view, &CorvelListView::userHeaderSizeChange, this, &PropertiesWindow::headerSizeChange);
    connect(view, SIGNAL(selectionChanged(Q3ListViewItem *)), this, SLOT(propertySelected(Q3ListViewItem *)));
    setListView(view);

    description = new QTextBrowser(splitter);
    description->setObjectName(QStringLiteral("properties-window-description"));
    description->setBackgroundRole(QPalette::Base);
    description->setFrameStyle(QFrame::NoFrame);
    description->document()->setDocumentMargin(0);
    // Descriptions link to web pages: followed in the pane, a link would leave it empty.
    description->setOpenExternalLinks(true);
    description->setMinimumHeight(2 * fontMetrics().height() + 16);
    description->setFocusProxy(view);
    setFocusProxy(view);
    strip->setFocusProxy(view);

    // This has to wait until the button and the description pane exist, since showDetails sets
    // both. It also writes the value it has just read back to the setting.
    showDetails(settingIsOn(PropertiesSettings::ShowDetails));
    grouped->setChecked(isGroupedDisplay());
    alphabetic->setChecked(!isGroupedDisplay());
    propertySelected(nullptr);
    splitter->setSizes({1000, 1});

    if (EnvironmentSettings *settings = EnvironmentSettings::current())
        connect(settings, &EnvironmentSettings::settingChanged, this, &PropertiesWindow::environmentSettingChanged);
    // Comes last, as it uses the view, the search box, both sort buttons and the description pane.
    // There is no list yet, so the window opens with nothing to describe.
    fill();
}

PropertiesWindow::~PropertiesWindow()
{
    // The rows point into the list: they go first.
    view->clear();
    // The low byte of the kind tells who owns the list: zero means that somebody else does, and
    // the window leaves it alone. clearProperties applies the same test.
    if (values && (values->kind() & 0xff))
        delete values;
    // The view keeps its column widths as it goes. A name column that still follows its names was
    // never sized by the user: its width is not kept, so that the next session fits it to its names.
    if (view->columnWidthMode(0) == Q3ListView::Maximum) {
        // The key is asked for while the view still lives. The stored widths are removed only
        // after the delete, because the view writes them as it goes and would put them back.
        const QString widthsKey = view->headerSettingsKey();
        delete view;
        view = nullptr;
        if (EnvironmentSettings *settings = EnvironmentSettings::current())
            if (::Settings *store = settings->settingsStore(EnvironmentSettings::ReleaseStoreIndex))
                store->remove(widthsKey);
    }
}

QString PropertiesWindow::defaultDockSite(const QString &perspective)
{
    if (perspective == QLatin1String("Standard"))
        return QStringLiteral("*DockRightBottom");
    if (perspective == QLatin1String("Properties"))
        return QStringLiteral("*DockEditLeft");
    return QStringLiteral("DockRightBottom");
}

// Without the setting the display is grouped, and so it is for every value but 0.
bool PropertiesWindow::isGroupedDisplay() const
{
    EnvironmentPropertyValue *format = propertiesSetting(PropertiesSettings::DisplayFormat);
    return !format || format->intValue() != 0;
}

// Rebuilds all rows from the current list, the search text and the display format. Grouped rows
// sort by the name column, the others by the value column. It also runs with a null list, which is
// how clearProperties empties the view.
void PropertiesWindow::fill()
{
    const bool byGroup = isGroupedDisplay();
    if (byGroup) {
        view->setSorting(0, true);
        populatePropertyList(view, values, QString(), search->lineEdit()->text(), false, QString(), false);
    } else {
        view->setSorting(1, true);
        populatePropertyListByState(view, values, search->lineEdit()->text());
    }
    // Both buttons follow the setting here, whatever a click did to them, so one of them is
    // checked and the other is not.
    grouped->setChecked(byGroup);
    alphabetic->setChecked(!byGroup);
    // A refill drops the selected row without telling.
    propertySelected(view->currentItem());
}

void PropertiesWindow::keepValuesInView(bool regrow)
{
    // Until the user sizes it, the name column grows with the longest name, but on a narrow dock
    // that would leave the values no width at all: it stops at three fifths of the width, and
    // comes back to the names when the dock grows (not while a header drag is under way).
    const int limit = view->viewport()->width() * 3 / 5;
    // The Maximum mode doubles as the mark that the user has not sized the column;
    // headerSizeChange ends it, and with it this limit. With a viewport 300 wide the limit is 180,
    // so names needing 220 are cut to 180. When the dock grows to 500 the limit becomes 300 and
    // the column goes back to 220. A limit of 0, before the view has a width, changes nothing.
    if (view->columnWidthMode(0) == Q3ListView::Maximum && limit > 0) {
        const int width = view->columnWidth(0);
        if (width > limit) {
            view->header()->resizeSection(0, limit);
        } else if (regrow && width < limit) {
            int widest = 0;
            // The width a name needs includes its indentation: at depth 2 with a tree step of 20,
            // 40 is added to the row's own width.
            for (Q3ListViewItemIterator it(view); *it; ++it)
                widest = qMax(widest, (*it)->width(view->fontMetrics(), view, 0) + (*it)->depth() * view->treeStepSize());
            if (width < qMin(widest, limit))
                view->header()->resizeSection(0, qMin(widest, limit));
        }
    }
    // The values take the width that the names leave.
    view->header()->adjustHeaderSize();
}

// An empty name, or one that no row carries, leaves the selection as it is. That lets
// setProperties and showProjectProperties pass on a name without checking it.
void PropertiesWindow::selectProperty(const QString &name)
{
    if (name.isEmpty())
        return;
    for (Q3ListViewItemIterator it(view); *it; ++it) {
        // Category rows share the view with property rows. The cast below is valid only after this
        // test.
        if ((*it)->rtti() != PropertyListViewItem::Rtti)
            continue;
        PropertyValue *value = static_cast<PropertyListViewItem *>(*it)->propertyValue();
        if (value && value->propertyClass() && value->propertyClass()->name() == name) {
            view->setCurrentItem(*it);
            view->setSelected(*it, true);
            view->ensureItemVisible(*it);
            return;
        }
    }
}

// Replaces whatever is shown, whoever owns it. The search text survives when the same owner brings
// a new list, and so does the selected property if the new list has one of that name.
void PropertiesWindow::setProperties(const QString &key, QWidget *ownerWindow, const QString &caption,
                                     PropertyValueList *list, bool focus)
{
    if (key == projectSettingsKey) {
        configurations->show();
    } else {
        // Another owner takes over, so the explorer's row is forgotten. Otherwise
        // showProjectProperties would find the same row and configuration on return and skip the
        // refill, leaving the other owner's values in place.
        configurations->hide();
        configuration.clear();
        shownItem = nullptr;
    }
    // The name is copied now because the rows go with the refill and the old list may be deleted.
    PropertyListViewItem *selected = view->currentPropertyItem();
    const QString selectedName = selected && selected->propertyValue() && selected->propertyValue()->propertyClass()
                                     ? selected->propertyValue()->propertyClass()->name()
                                     : QString();
    if (key != owner) {
        // Unblocked, the cleared text would run searchTextChanged, which refills from the outgoing
        // list and moves the focus to the search box.
        const QSignalBlocker blocker(search->lineEdit());
        search->lineEdit()->clear();
    }
    // The member itself is passed by reference, so the key is already empty when clearProperties
    // gets to its test for the project key. The configuration box, which showProjectProperties has
    // just filled, therefore stays filled and visible. Passing a copy of the owner would clear and
    // hide it.
    clearProperties(owner);
    owner = key;
    values = list;
    this->ownerWindow = ownerWindow;
    if (focus)
        view->setFocus();
    view->setColumnText(0, caption);
    fill();
    selectProperty(selectedName);
}

// A window can withdraw only its own list: with another owner's key the call does nothing, so a
// late clear does not wipe what came after.
void PropertiesWindow::clearProperties(const QString &key)
{
    if (key != owner)
        return;
    view->clearSelection();
    // The view is refilled from no list before the old one is deleted, so no row is left pointing
    // into it.
    PropertyValueList *old = values;
    values = nullptr;
    fill();
    if (old && (old->kind() & 0xff))
        delete old;
    ownerWindow = nullptr;
    // When the caller passed the owner member, this empties the key as well and the test below
    // fails. With the constant key, as from clearProjectProperties, the box is emptied and hidden.
    owner.clear();
    if (key == projectSettingsKey) {
        configurations->clear();
        configurations->hide();
    }
}

// The row is forgotten even if another owner's list is on show and stays. It is a plain pointer,
// and the explorer can make its rows anew.
void PropertiesWindow::clearProjectProperties()
{
    clearProperties(projectSettingsKey);
    configuration.clear();
    shownItem = nullptr;
}

// Shows the values of an explorer row in the wanted configuration, or in a chosen one if that is
// empty. A null item, a row without an element and an element without a project system all end in
// an empty window.
void PropertiesWindow::showProjectProperties(ProjectItem *item, const QString &wanted, const QString &selectName,
                                             bool force)
{
    ProjectElement *element = elementOfItem(item);
    StandardProjectSystem *system = element ? element->projectSystem : nullptr;
    QString shown = wanted;
    // The configuration in the box is kept as long as the new element offers it. With "Debug" in
    // the box, an element that offers "Debug" is shown in it, and one that does not is shown in
    // "Common".
    if (shown.isEmpty()) {
        const QStringList visible = system ? system->configurationNames(element, 7) : QStringList();
        const QString chosen = configurationComboText(configurations);
        shown = visible.contains(chosen) ? chosen : QStringLiteral("Common");
    }
    // Saves a refill when the explorer reports the same row again. Whoever changed the values
    // behind the same row and configuration has to pass force.
    if (!force && item == shownItem && shown == configuration) {
        // Nothing to refill, but the property asked for is still chosen.
        selectProperty(selectName);
        return;
    }
    auto *row = dynamic_cast<ProjectElementItem *>(item);
    PropertyValueList *list = row && system ? row->properties(shown) : nullptr;
    if (list) {
        // The box is filled before setProperties shows it, and the selected name is applied at the
        // end, over the selection that setProperties restored.
        fillConfigurationComboBox(configurations, element, shown);
        setProperties(projectSettingsKey, this, item->text(0) + QLatin1String(" Properties"), list, false);
    } else {
        // Whoever's list was shown, an element without values leaves the window empty.
        clearProperties(owner);
        configurations->clear();
        configurations->hide();
    }
    // Recorded for an element without values too, so asking for it again returns early.
    // configurationChanged reads the row from here.
    shownItem = item;
    configuration = shown;
    selectProperty(selectName);
}

// The base class handles the event first. Growing is allowed here because a wider dock may give a
// shortened name column its width back.
void PropertiesWindow::resizeEvent(QResizeEvent *event)
{
    CorvelDockWindow::resizeEvent(event);
    keepValuesInView(true);
}

void PropertiesWindow::showEvent(QShowEvent *event)
{
    CorvelDockWindow::showEvent(event);
    if (projectWindow)
        projectWindow->refresh();
}

void PropertiesWindow::find()
{
    search->lineEdit()->setFocus();
}

// Repaints the rows that exist, without a refill, so selection and scroll position stay. New or
// removed properties need fill.
void PropertiesWindow::redrawProperties()
{
    view->viewport()->update();
}

void PropertiesWindow::redrawPropertyListProperties(PropertyValueList *list)
{
    if (list == values)
        redrawProperties();
}

// Describes a property row; null and category rows get the placeholder text. fill calls it
// directly as well, with the view's current row.
void PropertiesWindow::propertySelected(Q3ListViewItem *item)
{
    if (!item || item->rtti() != PropertyListViewItem::Rtti) {
        description->setHtml(QStringLiteral("<p>(No Property)</p>"));
        return;
    }
    PropertyValue *value = static_cast<PropertyListViewItem *>(item)->propertyValue();
    const PropertyClass *propertyClass = value ? value->propertyClass() : nullptr;
    if (!propertyClass) {
        description->setHtml(QStringLiteral("<p>(No Property)</p>"));
        return;
    }
    static const QString rule = QStringLiteral("<hr height=\"1\" color=\"#9EB6CE\"/>");
    // The long description goes in as it is, so markup and links in it work. Element,
    // configuration and property names are escaped, since a character such as "<" in them would be
    // read as markup.
    QString text = QStringLiteral("<p>") + propertyClass->longDescription();
    if (auto *projectValue = dynamic_cast<ProjectPropertyValue *>(value)) {
        const PropertyValueTrace sources = propertyValueSources(projectValue);
        // Only the first source is named, and nothing is said when there is none or it has no
        // element.
        if (!sources.empty() && sources.front().element)
            text += rule + QStringLiteral("Inherited from <b>%1</b> in configuration <b>%2</b>.")
                               .arg(StandardProjectSystem::elementName(sources.front().element).toHtmlEscaped(),
                                    sources.front().configuration.toHtmlEscaped());
    }
    if (!propertyClass->name().isEmpty())
        text += rule + QStringLiteral("Property saved as <b>%1</b>.</p>").arg(propertyClass->name().toHtmlEscaped());
    description->setHtml(text);
}

// The name header asks for the grouped display and the value header for the sorted one, matching
// the columns that fill sorts by.
void PropertiesWindow::headerClicked(int section)
{
    if (section == 0)
        sortGrouped();
    else if (section == 1)
        sortAlphabetic();
}

// Once the user drags a header, the name column stops following its names. keepValuesInView then
// leaves its width alone, and the destructor lets the stored widths stand.
void PropertiesWindow::headerSizeChange(int, int, int)
{
    if (view->columnWidthMode(0) == Q3ListView::Maximum)
        view->setColumnWidthMode(0, Q3ListView::Manual);
}

// The focus goes back to the search box after the refill so that typing can go on.
void PropertiesWindow::searchTextChanged()
{
    fill();
    search->lineEdit()->setFocus();
}

void PropertiesWindow::environmentSettingChanged(const QString &key)
{
    if (key == QLatin1String(PropertiesSettings::DisplayFormat)) {
        fill();
    } else if (key == QLatin1String(PropertiesSettings::FavoritesGrouped)) {
        // Without the blocker the toggle would call enableFavoritesGroup, which writes the setting
        // that has just reported its change.
        const QSignalBlocker blocker(favorites);
        favorites->setChecked(settingIsOn(PropertiesSettings::FavoritesGrouped));
        fill();
    }
}

// Stores the format only. The rows and both buttons change in fill, once environmentSettingChanged
// hears of the new value.
void PropertiesWindow::sortAlphabetic()
{
    if (EnvironmentPropertyValue *format = propertiesSetting(PropertiesSettings::DisplayFormat))
        format->setValue(0);
}

void PropertiesWindow::sortGrouped()
{
    if (EnvironmentPropertyValue *format = propertiesSetting(PropertiesSettings::DisplayFormat))
        format->setValue(1);
}

void PropertiesWindow::enableFavoritesGroup(bool on)
{
    if (EnvironmentPropertyValue *value = propertiesSetting(PropertiesSettings::FavoritesGrouped))
        value->setValue(on);
}

// Serves as the button's slot and as the constructor's way to apply the stored state. The blocker
// keeps setChecked from calling it a second time.
void PropertiesWindow::showDetails(bool on)
{
    if (EnvironmentPropertyValue *value = propertiesSetting(PropertiesSettings::ShowDetails))
        value->setValue(on);
    const QSignalBlocker blocker(details);
    details->setChecked(on);
    description->setVisible(on);
}

// Uses the row last shown by showProjectProperties. Since nothing is forced, choosing the
// configuration already on show refills nothing.
void PropertiesWindow::configurationChanged()
{
    showProjectProperties(shownItem, configurationComboText(configurations), QString(), false);
}
