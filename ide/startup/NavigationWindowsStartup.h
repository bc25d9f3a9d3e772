#pragma once
// The search and navigation dock windows of the main window: references, outline, dashboard and
// source navigator.

class CorvelWindow;

void createNavigationWindows(CorvelWindow *window);
// The installation's dashboard page, once the packages are in place.
void loadDashboard();
