#include "CorvelChooserRadioButton.h"

#include <settings/CorvelInstallations.h>

CorvelChooserRadioButton::CorvelChooserRadioButton(const CorvelInstallation *installation, QWidget *parent)
    : QRadioButton(installation->product + QLatin1Char(' ') + versionToString(installation->version, false, false, false),
                   parent),
      record(installation)
{
    setObjectName(QStringLiteral("halvane-chooser-radio-button"));
}
