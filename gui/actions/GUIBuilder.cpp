/*
 * Builds menus, tool bars, strips and ribbon panels from the XML GUI definition. loadGuiFile reads
 * the definition; populate finds the part with a given name and walks its elements through
 * populateElement, which calls itself by way of iterateAndPopulate for nested containers. Items
 * are found by name in a process-wide dictionary, so objects must be registered before a container
 * naming them is populated. Entries tied to a setting or a template are kept in maps of the global
 * builder, whose slots answer the menus' and sliders' signals. The static methods work on the
 * builder constructed last.
 */
#include "GUIBuilder.h"

#include "DropdownAction.h"
#include "GUIStringProvider.h"

#include <base/core/Logging.h>
#include <base/core/MnemonicText.h>
#include <base/xml/XmlPP.h>
#include <gui/bars/CorvelToolBar.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/frames/WidgetStripSeparator.h>
#include <gui/groups/ShellHost.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/labels/MenuTitle.h>
#include <gui/labels/TextIconLabel.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/menus/MenuWidget.h>
#include <gui/qtx/QTxSingleWidgetAction.h>
#include <gui/qtx/QTxWidgets.h>
#include <gui/ribbon/FluentPanel.h>
#include <gui/ribbon/FluentRibbon.h>
#include <gui/actions/EnvironmentAction.h>
#include <gui/q3/Q3ActionGroup.h>
#include <gui/q3/Q3Dict.h>
#include <gui/shell/ExternalTool.h>
#include <gui/shell/MultiAction.h>
#include <gui/shell/WebSearchTool.h>
#include <gui/widgets/CorvelSlider.h>
#include <settings/CorvelXml.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/GUIStringTable.h>
#include <settings/EnvironmentSettings.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/PropertyValue.h>
#include <settings/StringProvider.h>
#include <settings/TextUtilities.h>

#include <algorithm>

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QObject>
#include <QPointer>
#include <QSlider>
#include <QStatusBar>
#include <QWidget>

// An entry leaves with its object; the objects looked up by name live as long as the main window.
static Q3Dict<QObject> &dictionary()
{
    static Q3Dict<QObject> objects(17, true);
    return objects;
}

// The name is cut at its first colon, so an object named "Open:flat" is registered as "Open".
// Characters outside Latin-1 do not survive the conversion.
void GUIBuilder::registerObject(QObject *object)
{
    const QString name = QString::fromLatin1(object->objectName().toLatin1());
    registerObject(object, name.section(QLatin1Char(':'), 0, 0));
}

// The name is taken as given, with no cut at a colon. The removal passes the object along with the
// name, so that the end of one object does not take away another registered under the same name.
void GUIBuilder::registerObject(QObject *object, const QString &name)
{
    dictionary().insert(name, object);
    // A destroyed object leaves the dictionary, so a later look-up finds the one before it or none.
    QObject::connect(object, &QObject::destroyed, [name, object] { dictionary().remove(name, object); });
}

// Looks for the exact name: a name with a ":" suffix does not match an object registered under its
// cut form.
QObject *GUIBuilder::findObject(const QString &name)
{
    return dictionary().find(name);
}

namespace {
GUIBuilder *theBuilder = nullptr;
}

GUIBuilder *GUIBuilder::globalBuilder()
{
    return theBuilder;
}

QString GUIBuilder::lookupString(const QString &key)
{
    return theBuilder ? theBuilder->stringTable.lookupString(key) : QString();
}

// An empty text, a null menu or a widget that is no Q3PopupMenu is ignored, so callers may pass an
// optional title and whatever container they have.
void GUIBuilder::addMenuTitle(QWidget *menu, const QString &text)
{
    if (text.isEmpty() || !menu || !menu->qt_metacast("Q3PopupMenu"))
        return;
    auto *title = new MenuTitle(menu);
    title->setText(text);
    title->setForegroundRole(QTx::backgroundRole(QTx::PaletteBase));
    title->setBackgroundRole(QTx::backgroundRole(QTx::PaletteBackground));
    menu->addAction(new QTx::SingleWidgetAction(title, menu));
}

