/*
 * Holds the window pointers and tests each before use, since a QPointer turns null when its window
 * is destroyed. Editors are linked to the outline by signals, which Qt disconnects when either
 * side is destroyed.
 */
#include "NavigationWindows.h"
#include "DashboardWindow.h"
#include "OutlineWindow.h"
#include "ReferencesWindow.h"
#include "SourceNavigatorWindow.h"

QPointer<OutlineWindow> outlineWindow;
QPointer<ReferencesWindow> referencesWindow;
QPointer<SourceNavigatorWindow> sourceNavigatorWindow;
QPointer<DashboardWindow> dashboardWindow;

#include <editor/widget/CodeEdit.h>

void connectEditorToOutline(CodeEdit *edit)
{
    if (!outlineWindow)
        return;
    QObject::connect(edit, &CodeEdit::finished, outlineWindow, &OutlineWindow::editingFinished);
    QObject::connect(edit, &CodeEdit::saved, outlineWindow, &OutlineWindow::editorSavedOrLoaded);
    QObject::connect(edit, &CodeEdit::loaded, outlineWindow, &OutlineWindow::editorSavedOrLoaded);
}

void showOutlineOf(CodeEdit *edit)
{
    // Unforced, so the outline of a document already shown is not built again.
    if (outlineWindow && edit)
        outlineWindow->updateOutline(edit->filePath(), false);
}

void clearNavigationWindows()
{
    if (sourceNavigatorWindow)
        sourceNavigatorWindow->clear();
    if (referencesWindow)
        referencesWindow->clear();
    if (outlineWindow)
        outlineWindow->clearOutline();
}
