#pragma once
// A borderless combo box placed in a tree cell; the wheel changes it only while it has the focus.
#include <QComboBox>

class QTreeWidgetItem;

class CorvelTreeWidgetComboBox : public QComboBox
{
    Q_OBJECT

public:
    CorvelTreeWidgetComboBox(int column, QTreeWidgetItem *item);
    void showPopup() override;
    QTreeWidgetItem *row() const { return item; }

protected:
    void wheelEvent(QWheelEvent *e) override;

private:
    QTreeWidgetItem *item;
};