namespace {

// What every population shares, whichever builder runs it.
struct BuilderState {
    // A QPointer, so that after the ribbon's destruction "panel" elements are skipped as if no
    // ribbon had been set.
    QPointer<FluentRibbon> ribbon;
    QPointer<QWidget> sourceControlMenu;
    // Set by populate from the outermost container, so it also holds while the menus nested in the
    // menu bar are built.
    bool populatingMenuBar = false;
    // Filled while the menu bar is built: each menu and action to the menu it was put into.
    QMap<QObject *, QPointer<QWidget>> menuOwnerMap;
};

BuilderState &state()
{
    static BuilderState builder;
    return builder;
}

const char prefix[] = "GUIBuilder::iterateAndPopulate(): ";

// The maps key on an item's id alone, so the ids of live items are unique in the process, not only
// within their menu (two menus showing one setting must not share an id).
int nextLiveItemId()
{
    // Counted up before it is returned: the first id is 1048577, the next 1048578.
    static int id = 1 << 20;
    return ++id;
}

// The test goes by class name and accepts null and derived classes. Callers follow it with a
// static_cast to QMenu or Q3PopupMenu, so it must not accept more than those casts allow.
bool isPopupMenu(const QWidget *widget)
{
    return widget && widget->inherits("Q3PopupMenu");
}

bool isMenuBar(const QWidget *widget)
{
    return widget && widget->inherits("QMenuBar");
}

bool isToolBar(const QWidget *widget)
{
    return widget && widget->inherits("Q3ToolBar");
}

WidgetStrip *asStrip(QWidget *widget)
{
    return qobject_cast<WidgetStrip *>(widget);
}

// When the catalogue has no such icon, the result is a transparent square of the given size, so
// callers get an icon with a pixmap in either case. The size plays no part for an icon that is
// found.
QIcon builtInIcon(const char *name, int size)
{
    const QIcon *icon = iconPixmap(QLatin1String(name));
    if (icon && !icon->isNull())
        return *icon;
    QPixmap blank(size, size);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

// Turns the two characters backslash and n, as written in the definition, into one real line
// break.
QString withNewlines(QString text)
{
    return text.replace(QLatin1String("\\n"), QLatin1String("\n"));
}

} // namespace

// The builder constructed last becomes the global one, and its string provider the global
// provider.
GUIBuilder::GUIBuilder(SystemMacros *macros)
    : preprocessor(macros), stringProvider(std::make_unique<GUIStringProvider>())
{
    theBuilder = this;
    StringProvider::setGlobal(stringProvider.get());
}

// The provider leaves the global place with its own destruction.
GUIBuilder::~GUIBuilder()
{
    // The test lets an older builder be destroyed without clearing the pointer to a newer one.
    if (theBuilder == this)
        theBuilder = nullptr;
}

bool GUIBuilder::loadGuiFile(const QString &fileName)
{
    // Read apart, so that a file that cannot be read leaves the loaded definition as it was.
    XmlPP reading(preprocessor.macroTable);
    if (!stringTable.loadGuiFile(reading, fileName, CorvelXml::instance(preprocessor.macroTable)))
        return false;
    // Reached after a successful load; until then, look-ups go on using the previous document.
    preprocessor.document = reading.document;
    return true;
}

bool GUIBuilder::loadKeyboardFile(const QString &fileName)
{
    return stringTable.loadKeyboardFile(preprocessor.macroTable, fileName);
}

SystemMacros *GUIBuilder::macros()
{
    return theBuilder ? theBuilder->preprocessor.macroTable : nullptr;
}

QString GUIBuilder::guiFileErrorText()
{
    return QStringLiteral("'corvel.xml' user interface configuration file can't be found or isn't valid XML.");
}

// QDomDocument is a handle to shared data, so a caller gets the builder's own document and not a
// deep copy. Without a builder it is a null document, in which searches find nothing.
QDomDocument GUIBuilder::definitionDocument()
{
    return theBuilder ? theBuilder->preprocessor.document : QDomDocument();
}

void GUIBuilder::setRibbon(FluentRibbon *ribbon)
{
    state().ribbon = ribbon;
}

bool GUIBuilder::populate(QWidget *container, const QString &name)
{
    // Nested definitions go through populateFromDefinition instead of this method; coming back
    // here for a submenu would clear the flag in the middle of building the menu bar.
    state().populatingMenuBar = isMenuBar(container);
    return populateFromDefinition(container, name);
}

// Definitions may sit at any depth (inside "interface" or beside it); the first of the name wins.
QDomElement GUIBuilder::findDefinition(const QDomNode &start, const QString &name)
{
    // Searches depth first in document order: a node is tested, then its descendants, then its
    // next sibling. The recursion ends at a node without children, whose firstChild is null.
    for (QDomNode node = start; !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        // A match needs a tag that begins with "define", such as "definetoolbar", so an item or
        // menu element that uses the same name is not taken for its definition.
        if (!element.isNull() && element.tagName().startsWith(QLatin1String("define"))
            && element.attribute(QStringLiteral("name")) == name)
            return element;
        // A definition of another name is searched as well, so one nested inside it is found.
        const QDomElement inner = findDefinition(node.firstChild(), name);
        if (!inner.isNull())
            return inner;
    }
    return QDomElement();
}

bool GUIBuilder::populateFromDefinition(QWidget *container, const QString &name)
{
    const QDomElement definition = findDefinition(definitionDocument().documentElement(), name);
    if (definition.isNull()) {
        // A tool bar is finished on both paths, with or without a definition.
        if (auto *toolBar = qobject_cast<CorvelToolBar *>(container))
            CorvelToolBar::finishPopulate(toolBar);
        return false;
    }
    // For a menu this title is more than decoration: populateMenu falls back on it when the "menu"
    // element has no caption of its own.
    if (definition.hasAttribute(QStringLiteral("caption")))
        container->setWindowTitle(definition.attribute(QStringLiteral("caption")));
    auto *toolBar = qobject_cast<CorvelToolBar *>(container);
    if (toolBar && definition.hasAttribute(QStringLiteral("perspectives")))
        toolBar->setPerspectives(definition.attribute(QStringLiteral("perspectives")));
    iterateAndPopulate(container, definition.firstChild());
    if (toolBar)
        CorvelToolBar::finishPopulate(toolBar);
    return true;
}

// Keeps the document order and passes over comments and text between the elements. A null first
// node, as from an element without children, adds nothing.
void GUIBuilder::iterateAndPopulate(QWidget *container, QDomNode first)
{
    for (QDomNode node = first; !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        if (!element.isNull())
            populateElement(container, element);
    }
}

// Chooses by tag and by kind of container. Some pairs that do not fit are logged, others are
// passed over in silence, and in both cases the walk goes on with the next element.
void GUIBuilder::populateElement(QWidget *container, const QDomElement &element)
{
    const QString tag = element.tagName();
    WidgetStrip *strip = asStrip(container);
    auto *panel = qobject_cast<FluentPanel *>(container);
    if (tag.startsWith(QLatin1Char('x'))) {
        // A leading x switches an element off together with everything inside it: "xitem" or
        // "xmenu" is dropped without a log entry.
        return;
    } else if (tag == QLatin1String("item")) {
        populateItem(container, element);
    } else if (tag == QLatin1String("menu")) {
        populateMenu(container, element);
    } else if (tag == QLatin1String("dropdown")) {
        populateDropdown(container, element);
    } else if (tag == QLatin1String("separator")) {
        // In a ribbon panel a separator starts a new group; the other containers get a separator
        // of their own kind.
        if (panel)
            panel->beginGroup();
        else if (isPopupMenu(container))
            static_cast<QMenu *>(container)->addSeparator();
        else if (isToolBar(container))
            static_cast<QToolBar *>(container)->addSeparator();
        else if (strip)
            strip->addSeparator();
        else if (isMenuBar(container))
            container->addAction(new QTx::SingleWidgetAction(new WidgetStripSeparator(container, nullptr), container));
        else
            logErrorText(QLatin1String(prefix) + QLatin1String("bad widget for separator"));
    } else if (tag == QLatin1String("stretch")) {
        if (strip)
            strip->addStretch(100);
        else
            logErrorText(QLatin1String(prefix) + QLatin1String("bad widget for stretch"));
    } else if (tag == QLatin1String("space")) {
        bool number = false;
        const int width = element.attribute(QStringLiteral("width")).toInt(&number, 10);
        // A width from 1 to 100 counts. "0", "101", "wide" or a missing attribute adds no space
        // and logs nothing.
        const bool fits = number && width >= 1 && width <= 100;
        if (strip) {
            if (fits)
                strip->addSpacing(width);
        } else if (isMenuBar(container)) {
            if (fits) {
                // The menu bar's gap is an empty label of fixed width, placed like the other
                // corner widgets.
                auto *gap = new QLabel(container);
                gap->setIndent(0);
                gap->setMargin(0);
                gap->setFixedWidth(width);
                addMenuBarCornerWidget(static_cast<QMenuBar *>(container), gap);
            }
        } else {
            logErrorText(QLatin1String(prefix) + QLatin1String("bad widget for space"));
        }
    } else if (tag == QLatin1String("split")) {
        if (strip)
            strip->newRow();
    } else if (tag == QLatin1String("strip")) {
        if (isPopupMenu(container)) {
            // The strip is put into the menu first and filled afterwards; its elements then see a
            // WidgetStrip as their container and may use stretch, space and split.
            auto *inner = new WidgetStrip(container, nullptr);
            container->addAction(new QTx::SingleWidgetAction(inner, container));
            iterateAndPopulate(inner, element.firstChild());
        }
    } else if (tag == QLatin1String("stack") || tag == QLatin1String("group")) {
        if (panel) {
            if (tag == QLatin1String("stack"))
                panel->beginStack();
            else
                panel->beginGroup();
            // The children go into the same panel and not into a container of their own, so a
            // stack or group is just a mark made before they are added.
            iterateAndPopulate(panel, element.firstChild());
        }
    } else if (tag == QLatin1String("panel")) {
        // Panels go to the ribbon given to setRibbon, whatever the container is. Without a ribbon
        // the element is skipped with its contents, so setRibbon has to come before populate.
        if (FluentRibbon *ribbon = state().ribbon) {
            auto *newPanel = new FluentPanel(element.attribute(QStringLiteral("caption")), ribbon);
            ribbon->addPanel(newPanel);
            iterateAndPopulate(newPanel, element.firstChild());
        }
    } else if (tag == QLatin1String("option")) {
        if (isPopupMenu(container) || isToolBar(container) || strip) {
            auto *menu = new CorvelPopupMenu(container, nullptr);
            // The last argument makes a plain click open the menu, as this action has nothing else
            // to do. The menu may be filled after addTo, since the action keeps a pointer to it.
            auto *action = new DropdownAction(nullptr, menu, "", false, true);
            action->setText(QStringLiteral("Options"));
            action->setIconSet(builtInIcon("Options", 22));
            action->addTo(container);
            iterateAndPopulate(menu, element.firstChild());
        }
    } else if (tag == QLatin1String("title")) {
        if (qobject_cast<CorvelPopupMenu *>(container))
            addWidgetMenuItem(container, element.attribute(QStringLiteral("text")));
    } else if (tag == QLatin1String("tip")) {
        if (qobject_cast<CorvelPopupMenu *>(container)) {
            auto *label = new TextIconLabel(container, nullptr);
            label->setText(0, element.attribute(QStringLiteral("text")));
            label->setIcon(0, builtInIcon("Note", 16).pixmap(16, 16));
            label->setBackgroundRole(QTx::backgroundRole(QTx::PaletteBase));
            QTx::addWidgetAction(container, label, -1);
        }
    } else if (tag == QLatin1String("placeholder")) {
        if (qobject_cast<CorvelPopupMenu *>(container))
            static_cast<QMenu *>(container)->addAction(element.attribute(QStringLiteral("caption")));
    } else if (tag == QLatin1String("template")) {
        populateTemplate(container, element);
    } else if (tag == QLatin1String("property")) {
        // A key the settings do not know, or missing settings, leaves the entry out without a log
        // message.
        EnvironmentSettings *settings = EnvironmentSettings::current();
        if (PropertyValue *value = settings ? settings->findValue(element.attribute(QStringLiteral("key"))) : nullptr)
            addPropertyItem(container, value, element.attribute(QStringLiteral("title")));
    } else {
        logErrorText(QLatin1String(prefix) + QLatin1String("bad tag name <") + tag + QLatin1Char('>'));
    }
}

// Records the parent menu for menuItemPath, and does so just while a menu bar is built and for
// containers that are menus or the bar itself. Tool bars and context menus populated on their own
// leave no trace here.
void GUIBuilder::noteOwner(QObject *object, QWidget *container)
{
    if (!state().populatingMenuBar || !(isPopupMenu(container) || isMenuBar(container)))
        return;
    // A destroyed item leaves the table: an object made later at its address is not in any menu.
    if (!state().menuOwnerMap.contains(object))
        QObject::connect(object, &QObject::destroyed, [](QObject *gone) { state().menuOwnerMap.remove(gone); });
    // An object placed in several menus keeps the last one. The connection above is made just for
    // an object not yet in the table, so placing it again adds no second one.
    state().menuOwnerMap.insert(object, container);
}

// Takes the menu from one of three sources: a registered menu of that name, a definition of that
// name, or, without a name, the element's own children. It then finds a caption, inserts the menu
// and notes its owner.
void GUIBuilder::populateMenu(QWidget *container, const QDomElement &element)
{
    const QString name = element.attribute(QStringLiteral("name"));
    QMenu *menu = nullptr;
    QObject *const known = name.isEmpty() ? nullptr : findObject(name);
    if (!name.isEmpty()) {
        if (known) {
            // The name may belong to an action or another widget, so both the type and the popup
            // class are checked before anything is added.
            menu = qobject_cast<QMenu *>(known);
            if (!menu || !isPopupMenu(menu)) {
                logErrorText(QLatin1String(prefix) + name + QLatin1String(" used in <menu>, but isn't a menu."));
                return;
            }
            // The element's children are added to what the registered menu already holds; no
            // definition is looked up for it.
            iterateAndPopulate(menu, element.firstChild());
        } else {
            // Named, it takes its first title from the name's caption entry; it stays out of the
            // dictionary, so every use builds its own copy.
            auto *created = new CorvelPopupMenu(container, name.toLatin1().constData());
            // The content comes from the definition; children written inside the "menu" element
            // are not read in this branch.
            populateFromDefinition(created, name);
            menu = created;
            if (name == QLatin1String("FileVCSMenu"))
                state().sourceControlMenu = created;
        }
    } else {
        menu = new CorvelPopupMenu(container, nullptr);
        iterateAndPopulate(menu, element.firstChild());
    }
    // A menu made here that has no entries at all (its definition missing or empty) is not shown; a
    // registered menu is kept, as its owner fills it when it opens.
    if (!known && menu->actions().isEmpty()) {
        // Deleting the menu also clears the sourceControlMenu pointer, if this was the menu just
        // stored there.
        delete menu;
        return;
    }
    // The element's caption wins over the title from the definition or the registered menu, so one
    // menu can appear under different captions.
    const QString caption = element.hasAttribute(QStringLiteral("caption")) ? element.attribute(QStringLiteral("caption"))
                                                                            : menu->windowTitle();
    // The title of a registered menu belongs to its owner; the caption here names just this entry.
    if (!known)
        menu->setWindowTitle(caption);
    if (caption.isEmpty()) {
        // Without a caption the menu is not inserted and no owner is noted.
        logWarningText(QStringLiteral("Empty menu caption"));
        return;
    }
    if (isPopupMenu(container)) {
        static_cast<Q3PopupMenu *>(container)->insertItem(caption, menu);
    } else if (isMenuBar(container)) {
        QAction *entry = static_cast<QMenuBar *>(container)->addMenu(menu);
        entry->setText(QLatin1Char(' ') + caption + QLatin1Char(' '));
    } else {
        logErrorText(QString::fromLatin1("GUIBuilder::iterateAndPopulate(): adding a menu to widget '%1' which isn't a popup "
                                     "menu nor menu bar ")
                     .arg(container->objectName()));
        return;
    }
    // Reached after the menu has really been inserted, so menuItemPath does not name a place that
    // was refused.
    noteOwner(menu, container);
}

// Joins a registered action and a menu in one button. The action must exist already; the menu may
// be registered or is built here from its definition. The checks come before anything is made, so
// a faulty element leaves no half-built button.
void GUIBuilder::populateDropdown(QWidget *container, const QDomElement &element)
{
    const QString actionName = element.attribute(QStringLiteral("action"));
    const QString menuName = element.attribute(QStringLiteral("name"));
    if (!element.hasAttribute(QStringLiteral("action"))) {
        logWarningText(QLatin1String(prefix) + QLatin1String("dropdown without action name."));
        return;
    }
    if (!element.hasAttribute(QStringLiteral("name"))) {
        logWarningText(QLatin1String(prefix) + QLatin1String("dropdown without menu name."));
        return;
    }
    if (!isToolBar(container) && !asStrip(container)) {
        logWarningText(QLatin1String(prefix) + QLatin1String("dropdown not on toolbar or widget strip."));
        return;
    }
    // The action lends the button its icon and receives its activation; it is not placed in the
    // container itself.
    auto *target = qobject_cast<Q3Action *>(findObject(actionName));
    if (!target) {
        logErrorText(QLatin1String(prefix) + QLatin1String("dropdown action ") + actionName
                 + QLatin1String(" isn't an action or doesn't exist."));
        return;
    }
    QMenu *menu = nullptr;
    QObject *const known = findObject(menuName);
    if (known) {
        menu = qobject_cast<QMenu *>(known);
        if (!menu || !isPopupMenu(menu)) {
            logErrorText(QLatin1String(prefix) + QLatin1String("dropdown menu ") + menuName + QLatin1String(" isn't a menu."));
            return;
        }
    } else {
        menu = new CorvelPopupMenu(container, nullptr);
        // The result is not looked at: a menu name without a definition gives a dropdown whose
        // menu is empty.
        populateFromDefinition(menu, menuName);
    }
    auto *dropdown = new DropdownAction(element.attribute(QStringLiteral("text")), target->iconSet(),
                                        element.attribute(QStringLiteral("menutext")), QKeySequence(), container, menu,
                                        menuName.toLatin1().constData());
    if (element.hasAttribute(QStringLiteral("statustip")))
        dropdown->setStatusTip(element.attribute(QStringLiteral("statustip")));
    if (element.hasAttribute(QStringLiteral("whatsthis")))
        dropdown->setWhatsThis(element.attribute(QStringLiteral("whatsthis")));
    // A registered menu keeps its name: later menus place it, and its owner still finds it there.
    if (known)
        dictionary().remove(menuName.section(QLatin1Char(':'), 0, 0), dropdown);
    dropdown->addTo(container);
    // Signal is joined to signal: the target sends its own activated and whatever is connected to
    // it runs, but its activate method is not called.
    QObject::connect(dropdown, SIGNAL(activated()), target, SIGNAL(activated()));
}

// Places a registered object, or several actions combined in one. "Run,*Debug" makes a MultiAction
// of Run and Debug in which the star makes Debug the default; a single name is looked up as it
// stands. Actions add themselves to the container, while widgets go through placeWidget.
void GUIBuilder::populateItem(QWidget *container, const QDomElement &element)
{
    // Just a warning: the empty name then fails the look-up below, which logs the error and
    // returns.
    if (!element.hasAttribute(QStringLiteral("name")))
        logWarningText(QLatin1String(prefix) + QLatin1String("object without attribute name."));
    const QString name = element.attribute(QStringLiteral("name"));
    const QStringList parts = name.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QObject *object = nullptr;
    if (parts.size() < 2) {
        object = findObject(name);
        if (!object) {
            logErrorText(QLatin1String(prefix) + QLatin1String("object ") + name + QLatin1String(" isn't in the dictionary."));
            return;
        }
    } else {
        // A menu being built is a window of its own; the combined action lives with the main window.
        QObject *mainWindow = ShellHost::current()->mainWindow();
        auto *combined = new MultiAction(mainWindow ? mainWindow : container->window(), nullptr);
        for (const QString &part : parts) {
            const bool marked = part.startsWith(QLatin1Char('*'));
            // The star is cut off before the look-up, since it is not part of the registered name.
            auto *member = qobject_cast<CorvelAction *>(findObject(marked ? part.mid(1) : part));
            // An unknown member is logged and left out, and the combined action is made of the
            // others.
            if (member)
                combined->addAction(member);
            else
                logErrorText(QLatin1String(prefix) + QLatin1String("corvel action ") + part
                         + QLatin1String(" isn't in the dictionary."));
            if (marked)
                combined->setDefaultAction(member);
        }
        object = combined;
    }
    // Asked before the widget test; an object that is neither an action nor a widget is passed
    // over.
    if (auto *action = qobject_cast<Q3Action *>(object)) {
        auto *corvel = qobject_cast<CorvelAction *>(action);
        if (corvel && element.attribute(QStringLiteral("label")).toLower() == QLatin1String("yes")) {
            const bool big = element.attribute(QStringLiteral("big")).toLower() == QLatin1String("yes");
            // createButton gives null for a container other than a ribbon panel or strip, and the
            // cast passes null on, so the children are not read then.
            auto *button = qobject_cast<CorvelToolButton *>(corvel->createButton(container, big));
            if (button && element.hasChildNodes()) {
                // A menu the button already has is extended; otherwise a new one is hung on it
                // with an arrow of its own, so a click on the main part still runs the action.
                auto *menu = qobject_cast<CorvelPopupMenu *>(button->menu());
                if (!menu) {
                    menu = new CorvelPopupMenu(button, nullptr);
                    button->setMenu(menu);
                    button->setPopupMode(QToolButton::MenuButtonPopup);
                }
                iterateAndPopulate(menu, element.firstChild());
                menu->setShowShortcuts(false);
            }
        } else {
            action->addTo(container);
        }
        noteOwner(action, container);
    } else if (object->isWidgetType()) {
        placeWidget(container, static_cast<QWidget *>(object), element);
    }
}

// The widget is the registered object itself and not a copy, so it can be in one place at a time:
// placing it again moves it.
void GUIBuilder::placeWidget(QWidget *container, QWidget *widget, const QDomElement &element)
{
    if (isPopupMenu(container)) {
        container->addAction(new QTx::SingleWidgetAction(widget, container));
    } else if (isMenuBar(container)) {
        addMenuBarCornerWidget(static_cast<QMenuBar *>(container), widget);
    } else if (isToolBar(container)) {
        auto *toolBar = static_cast<QToolBar *>(static_cast<QWidget *>(container));
        // setParent hides a widget, which is why show is called further down.
        widget->setParent(toolBar);
        widget->move(0, 0);
        QAction *entry = toolBar->addWidget(widget);
        entry->setVisible(true);
        widget->show();
        const QString stretchable = element.attribute(QStringLiteral("stretchable"));
        if (stretchable == QLatin1String("true") || stretchable == QLatin1String("yes"))
            widget->setSizePolicy(QSizePolicy::Expanding, widget->sizePolicy().verticalPolicy());
        widget->setBackgroundRole(QTx::backgroundRole(QTx::PaletteBackground));
    } else if (WidgetStrip *strip = asStrip(container)) {
        widget->setParent(strip);
        widget->move(0, 0);
        widget->show();
        bool number = false;
        // The stretch must be a whole number from 0 up: "30" gives 30, while "-1", "wide" or a
        // missing attribute gives 0.
        const uint stretch = element.attribute(QStringLiteral("stretch")).toUInt(&number, 10);
        strip->addWidget(widget, number ? int(stretch) : 0);
    } else {
        logErrorText(QLatin1String(prefix)
                 + QLatin1String("adding a widget to an object which isn't a popup menu, menu bar, nor toolbar."));
    }
}

// A template ends up in two places: as an entry in the menu, if the container is a
// CorvelPopupMenu, and in the builder's list of templates whatever the container is.
void GUIBuilder::populateTemplate(QWidget *container, const QDomElement &element)
{
    auto *menu = qobject_cast<CorvelPopupMenu *>(container);
    QString name = element.attribute(QStringLiteral("name"));
    QString key;
    QString expansion;
    // The order of "expansion" and "key" does not matter; if one is repeated, the last counts. The
    // text is taken from the first child node.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("expansion"))
            expansion = child.firstChild().nodeValue();
        else if (child.tagName() == QLatin1String("key"))
            key = child.firstChild().nodeValue().simplified();
    }
    // A template without a name is named after its expansion, with written line breaks as blanks
    // and each "|" as an ellipsis: "for (|)\n{" becomes "for (…) {".
    if (name.isEmpty()) {
        name = expansion;
        name.replace(QLatin1String("\\n"), QLatin1String(" "));
        name.replace(QLatin1Char('|'), QChar(0x2026));
        name = name.simplified();
    }
    if (menu) {
        QString text = name;
        // Doubled ampersands show as one character; a single one would become a mnemonic and
        // vanish from the text. The name kept in the list stays as it was.
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        if (!key.isEmpty())
            text += QChar(0x21E5) + key;
        // The id is unique in the process, because templateExpansions holds the entries of every
        // menu under their ids alone.
        const int id = menu->insertItem(text, nullptr, nullptr, QKeySequence(), nextLiveItemId());
        if (theBuilder) {
            // The stored expansion has real line breaks, and its "|" is left in place.
            theBuilder->templateExpansions.insert(id, withNewlines(expansion));
            // Several templates in one menu share one connection; with one for each, a single
            // choice would insert the expansion several times.
            QObject::connect(menu, SIGNAL(activated(int)), theBuilder, SLOT(templateSelected(int)),
                             Qt::UniqueConnection);
        }
    }
    if (theBuilder)
        theBuilder->templateList.append({key, name, withNewlines(expansion)});
}

