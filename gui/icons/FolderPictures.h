#pragma once
// The built-in folder pictures of list rows: a yellow folder, closed or open, 16x16, made once
// and shared; callers never own them.
#include <QPixmap>

const QPixmap &closedFolderPixmap();
const QPixmap &openFolderPixmap();
