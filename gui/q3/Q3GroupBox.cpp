#include "Q3GroupBox.h"

Q3GroupBox::Q3GroupBox(const QString &title, QWidget *parent, const char *name) : QGroupBox(title, parent)
{
    if (name)
        setObjectName(QLatin1String(name));
}
