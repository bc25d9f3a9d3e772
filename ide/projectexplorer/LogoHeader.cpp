/*
 * Gives a dialog a tall header with a large title and, where the main window can resolve its path,
 * the logo.
 */
#include "LogoHeader.h"

#include <base/core/SystemMacros.h>
#include <gui/dialogs/CorvelDialog.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/paint/FillStyle.h>
#include <mainwindow/CorvelWindow.h>

void setLogoHeader(CorvelDialog *dialog, const QString &title)
{
    dialog->setHeader(QString(), FillStyle(62));
    MessageBoxTitleLabel *label = dialog->headerLabel();
    // A dialog without a header label is left without title and logo.
    if (!label)
        return;
    label->setFixedHeight(100);
    QFont font = label->font();
    font.setPixelSize(24);
    label->setFont(font);
    label->setText(title);
    label->show();
    const QString logo = QStringLiteral("$(CorvelDir)/html/images/WexlorLogo.png");
    // The path starts with a macro, so without the window's macros only the title shows.
    if (corvelWindow && corvelWindow->systemMacros())
        label->setIcon(QPixmap(corvelWindow->systemMacros()->replaceMacros(logo)));
}
