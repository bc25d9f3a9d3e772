#include "ConfigurationComboText.h"

#include <ide/mainwindow/CorvelWindow.h>

#include <QComboBox>

QString configurationComboText(const QComboBox *combo)
{
    if (combo->currentIndex() != 0)
        return combo->currentText();
    return corvelWindow ? corvelWindow->buildConfiguration() : QString();
}
