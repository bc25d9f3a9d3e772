/*
 * Looks up a themed icon, with the generic executable icon as fallback.
 */
#include "DisassemblyWindowIcon.h"

#include <QIcon>

QIcon disassemblyWindowIcon()
{
    return QIcon::fromTheme(QStringLiteral("debug-step-instruction"),
                            QIcon::fromTheme(QStringLiteral("application-x-executable")));
}
