#pragma once
// The main window's status bar and the fields on it, made once at construction; the status-bar
// commands show, hide and fill them.
class CorvelProgressBar;
class CorvelStatusBar;
class QLabel;
class TextIconLabel;

struct CorvelWindowStatusFields {
    TextIconLabel *caretPositionLabel = nullptr;
    QLabel *insertOverwriteLabel = nullptr;
    QLabel *readOnlyLabel = nullptr;
    TextIconLabel *targetDeviceLabel = nullptr;
    TextIconLabel *secondStatusLabel = nullptr;
    TextIconLabel *buildStatusLabel = nullptr;
    CorvelProgressBar *progressBar = nullptr;
    QLabel *timeLabel = nullptr;
    CorvelStatusBar *corvelStatusBar = nullptr;
    // The day the clock field last showed.
    int lastClockDay = 0;
};
