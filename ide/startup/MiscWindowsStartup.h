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

void createDownloadsWindow(CorvelWindow *window);
// Its links open in the main window.
void createLatestNewsWindow(CorvelWindow *window);
void createCalcpadWindow(CorvelWindow *window);
void createErrorsWindow(CorvelWindow *window);
