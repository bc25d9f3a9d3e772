/*
 * Picks an editor for a setting, runs it modally and hands back the resulting text without storing
 * it. The current host is asked first; if it offers nothing, colours and fonts go to their own
 * choosers and other types to an editor picked by type. The result comes back in two outputs, and
 * the text is meaningful as a choice only if accepted is true.
 */
#include "EditPropertyWithDialog.h"
#include "COMPortEditor.h"
#include "EnumerationEditor.h"
#include "ExtendedEnumerationEditor.h"
#include "FileSystemLocationEditor.h"
#include "FontDialog.h"
#include "IntegerEditor.h"
#include "JavaScriptPropertyEditor.h"
#include "PropertyEditorHost.h"
#include "StringEditor.h"
#include "StringListPropertyEditor.h"

#include <settings/ColorText.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/PropertyValue.h>

#include <QColorDialog>

#include <memory>

namespace {

constexpr int outputFileType = 18;

// Returns a new editor that the caller must own, or null for a type with no case here.
PropertyEditor *editorForType(PropertyValue *value, QWidget *parent)
{
    const PropertyClass *property = value->propertyClass();
    switch (property->type()) {
    case PropertyType::Boolean:
    case PropertyType::Enumeration:
        // Categories call for the grouped, searchable list; without them a plain combo box does.
        if (property->enumerationCategories().isEmpty())
            return new EnumerationEditor(value, parent);
        return new ExtendedEnumerationEditor(value, parent);
    case PropertyType::Integer:
    case PropertyType::IntegerRange:
        return new IntegerEditor(value, parent);
    case PropertyType::IntegerHex:
    case PropertyType::String:
    case PropertyType::CommandLine:
        return new StringEditor(value, parent);
    case PropertyType::FileName:
    case PropertyType::ProjFileName:
    case PropertyType::DirPath:
    case outputFileType:
        return new FileSystemLocationEditor(value, parent);
    case PropertyType::StringList:
        return new StringListPropertyEditor(value, parent);
    case PropertyType::JavaScript:
        return new JavaScriptPropertyEditor(value, parent);
    case PropertyType::COMPort:
        return new COMPortEditor(value, parent);
    default:
        return nullptr;
    }
}

} // namespace

QString colorPropertyText(const QColor &color)
{
    // Alpha goes first when present: red 255, green 128, blue 0 gives "#ff8000" when opaque and
    // "#80ff8000" at alpha 128.
    if (color.alpha() != 255)
        return QString::asprintf("#%02x%02x%02x%02x", color.alpha(), color.red(), color.green(), color.blue());
    return QString::asprintf("#%02x%02x%02x", color.red(), color.green(), color.blue());
}

void editPropertyWithDialog(PropertyValue *value, QString &text, bool &accepted)
{
    // Both outputs are reset up front, so each early return reports an empty text and no
    // acceptance.
    text.clear();
    accepted = false;
    if (!value || !value->propertyClass())
        return;
    PropertyEditorHost *host = PropertyEditorHost::current();
    QWidget *parent = host ? host->dialogParent() : nullptr;
    const PropertyClass *property = value->propertyClass();
    // Owned here although it may also have a parent widget, so the editor is destroyed on return
    // and doesn't pile up under the parent.
    std::unique_ptr<PropertyEditor> editor(host ? host->createPropertyEditor(value) : nullptr);
    if (!editor) {
        if (property->type() == PropertyType::Color) {
            const QColor chosen = QColorDialog::getColor(colorFromProperty(*value), parent, property->shortDescription(),
                                                         QColorDialog::ShowAlphaChannel);
            // A cancelled colour dialog returns an invalid colour. The text is then "Automatic"
            // but accepted is false, so callers must test accepted before using it.
            accepted = chosen.isValid();
            text = accepted ? colorPropertyText(chosen) : QStringLiteral("Automatic");
            return;
        }
        if (property->type() == PropertyType::Font || property->type() == PropertyType::FixedPitchFont) {
            const QFont font = FontDialog::getFont(&accepted, fontFromPropertyValue(value, QFont()),
                                                   property->type() == PropertyType::FixedPitchFont, parent);
            text = font.toString();
            return;
        }
        editor.reset(editorForType(value, parent));
    }
    if (!editor)
        return;
    editor->setPropertyValue(value);
    accepted = editor->exec() == QDialog::Accepted;
    // Read while the editor still exists, and also after a cancel.
    text = editor->valueText();
}
