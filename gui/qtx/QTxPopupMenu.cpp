#include "QTxPopupMenu.h"

namespace QTx {

PopupMenu::PopupMenu(QWidget *parent, const char *name) : QMenu(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
}

} // namespace QTx