QWidget *GUIBuilder::sourceControlMenu()
{
    return state().sourceControlMenu;
}

QString GUIBuilder::templateExpansion(int id)
{
    return theBuilder ? theBuilder->templateExpansions.value(id) : QString();
}

const QList<GUIBuilder::Template> &GUIBuilder::templates()
{
    // The method returns a reference, so without a builder it needs a list that outlives the call.
    static const QList<Template> none;
    return theBuilder ? theBuilder->templateList : none;
}

QList<QDomElement> GUIBuilder::definitionElements(const QString &tag)
{
    QList<QDomElement> named;
    const QDomNodeList elements = definitionDocument().elementsByTagName(tag);
    for (int i = 0; i < elements.count(); ++i) {
        const QDomElement element = elements.at(i).toElement();
        // Elements with a missing or empty name are left out, so what remains can be looked up by
        // name. The document order is kept.
        if (!element.attribute(QStringLiteral("name")).isEmpty())
            named << element;
    }
    return named;
}

QStringList GUIBuilder::definitionNames(const QString &tag)
{
    QStringList names;
    for (const QDomElement &element : definitionElements(tag))
        names << element.attribute(QStringLiteral("name"));
    return names;
}

QStringList GUIBuilder::toolBarNames()
{
    return definitionNames(QStringLiteral("definetoolbar"));
}

