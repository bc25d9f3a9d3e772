/*
 * Offers an explorer row for dragging under a single format name; the index-based and the
 * MIME-type interface both answer from the same payload, and a request for another MIME type gets
 * an invalid QVariant.
 */
#include "ProjectItemDrag.h"

namespace {
const char kFormat[] = "x-tavisk/tavisk-project-item";
}

ProjectItemDrag::ProjectItemDrag(QWidget *dragSource, const char *name) : Q3DragObject(dragSource, name) {}

const char *ProjectItemDrag::format(int index) const
{
    return index == 0 ? kFormat : nullptr;
}

QByteArray ProjectItemDrag::encodedData(const char *) const
{
    return payload.toUtf8();
}

QStringList ProjectItemDrag::formats() const
{
    return {QString::fromLatin1(kFormat)};
}

QVariant ProjectItemDrag::retrieveData(const QString &mimeType, QVariant::Type) const
{
    return mimeType == QLatin1String(kFormat) ? QVariant(encodedData(kFormat)) : QVariant();
}
