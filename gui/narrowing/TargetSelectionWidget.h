#pragma once
// A search field above a list of named entries grouped under category titles: typing narrows the
// list, and the entry the user picks is reported by name. Embedded in dialogs or as a pop-up.
#include <gui/frames/CorvelFrame.h>

#include <QPair>
#include <QPixmap>
#include <QStringList>

#include <list>

class CorvelLineEdit;
class CorvelListBox;
class Q3ListBoxItem;
class QVBoxLayout;
class SearchBox;
class WidgetSeparator;

class TargetSelectionWidget : public CorvelFrame
{
    Q_OBJECT

public:
    // With popup, a choice closes the widget and a single click reports it; with embeddedList the
    // list is always laid out and the host handles the keys.
    TargetSelectionWidget(bool framed, bool fitHeight, bool popup, bool embeddedList, const QStringList &names,
                          const QStringList &categories, QWidget *parent, const char *name,
                          Qt::WindowFlags flags = {});

    // Refills the list from the search text; a row containing the selection becomes current.
    void rebuild(const QString &selection);
    void setMaximumVisibleRows(int rows) { maxVisibleRows = rows; }
    CorvelListBox *listBox() const { return list; }
    SearchBox *searchBox() const { return search; }
    CorvelLineEdit *lineEdit() const { return edit; }
    QString chosenName() const { return selectionText; }
    bool isTitleRow(int index) const;
    QString currentText() const;
    // Makes the row current, stepping over titles in the direction (+1 forwards, else backwards);
    // nothing changes when only titles lie that way.
    void moveCurrent(int index, int direction);

signals:
    void selected(const QString &name);
    void doubleClicked(const QString &name);
    void returnPressed(const QString &name);

public slots:
    void textChanged();
    void matchActivated(int index);
    void itemClicked(Q3ListBoxItem *item);
    void itemDoubleClicked(Q3ListBoxItem *item);
    void returnPressed(Q3ListBoxItem *item);
    void syncItem(int) {}
    void listBoxOnItem(Q3ListBoxItem *item);
    bool close();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isTitle(const Q3ListBoxItem *item) const;
    // Stores the row's simplified text as the chosen name, closing a pop-up first.
    void choose(Q3ListBoxItem *item, bool closePopup);
    // A click or double click: off the rows it closes a pop-up, on a title it does nothing; true when
    // the row was chosen.
    bool chooseClicked(Q3ListBoxItem *item);
    void clearBadge();

    SearchBox *search;
    CorvelLineEdit *edit;
    CorvelListBox *list;
    WidgetSeparator *separator = nullptr;
    QVBoxLayout *mainLayout;
    // (category, name) in the order given.
    std::list<QPair<QString, QString>> entries;
    QString selectionText;
    // Drawn beside every entry row: each names a target device.
    QPixmap entryIcon;
    bool fitHeight;
    bool popup;
    bool embeddedList;
    int maxVisibleRows = 20;
};