namespace {
QString elementText(const QDomElement &element)
{
    // Gives the text an element starts with. An element that begins with a child element yields an
    // empty string, and its texts are reached through the children.
    const QDomNode first = element.firstChild();
    return first.isText() ? first.toText().data() : QString();
}
}

// Fills the string table from the items of each list with the tag and calls create once per item.
// The tools are made by the callback, which keeps this walk the same for external tools and search
// providers.
void GUIBuilder::readItems(const QString &tag, const std::function<void(GUIStringTable &, const QString &)> &create)
{
    // Without a builder the values still reach the tools made here.
    GUIStringTable spare;
    GUIStringTable &table = theBuilder ? theBuilder->stringTable : spare;
    const QDomNodeList lists = definitionDocument().elementsByTagName(tag);
    for (int i = 0; i < lists.count(); ++i) {
        for (QDomElement item = lists.at(i).firstChildElement(QStringLiteral("item")); !item.isNull();
             item = item.nextSiblingElement(QStringLiteral("item"))) {
            const QString name = item.attribute(QStringLiteral("name"));
            for (QDomElement value = item.firstChildElement(); !value.isNull(); value = value.nextSiblingElement()) {
                // The child "message" of an item "Lint" is stored as "Lint.message", and a child
                // "badge" inside that as "Lint.message.badge". Deeper levels are not read.
                const QString key = name + QLatin1Char('.') + value.tagName();
                table.insert(key, elementText(value));
                for (QDomElement sub = value.firstChildElement(); !sub.isNull(); sub = sub.nextSiblingElement())
                    table.insert(key + QLatin1Char('.') + sub.tagName(), elementText(sub));
            }
            // Called after the item's values are in the table, as the tool made here may look them
            // up by its name.
            create(table, name);
        }
    }
}

