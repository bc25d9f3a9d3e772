#pragma once
// What dragging an explorer row carries: only its format, since the drop takes the list view's
// selected row as the dragged one.
#include <gui/q3/Q3DragObject.h>

class ProjectItemDrag : public Q3DragObject
{
    Q_OBJECT

public:
    ProjectItemDrag(QWidget *dragSource, const char *name);

    // "x-tavisk/tavisk-project-item" for index 0, none for any other.
    const char *format(int index) const;
    // The payload as UTF-8, whatever the format.
    QByteArray encodedData(const char *format) const;

    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString &mimeType, QVariant::Type type) const override;

private:
    QString payload;
};
