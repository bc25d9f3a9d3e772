#pragma once
// A QMenu with the Qt 3 constructor; the toolkit's popup menus derive from it.
#include <gui/q3/Q3PopupMenu.h>

namespace QTx {

class PopupMenu : public Q3PopupMenu
{
    Q_OBJECT

public:
    explicit PopupMenu(QWidget *parent = nullptr, const char *name = nullptr);
};

} // namespace QTx
