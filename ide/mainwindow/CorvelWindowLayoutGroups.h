#pragma once
// The main window's layout: the ten window groups in their splitters and the full-screen mode's exit
// entry.
class CorvelSplitter;
class WindowGroup;

struct CorvelWindowLayoutGroups {
    enum { NoExitFullScreenItem = 0x12345678 };

    int exitFullScreenMenuId = NoExitFullScreenItem;
    WindowGroup *editLeftGroup = nullptr;
    WindowGroup *editRightGroup = nullptr;
    WindowGroup *leftTopGroup = nullptr;
    WindowGroup *leftMiddleGroup = nullptr;
    WindowGroup *leftBottomGroup = nullptr;
    WindowGroup *bottomGroup = nullptr;
    WindowGroup *bottomRightGroup = nullptr;
    WindowGroup *rightTopGroup = nullptr;
    WindowGroup *rightMiddleGroup = nullptr;
    WindowGroup *rightBottomGroup = nullptr;
    CorvelSplitter *centralSplitter = nullptr;
    CorvelSplitter *bottomSplitter = nullptr;
    CorvelSplitter *editSplitter = nullptr;
};
