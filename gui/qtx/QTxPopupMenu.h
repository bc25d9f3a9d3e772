#pragma once
// A QMenu with the Qt 3 constructor; the toolkit's popup menus derive from it.
#include <QMenu>

namespace QTx {

class PopupMenu : public QMenu
{
    Q_OBJECT

public:
    explicit PopupMenu(QWidget *parent = nullptr, const char *name = nullptr);
};

} // namespace QTx