void GUIBuilder::loadExternalTools(QList<Tool *> &list)
{
    // The main window becomes the parent of the tools, so it has to exist before they are loaded.
    QObject *parent = ShellHost::current()->mainWindow();
    readItems(QStringLiteral("tools"), [&](GUIStringTable &table, const QString &name) {
        // Tools files are written by hand: the texts lose the blanks and line breaks around them.
        const auto value = [&](const char *tag) {
            return trimSpacesAndNewlines(table.lookupString(name + QLatin1Char('.') + QLatin1String(tag)));
        };
        // The list is added to and not cleared. The name's bytes last until the end of this
        // statement, which covers the constructor call.
        list.append(new ExternalTool(QPixmap(), parent, name.toLatin1().constData(), value("message"), value("commands"),
                                     value("match"), value("output")));
    });
}

void GUIBuilder::loadSearchProviders(QList<Tool *> &actions)
{
    QObject *parent = ShellHost::current()->mainWindow();
    readItems(QStringLiteral("searchproviders"), [&](GUIStringTable &, const QString &name) {
        actions.append(new WebSearchTool(QPixmap(), parent, name.toLatin1().constData()));
    });
}

// Climbs from the object through its owners and joins the names on the way back. For "Open..." in
// the menu "File" on the menu bar, the bar gives an empty string, the menu "File" and the action
// "Open", together "File > Open".
QString GUIBuilder::menuItemPath(QObject *object)
{
    QString path;
    // The owner reads as null when the object was not placed or its menu is gone; the path is then
    // the object's own name.
    if (QWidget *owner = state().menuOwnerMap.value(object)) {
        path = menuItemPath(owner);
        // The menu bar has no name of its own, so no separator is put in front of a top-level
        // menu.
        if (!path.isEmpty())
            path += QLatin1String(" > ");
    }
    QString own;
    if (auto *action = qobject_cast<Q3Action *>(object))
        own = action->menuText();
    else if (object && object->isWidgetType() && isPopupMenu(static_cast<QWidget *>(object)))
        own = static_cast<QWidget *>(object)->windowTitle();
    return path + stripAmpersands(own).remove(QLatin1String("..."));
}

