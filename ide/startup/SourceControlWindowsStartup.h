#pragma once
// The source-control dock windows of the main window: the pending changes of the open solution.

class CorvelWindow;

void createPendingChangesWindow(CorvelWindow *window);
