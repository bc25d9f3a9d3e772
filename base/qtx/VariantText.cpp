#include "VariantText.h"

#include <QStringList>
#include <QVariant>

QString variantToText(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Bool:
        return QLatin1String(value.toBool() ? "true" : "false");
    case QMetaType::QStringList:
        return value.toStringList().join(QLatin1Char('\n'));
    default:
        return value.toString();
    }
}