QString GUIBuilder::menuItemPathIfKnown(QObject *object)
{
    // menuItemPath gives an object's bare name even when it is in no menu; here such an object
    // gives an empty string.
    return state().menuOwnerMap.contains(object) ? menuItemPath(object) : QString();
}

// Shows a setting in the form its type and title ask for: a boolean without a title becomes one
// check item, an enumeration or titled boolean a list of choices, and an integer range a slider in
// a popup menu. Other combinations add nothing.
void GUIBuilder::addPropertyItem(QWidget *container, PropertyValue *value, const QString &title)
{
    PropertyClass *propertyClass = value ? value->propertyClass() : nullptr;
    if (!propertyClass || !theBuilder)
        return;
    const int type = propertyClass->type();
    const bool boolean = type == PropertyType::Boolean, integer = type == PropertyType::IntegerRange,
               enumeration = type == PropertyType::Enumeration;
    if (boolean && title.isEmpty()) {
        if (!isPopupMenu(container))
            return;
        auto *menu = static_cast<Q3PopupMenu *>(container);
        const int id = menu->insertItem(propertyClass->shortDescription(), nullptr, nullptr, QKeySequence(),
                                        nextLiveItemId());
        // The entry is looked up again by its id, the same way environmentSettingChanged finds it
        // later.
        QAction *item = findActionForId(menu, id);
        item->setCheckable(true);
        item->setChecked(value->boolValue());
        // The two maps share the id as key: this one leads to the setting, the next to the menu
        // holding the entry. An id must enter and leave both together, as menuDestroyed sees to.
        theBuilder->booleanItems.insert(id, value);
        theBuilder->booleanItemMenus.insert(id, menu);
        // Once per menu: a second connection would flip the setting back at once.
        QObject::connect(menu, SIGNAL(destroyed(QObject *)), theBuilder, SLOT(menuDestroyed(QObject *)),
                         Qt::UniqueConnection);
        QObject::connect(menu, SIGNAL(activated(int)), theBuilder, SLOT(booleanPropertyToggled(int)),
                         Qt::UniqueConnection);
        QObject::connect(menu, SIGNAL(highlighted(int)), theBuilder, SLOT(menuStatusText(int)),
                         Qt::UniqueConnection);
    } else if (enumeration || boolean) {
        addMenuTitle(container, title);
        // The choices are the actions of the setting's own group, so menus showing the same
        // setting share them and their check marks agree.
        for (QObject *child : value->actionGroup()->children())
            if (auto *entry = qobject_cast<Q3Action *>(child))
                entry->addTo(container);
    } else if (integer && isPopupMenu(container)) {
        MenuTitle *label = nullptr;
        if (!title.isEmpty()) {
            label = new MenuTitle(title, container);
            label->setBackgroundRole(QTx::backgroundRole(QTx::PaletteBase));
            container->addAction(new QTx::SingleWidgetAction(label, container));
        }
        auto *strip = new CorvelSlider(container, nullptr);
        strip->setMargin(2);
        auto *slider = static_cast<QSlider *>(strip->slider());
        slider->setMinimumSize(100, 20);
        slider->setOrientation(Qt::Horizontal);
        // The range comes before the value: a fresh slider reaches from 0 to 99 and would cut a
        // value of 200 down to 99.
        slider->setRange(propertyClass->minimum(), propertyClass->maximum());
        slider->setPageStep(5);
        // Set before valueChanged is connected, so showing the present value does not count as a
        // change by the user.
        slider->setValue(value->intValue());
        strip->incrementButton()->setToolTip(QStringLiteral("More threads (better performance)"));
        strip->decrementButton()->setToolTip(QStringLiteral("Fewer threads (better response)"));
        QObject::connect(slider, SIGNAL(valueChanged(int)), theBuilder, SLOT(sliderValueChanged(int)));
        // A destroyed menu takes its slider along; no refresh may reach it afterwards.
        QObject::connect(slider, &QObject::destroyed, theBuilder, [slider] {
            // The slider is no longer used as an object here; its address is just the key under
            // which both maps know it.
            theBuilder->sliders.remove(slider);
            theBuilder->sliderLabels.remove(slider);
        });
        container->addAction(new QTx::SingleWidgetAction(strip, container));
        theBuilder->sliders.insert(slider, value);
        if (label)
            theBuilder->sliderLabels.insert(slider, label);
    }
}

