/*
 * Colours the list's rows from the scheme's text and selection colours through a style sheet, set
 * at construction and renewed through updateStyleSheet; with themeStyleSheetActive set, neither
 * happens.
 */
#include "CorvelListWidget.h"

#include <gui/groups/ShellHost.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/schemes/SchemeColors.h>

CorvelListWidget::CorvelListWidget(QWidget *parent) : QListWidget(parent)
{
    if (themeStyleSheetActive)
        return;
    updateStyleSheet();
    followColorScheme(this, SLOT(updateStyleSheet()));
}

void CorvelListWidget::updateStyleSheet()
{
    const QString text = schemeTextColor(this).name();
    const QString selection = schemeSelectionColor(this).name();
    // The hover rule for selected rows repeats the selection colours, or the transparent hover
    // background would wipe out the selection under the pointer.
    setStyleSheet(QStringLiteral("QListWidget{outline:0;} QListWidget::item:selected{color:") + text +
                  QStringLiteral(";background: ") + selection +
                  QStringLiteral(";} QListWidget::item:hover:selected{color:") + text +
                  QStringLiteral(";background: ") + selection +
                  QStringLiteral(";} QListWidget::item:hover{background: transparent;}"));
}
