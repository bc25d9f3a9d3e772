#include "PropertyEditor.h"

#include <gui/frames/CorvelFrame.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>

#include <QGridLayout>
#include <QVBoxLayout>

namespace {

QByteArray geometryKey(PropertyValue *value, const char *geometryName)
{
    if (geometryName)
        return geometryName;
    const QString property = value && value->propertyClass() ? value->propertyClass()->name() : QString();
    return (property + QStringLiteral("_property_editor_dialog")).toUtf8();
}

} // namespace

PropertyEditor::PropertyEditor(PropertyValue *value, QWidget *parent, const char *name, const char *geometryName)
    : CorvelDialog(parent, name ? name : "PropertyEditorDialog", true, geometryKey(value, geometryName).constData(),
                   QSize(-1, -1), Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      edited(value)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PropertyEditor::createEditingWidget(QGridLayout *, int) {}

void PropertyEditor::setHeading(const QString &text)
{
    setHeaderText(text);
    headerLabel()->setMinimumWidth(450);
}

void PropertyEditor::build(bool addStretch)
{
    setCaption(tr("Property Editor"));
    const PropertyClass *property = edited ? edited->propertyClass() : nullptr;
    setHeading(property ? tr("Set %1").arg(property->shortDescription()) : tr("Set Property"));
    auto *body = new QVBoxLayout(mainFrame());
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 100);
    body->addLayout(grid);
    createEditingWidget(grid, 0);
    if (addStretch)
        body->addStretch(1);
    addButtons(Ok | DefaultButton | AcceptButton | NoButtonClicked,
               Cancel | EscapeButton | RejectButton | NoButtonClicked);
}