void GUIBuilder::booleanPropertyToggled(int id)
{
    // The menu reports the ids of its other entries too; an id that is not in the map gives null
    // and is ignored. The new value is the opposite of the setting's own and not read from the
    // check mark.
    if (PropertyValue *value = booleanItems.value(id))
        value->setValue(!value->boolValue());
}

void GUIBuilder::menuStatusText(int id)
{
    PropertyValue *value = booleanItems.value(id);
    auto *mainWindow = qobject_cast<QMainWindow *>(ShellHost::current()->mainWindow());
    // No time limit is given, so the description stays until another message replaces or clears
    // it.
    if (value && mainWindow)
        mainWindow->statusBar()->showMessage(value->propertyClass()->longDescription());
}

void GUIBuilder::menuDestroyed(QObject *menu)
{
    // The menu's items go with it, so no later change reads a setting that may be gone by then.
    for (auto holder = booleanItemMenus.begin(); holder != booleanItemMenus.end();)
        if (holder.value() == menu || holder.value().isNull()) {
            // Removed while the iterator still holds the key. The erase that follows returns the
            // next entry, which is why the loop moves on by itself just in the other branch.
            booleanItems.remove(holder.key());
            holder = booleanItemMenus.erase(holder);
        } else {
            ++holder;
        }
}

