#pragma once
// The 16 x 16 lights of the status-bar target field: a connected target or a debug project not
// yet polled, a running and a stopped program, and a project that left the session.
#include <QPixmap>

enum class StatusLight { Connected, Running, Stopped, Finished };

QPixmap statusLight(StatusLight light);
