#pragma once
// The news, error list, downloads and calculator pad dock windows of the main window.

class CalcpadWindow;
class CorvelWindow;
class DownloadsWindow;
class ErrorsWindow;
class RSSWindow;

extern RSSWindow *latestNewsWindow;
extern ErrorsWindow *errorsWindow;
extern DownloadsWindow *downloadsWindow;
extern CalcpadWindow *calcpadWindow;

void createMiscWindows(CorvelWindow *window);