// Brings what is on show into line with the settings after a change: the check items of the named
// setting in every menu that has one, and the sliders whatever the key is.
void GUIBuilder::environmentSettingChanged(const QString &key)
{
    for (auto item = booleanItems.cbegin(); item != booleanItems.cend(); ++item) {
        if (item.value()->propertyClass()->name() != key)
            continue;
        QWidget *menu = booleanItemMenus.value(item.key());
        // A menu or entry that can no longer be found is skipped, and the walk goes on with the
        // next item.
        if (QAction *entry = menu ? findActionForId(static_cast<QMenu *>(menu), item.key()) : nullptr) {
            entry->setCheckable(true);
            entry->setChecked(item.value()->boolValue());
        }
    }
    // keys returns a list of its own, so the loop does not run over the map itself while values
    // are being set.
    const QList<QSlider *> shown = sliders.keys();
    for (QSlider *slider : shown)
        setSliderValue(slider, sliders.value(slider)->intValue());
}

void GUIBuilder::sliderValueChanged(int value)
{
    // Without a slider as sender the cast gives null, which setSliderValue ignores.
    setSliderValue(qobject_cast<QSlider *>(sender()), value);
}

// Serves both directions: a slider moved by the user writes its setting, and a changed setting
// moves its slider. In either case the label follows.
void GUIBuilder::setSliderValue(QSlider *slider, int value)
{
    if (!slider || !theBuilder)
        return;
    if (PropertyValue *setting = theBuilder->sliders.value(slider)) {
        // Without the blocker, moving the slider from here would send valueChanged and lead
        // straight back into this method.
        const QSignalBlocker quiet(slider);
        slider->setValue(value);
        // Ends the circle between slider and setting. Dragged from 4 to 8, the slider writes 8
        // once; a refresh through environmentSettingChanged then brings 8 again, finds it equal
        // and writes nothing.
        if (setting->intValue() != value)
            setting->setValue(value);
    }
    // A slider made without a title has no label, and the look-up gives null.
    if (MenuTitle *label = theBuilder->sliderLabels.value(slider)) {
        label->setTitle(QString::number(value));
    }
}

void GUIBuilder::templateSelected(int id)
{
    // The menu's other entries are no templates.
    if (!templateExpansions.contains(id))
        return;
    // Handed on with real line breaks and the "|" still in the text, as populateTemplate stored
    // it.
    ShellHost::current()->insertTemplate(templateExpansions.value(id));
}
