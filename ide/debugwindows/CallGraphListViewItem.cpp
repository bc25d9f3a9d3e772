#include "CallGraphListViewItem.h"

#include <settings/ObjectFileInformation.h>

#include <QApplication>
#include <QStyle>

CallGraphListViewItem::CallGraphListViewItem(SymbolInformation *function, Icon icon) : symbol(function)
{
    setText(0, function->name());
    const QStyle::StandardPixmap pixmap = icon == Root ? QStyle::SP_MediaPlay
                                          : function->isLocal() ? QStyle::SP_FileIcon
                                                                : QStyle::SP_FileLinkIcon;
    if (qApp)
        setIcon(0, QApplication::style()->standardIcon(pixmap));
}
