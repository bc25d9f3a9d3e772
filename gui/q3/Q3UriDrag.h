#pragma once
// The Qt 3 drag object of a URI list (RFC 2483): what a drop of files from a file manager carries.
#include "Q3DragObject.h"

#include <QStringList>

class Q3UriDrag : public Q3DragObject
{
    Q_OBJECT

public:
    // The data holds a URI list.
    static bool canDecode(const QMimeData *source);
    // The list's entries as local file names; false, with the list emptied, when the data holds no
    // URI list or an entry names no local file.
    static bool decodeLocalFiles(const QMimeData *source, QStringList &files);
};
