#pragma once
// The device-tree overlay editor: the compiled device tree as a tree of nodes and properties whose
// values are edited in place; each edit becomes an overlay entry, and overlaid properties show bold.
#include <gui/dialogs/CorvelDialog.h>

#include <QList>

class CorvelListView;
class CorvelListViewItem;
class DeviceTreeTokenizer;
class QCheckBox;
class Q3ListViewItem;
class SearchBox;

// One property the overlay sets: the node it addresses, the property's name and its value.
struct DTSOverlay
{
    QString label;
    QString name;
    QString value;
};

class DTSEditDialog : public CorvelDialog
{
    Q_OBJECT

public:
    // The overlay text comes without the generated first line.
    DTSEditDialog(QWidget *parent, const QString &compiledText, const QString &overlayText);

    // One line per entry, in list order.
    QString overlayText() const;
    bool isOverlayed(const QString &label, const QString &name) const;
    // An empty value removes an existing entry; a new entry is appended, also with an empty value.
    void setOverlay(const QString &label, const QString &name, const QString &value);
    // How the overlay addresses a node row: its label, else its path as a reference ("{/soc/...}").
    static QString overlayLabel(Q3ListViewItem *node);

    CorvelListView *listView() const { return list; }
    SearchBox *searchBox() const { return search; }
    QCheckBox *showOverlayedBox() const { return showOverlayed; }

    QList<DTSOverlay> overlays;

public slots:
    void itemRenamed(Q3ListViewItem *item, int column);
    void textChanged(const QString &text);
    void showOverlayedChanged(int on);
    void contextMenuRequested(Q3ListViewItem *item, const QPoint &position, int column);
    void removeOverlay();

private:
    void parseOverlays(const QString &text);
    void parseTree(const QString &text);
    // The tokens after a property name up to ";", joined as the value.
    static QString readValue(DeviceTreeTokenizer &tokens, QString token);

    CorvelListView *list;
    SearchBox *search;
    QCheckBox *showOverlayed;
};
