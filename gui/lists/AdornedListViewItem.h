#pragma once
// A list row that carries inline editors over its second column while it is edited: a flat line
// edit, a small flat button, and pop-up choice lists that behave like a combo box's list.
#include "CorvelListViewItem.h"

#include <QObject>
#include <QStringList>

class CorvelListBox;
class PropertyClass;
class TargetSelectionWidget;
class QToolButton;

class AdornedListViewItem : public QObject, public CorvelListViewItem
{
    Q_OBJECT

public:
    AdornedListViewItem(Q3ListView *view, Q3ListViewItem *after);
    AdornedListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after);
    ~AdornedListViewItem() override;

    virtual void createEditors();
    virtual void removeEditors();
    virtual void focusEditor();

public slots:
    virtual void setValue();
    virtual void editProperty();

public:
    virtual void showChoiceList(const QStringList &choices, int current);
    // Opens the choices of the class, grouped by their categories, with the current value chosen.
    virtual void showTargetSelector(PropertyClass *propertyClass, const QString &currentValue);
    virtual void addEditButton();
    virtual void addLineEdit();
    virtual void addEditButtonClicked();
    virtual void addLineEditWithButton();
    virtual void layoutEditors();
    virtual void paintCellWithEditors(QPainter *p, const QColorGroup &cg, int column, int width, int alignment);
    void closeChoiceList();
    void closeTargetSelector();

    void paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

    QToolButton *editButton() const { return button; }
    QWidget *editor() const { return edit; }
    CorvelListBox *choiceList() const { return choices; }
    TargetSelectionWidget *targetSelector() const { return selector; }

private:
    QToolButton *makeEditButton(bool dropDown);
    // Places a pop-up under the row, aligned with column 1, and shows it.
    void placePopup(QWidget *popup);
    void closePopup(QWidget *&popup);
    bool filterPopupEvent(QWidget *watched, QEvent *e);

    bool popupArmed = false;
    bool swallowButtonPress = false;
    QToolButton *button = nullptr;
    QWidget *edit = nullptr;
    CorvelListBox *choices = nullptr;
    TargetSelectionWidget *selector = nullptr;
};
