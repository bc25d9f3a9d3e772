#pragma once
// The dock window that shows the property values another window put into it (the explorer's
// current element in a chosen configuration, or the selected target): grouped by category or
// sorted by state, with a search box, a favourites group and a description of the selected row.
#include <gui/lists/ListViewPrinter.h>
#include <gui/shell/CorvelDockWindow.h>

#include <QPointer>

class ConfigurationComboBox;
class ProjectItem;
class PropertiesWindowPropertyListView;
class PropertyValueList;
class Q3ListViewItem;
class QSplitter;
class QTextBrowser;
class QToolButton;
class SearchBox;

class PropertiesWindow : public CorvelDockWindow, public ListViewPrinter
{
    Q_OBJECT

public:
    PropertiesWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                     const char *name);
    ~PropertiesWindow() override;

    QString defaultDockSite(const QString &perspective) override;

    // Shows the list on behalf of the owner; a list whose kind is not 0 is deleted when replaced.
    void setProperties(const QString &key, QWidget *owner, const QString &caption, PropertyValueList *list,
                       bool focus);
    // Only when the key names the current owner.
    void clearProperties(const QString &key);
    void clearProjectProperties();
    void showProjectProperties(ProjectItem *item, const QString &configuration, const QString &selectName,
                               bool force);

    const QString &ownerKey() const { return owner; }
    PropertyValueList *shownList() const { return values; }
    PropertiesWindowPropertyListView *propertyView() const { return view; }
    QTextBrowser *descriptionPane() const { return description; }
    SearchBox *searchBox() const { return search; }
    ConfigurationComboBox *configurationCombo() const { return configurations; }
    QToolButton *groupedButton() const { return grouped; }
    QToolButton *alphabeticButton() const { return alphabetic; }
    QToolButton *favoritesButton() const { return favorites; }
    QToolButton *descriptionButton() const { return details; }
    const QString &shownConfiguration() const { return configuration; }
    // Selects the first property row, in view order, whose property class has the name.
    void selectProperty(const QString &name);

public slots:
    void find();
    void redrawProperties();
    void redrawPropertyListProperties(PropertyValueList *list);
    void propertySelected(Q3ListViewItem *item);
    void headerClicked(int section);
    void headerSizeChange(int section, int oldSize, int newSize);
    void searchTextChanged();
    void environmentSettingChanged(const QString &key);
    void sortAlphabetic();
    void sortGrouped();
    void enableFavoritesGroup(bool on);
    void showDetails(bool on);
    void configurationChanged();

protected:
    // Shown again, the window catches up with the explorer's current row, which may have changed meanwhile.
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool isGroupedDisplay() const;
    void fill();
    void keepValuesInView(bool regrow);

    QString owner;
    PropertyValueList *values = nullptr;
    QPointer<QWidget> ownerWindow;
    PropertiesWindowPropertyListView *view;
    QToolButton *alphabetic;
    QToolButton *grouped;
    QToolButton *favorites;
    QToolButton *details;
    QTextBrowser *description;
    SearchBox *search;
    ConfigurationComboBox *configurations;
    QSplitter *splitter;
    QString configuration;
    ProjectItem *shownItem = nullptr;
};

// The one properties window of the IDE; null until the start-up made it.
extern QPointer<PropertiesWindow> propertiesWindow;
