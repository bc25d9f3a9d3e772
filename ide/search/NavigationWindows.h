#pragma once
// The search and navigation dock windows of the main window, made once by the start-up and kept
// for the program; null where none was made.
#include <QPointer>

class DashboardWindow;
class OutlineWindow;
class ReferencesWindow;
class SourceNavigatorWindow;

extern QPointer<OutlineWindow> outlineWindow;
extern QPointer<ReferencesWindow> referencesWindow;
extern QPointer<SourceNavigatorWindow> sourceNavigatorWindow;
extern QPointer<DashboardWindow> dashboardWindow;

class CodeEdit;

// The outline follows every text editor: its commands, saves and loads.
void connectEditorToOutline(CodeEdit *edit);
// The outline shows the editor's document; nothing without an outline window or an editor.
void showOutlineOf(CodeEdit *edit);
// What the windows showed of the solution that was closed.
void clearNavigationWindows();
