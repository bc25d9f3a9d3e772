#pragma once
// The history dock windows of the main window (recent files and projects, favourites, waypoints,
// browser history, tasks) and the history menus that the GUI definition places.

class CorvelWindow;

void createHistoryWindows(CorvelWindow *window);
