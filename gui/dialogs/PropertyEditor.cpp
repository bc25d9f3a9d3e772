/*
 * Provides the frame that the single-property editors share: heading, project element and
 * configuration, the editing row, an optional macro list, buttons and description. A subclass
 * calls build from its own constructor, and build calls its createEditingWidget to place the
 * field. The macro list merges system and project macros into text. An editor without a value or
 * class still opens, with general wording.
 */
#include "PropertyEditor.h"
#include "DisclosureWidget.h"

#include <base/core/SystemMacros.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/ProjectPropertyValue.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Without a given name the key comes from the property, so each property has its own: "Width"
// gives "Width_property_editor_dialog".
QByteArray geometryKey(PropertyValue *value, const char *geometryName)
{
    if (geometryName)
        return geometryName;
    const QString property = value && value->propertyClass() ? value->propertyClass()->name() : QString();
    return (property + QStringLiteral("_property_editor_dialog")).toUtf8();
}

// Null unless the value is a project value, so a non-null result also proves that casting the
// value to ProjectPropertyValue is valid. Both build and macroListText depend on this.
ProjectElement *elementOf(PropertyValue *value)
{
    auto *projectValue = dynamic_cast<ProjectPropertyValue *>(value);
    return projectValue ? static_cast<ProjectElement *>(projectValue->element()) : nullptr;
}

} // namespace

// The temporary key lives until the base constructor returns, so its pointer is good only for that
// call. The build step is left to subclasses, because a virtual call from here would not reach
// their overrides.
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

// Only the height grows, so what the user widened stays wide.
void PropertyEditor::checkSize()
{
    const int wanted = minimumSizeHint().height() + 16;
    if (height() < wanted)
        resize(width(), wanted);
}

QString PropertyEditor::propertyLabel() const
{
    const PropertyClass *property = edited ? edited->propertyClass() : nullptr;
    return (property ? property->shortDescription() : QString()) + QLatin1Char(':');
}

// Gives one "$(NAME)=value" line per macro, or an empty string when the value has no element or
// the element has no project system.
QString PropertyEditor::macroListText(PropertyValue *value)
{
    auto *projectValue = dynamic_cast<ProjectPropertyValue *>(value);
    ProjectElement *element = elementOf(value);
    StandardProjectSystem *system = element ? element->projectSystem : nullptr;
    if (!system)
        return QString();
    // QMap orders by character codes, so upper-case names come before lower-case ones.
    MacroMap macros;
    SystemMacros *systemMacros = element->systemMacros;
    if (systemMacros)
        macros = systemMacros->systemMacroMap;
    const MacroMap own = system->getMacros(element, projectValue->configuration());
    // Inserted after the system macros, so a project macro replaces a system macro of the same
    // name.
    for (auto it = own.begin(); it != own.end(); ++it)
        macros.insert(it.key(), it.value());
    QStringList lines;
    for (auto it = macros.begin(); it != macros.end(); ++it) {
        QString shown = it.value();
        // An empty value is looked up by expanding the reference itself. If "$(FOO)" comes back
        // unchanged it has no expansion, and the line reads "$(FOO)=" rather than naming itself as
        // its value.
        if (shown.isEmpty() && systemMacros)
            shown = systemMacros->replaceSystemMacros(QStringLiteral("$(%1)").arg(it.key()));
        if (shown == QStringLiteral("$(%1)").arg(it.key()))
            shown.clear();
        lines << QStringLiteral("$(%1)=%2").arg(it.key(), shown);
    }
    return lines.join(QLatin1Char('\n'));
}

// To be called once, from the constructor of the class whose createEditingWidget should run. The
// steps follow the order on screen, and the OK button does not exist until after the editing row,
// so code in createEditingWidget cannot rely on it.
void PropertyEditor::build(bool showMacros, bool addStretch)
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
    int row = 0;
    ProjectElement *element = elementOf(edited);
    // The element and configuration take grid rows 0 and 1, which moves the editing row to 2;
    // without a named element it stays at 0.
    if (element && StandardProjectSystem::elementName(element) != QLatin1String("<NULL>")) {
        grid->addWidget(new QLabel(StandardProjectSystem::elementTextOrEmpty(element) + QLatin1Char(':'), mainFrame()),
                        0, 0);
        grid->addWidget(new QLabel(StandardProjectSystem::elementName(element), mainFrame()), 0, 1);
        grid->addWidget(new QLabel(tr("Configuration:"), mainFrame()), 1, 0);
        grid->addWidget(new QLabel(static_cast<ProjectPropertyValue *>(edited)->configuration(), mainFrame()), 1, 1);
        grid->setRowStretch(0, 0);
        grid->setRowStretch(1, 0);
        row = 2;
    }
    createEditingWidget(grid, row);
    // The button row gives its default button the focus; a field the editor focused keeps it.
    QWidget *field = focusWidget();
    if (showMacros && element) {
        auto *macros = new DisclosureWidget(tr("Macros:"), mainFrame(), "macros-disclosure");
        macros->setRevealTooltip(tr("Show Macros"));
        macros->setConcealTooltip(tr("Hide Macros"));
        macros->setPinned(true);
        auto *list = new QPlainTextEdit(mainFrame());
        list->setObjectName(QStringLiteral("macros-list"));
        list->setReadOnly(true);
        list->setFrameStyle(QFrame::Box | QFrame::Plain);
        list->setLineWidth(1);
        list->setLineWrapMode(QPlainTextEdit::NoWrap);
        // The text is worked out once, while the dialog is built, even if the list is never
        // revealed.
        list->setPlainText(macroListText(edited));
        macros->addWidget(list);
        // Revealing the list needs more height, which checkSize adds when the dialog is too low.
        connect(macros, &DisclosureWidget::revealed, this, &PropertyEditor::checkSize);
        body->addWidget(macros);
        body->addWidget(list);
    }
    if (addStretch)
        body->addStretch(1);
    addButtons(Ok | DefaultButton | AcceptButton | NoButtonClicked,
               Cancel | EscapeButton | RejectButton | NoButtonClicked);
    // Must follow addButtons, which would otherwise leave the focus on the default button.
    if (field)
        field->setFocus();
    if (property)
        addPropertyDescription(property->longDescription());
}
