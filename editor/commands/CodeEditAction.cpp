/*
 * Cuts texts over ten characters to ten plus three dots.
 */
#include "CodeEditAction.h"

QString CodeEditAction::shortened(const QString &text)
{
    return text.size() > 10 ? text.left(10) + QStringLiteral("...") : text;
}
