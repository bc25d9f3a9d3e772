#pragma once
// The program-wide dictionary of named objects (actions, menus, combo boxes) through which the GUI
// definition, "action:" links and scripts find them, and the builder's small menu helpers.
#include <base/xml/XmlPP.h>
#include <settings/GUIStringTable.h>

#include <QDomDocument>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class FluentRibbon;
class GUIStringProvider;
class MenuTitle;
class SystemMacros;
class PropertyValue;
class Tool;
class WebViewStyle;
class QUrl;
class QObject;
class QSlider;
class QWidget;

// The process has one builder, which start-up creates before any window; its slots keep the live
// menu items and their settings in step.
class GUIBuilder : public QObject
{
    Q_OBJECT

public:
    // Under the object's name up to its first ":"; a second object under one key hides the first.
    static void registerObject(QObject *object);
    static void registerObject(QObject *object, const QString &name);
    // The object registered last under the key; null when none was.
    static QObject *findObject(const QString &name);
    // The global builder's text for a key; empty when it has none or no builder exists.
    static QString lookupString(const QString &key);
    // A title row at the end of a popup menu; nothing for an empty text or any other widget.
    static void addMenuTitle(QWidget *menu, const QString &text);

    // The process's one builder, global from construction to destruction, with the global string
    // provider over its table: its loaders read the definition files over the macro table into its
    // preprocessor and its string table.
    explicit GUIBuilder(SystemMacros *macros);
    ~GUIBuilder() override;
    GUIBuilder(const GUIBuilder &) = delete;
    GUIBuilder &operator=(const GUIBuilder &) = delete;
    // The builder that exists; null before start-up creates it and after it is gone.
    static GUIBuilder *globalBuilder();
    // Reads the GUI definition through the preprocessor, merges the installation's configuration
    // document into it, keeps it for every population and enters its message texts in the table;
    // false, with nothing changed, when the file cannot be read or parsed.
    bool loadGuiFile(const QString &fileName);
    // Enters the first key scheme of a key-binding file in the table, its texts as written; false,
    // with the table untouched, when the file cannot be read or parsed.
    bool loadKeyboardFile(const QString &fileName);
    // The texts of the message scheme and the key scheme.
    GUIStringTable &strings() { return stringTable; }
    // The message a start-up that cannot load the definition shows before it ends.
    static QString guiFileErrorText();
    // The global builder's GUI definition, which every population reads; empty without a builder.
    static QDomDocument definitionDocument();
    // The macros the definition is read with; its pages and icon files are named with them.
    static SystemMacros *macros();
    // The text with the definition's macros expanded; as it stands when there are none.
    static QString expandMacros(const QString &text);
    // The page a web dialog or window of the definition names, its macros expanded.
    static QUrl pageUrl(const QString &text);
    // The ribbon that "panel" elements fill; none until the main window creates it.
    static void setRibbon(FluentRibbon *ribbon);

    // Fills the container from the named definition; false when there is none.
    static bool populate(QWidget *container, const QString &name);
    static bool populateFromDefinition(QWidget *container, const QString &name);
    // The node and all its following siblings go into the container; bad elements are logged and skipped.
    static void iterateAndPopulate(QWidget *container, QDomNode first);
    // Every element with exactly the tag and a non-empty "name", and those names, in document order.
    static QList<QDomElement> definitionElements(const QString &tag);
    static QStringList definitionNames(const QString &tag);
    static QStringList toolBarNames();
    // The tools of every "tools" element (the tools files) and the web searches of every
    // "searchproviders" element, one per "item", appended in document order with the main window
    // as parent. Each item's values enter the string table under its name first.
    static void loadExternalTools(QList<Tool *> &list);
    static void loadSearchProviders(QList<Tool *> &actions);
    // One action per "dialog" element (its "open-action" identifier, the style's icon), with the
    // main window as parent, handed with the element's name, page and style to the registration.
    using DialogRegistration =
        std::function<void(const QString &name, const QUrl &url, const WebViewStyle &style, QObject *action)>;
    static void createDialogActions(const DialogRegistration &registerDialog);
    // Where an action or menu sits in the menu bar: the menu titles downwards and the item's own
    // text, joined by " > "; an item no menu holds gives its own text alone.
    static QString menuItemPath(QObject *object);
    // The same for an item the menus hold; empty for any other.
    static QString menuItemPathIfKnown(QObject *object);
    // The menu built for "FileVCSMenu", whose entries the main window fills as it opens.
    static QWidget *sourceControlMenu();
    // The code templates of every "template" element the global builder processed, in processing
    // order; none without a builder.
    struct Template {
        QString key;
        QString name;
        QString expansion;
    };
    static const QList<Template> &templates();
    // The first "define..." element named so, searched depth-first from the node over its
    // following siblings and all their descendants; null when there is none.
    static QDomElement findDefinition(const QDomNode &start, const QString &name);
    // The expansion a template menu entry inserts; empty for another entry.
    static QString templateExpansion(int id);

    // A setting shown in a menu: a check item (a Boolean without title), choices (an enumeration or
    // a titled Boolean) or a slider (an integer), each following the setting from then on.
    // Needs the builder: its slots are what the items are connected to.
    static void addPropertyItem(QWidget *container, PropertyValue *value, const QString &title);
    static void setSliderValue(QSlider *slider, int value);

public slots:
    void booleanPropertyToggled(int id);
    void environmentSettingChanged(const QString &key);
    void menuDestroyed(QObject *menu);
    // The slider is the signal's sender.
    void sliderValueChanged(int value);
    void menuStatusText(int id);
    void templateSelected(int id);

private:
    // Keeps the loaded definition document.
    XmlPP preprocessor;
    GUIStringTable stringTable;
    // The live items of the menus: a Boolean item's setting and menu by its id, a slider's setting
    // and title, a template item's expansion by its id.
    QMap<int, PropertyValue *> booleanItems;
    QMap<int, QPointer<QWidget>> booleanItemMenus;
    QMap<QSlider *, PropertyValue *> sliders;
    QMap<QSlider *, QPointer<MenuTitle>> sliderLabels;
    QMap<int, QString> templateExpansions;
    QList<Template> templateList;
    std::unique_ptr<GUIStringProvider> stringProvider;

    static void populateElement(QWidget *container, const QDomElement &element);
    static void populateMenu(QWidget *container, const QDomElement &element);
    static void populateDropdown(QWidget *container, const QDomElement &element);
    static void populateItem(QWidget *container, const QDomElement &element);
    static void populateTemplate(QWidget *container, const QDomElement &element);
    static void placeWidget(QWidget *container, QWidget *widget, const QDomElement &element);
    static void noteOwner(QObject *object, QWidget *container);
    // Merges each item's values into the string table and hands its name on, for every element
    // with the tag.
    static void readItems(const QString &tag, const std::function<void(GUIStringTable &, const QString &)> &create);
};
