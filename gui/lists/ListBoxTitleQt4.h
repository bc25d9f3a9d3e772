#pragma once
// A bold, centred group title in a Qt 4 list widget; it can be neither selected nor activated.
#include <QListWidgetItem>

class ListBoxTitleQt4 : public QListWidgetItem
{
public:
    ListBoxTitleQt4(QListWidget *list, const QString &text);
};
