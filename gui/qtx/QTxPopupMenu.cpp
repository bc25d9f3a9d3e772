/*
 * Builds the menu; a null name leaves the object name unset.
 */
#include "QTxPopupMenu.h"

namespace QTx {

PopupMenu::PopupMenu(QWidget *parent, const char *name) : Q3PopupMenu(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
}

} // namespace QTx
