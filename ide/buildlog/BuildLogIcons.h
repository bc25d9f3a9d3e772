#pragma once
// The pictures of the build log's rows, drawn once: success and failure marks, the four frames of
// the busy spinner, the open and closed disclosure arrows, and the status bar's build icons.
#include <QPixmap>

namespace BuildLogIcons {
QPixmap success();
QPixmap failure();
QPixmap spinner(int frame);
QPixmap disclosure(bool open);
// A message row's pictures: plain, error, warning and note, 12 x 12.
const QPixmap &messageRow(int kind);
// 16 x 16 pictures of the status bar's cells.
QPixmap error();
QPixmap warning();
QPixmap note();
// A green circle with a white arrow.
QPixmap build();
} // namespace BuildLogIcons
