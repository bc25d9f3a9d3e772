#include "DynamicFolderEditor.h"

DynamicFolderEditor::DynamicFolderEditor(PropertyValue *value, QWidget *parent)
    : PropertyEditor(value, parent, "DynamicFolderEditor")
{
    build(true);
}

QString DynamicFolderEditor::valueText() const
{
    return QStringLiteral("THIS_SHOULD_NOT_HAPPEN");
}
