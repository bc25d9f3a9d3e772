/*
 * Shows a folder's name above an editable box that holds the registered patterns and the current
 * filter. The constructor only lays out the widgets; setPropertyValue fills them in, and valueText
 * returns whatever text the box then shows, picked or typed.
 */
#include "FilterEditor.h"
#include "ProjectValueElement.h"

#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelComboBox.h>
#include <project/StandardProjectSystem.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

FilterEditor::FilterEditor(PropertyValue *value, QWidget *parent, const QStringList &patterns)
    : PropertyEditor(value, parent, nullptr)
{
    setCaption(tr("Filter"));
    // The frames stack in the order they are first asked for: the header goes first.
    setHeading(tr("Set Filter"));
    folder = new QLabel(tr("Folder:"), mainFrame());
    filter = new CorvelComboBox(mainFrame(), "FilterEdit:flat", true);
    auto *body = new QVBoxLayout(mainFrame());
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(8);
    auto *label = new QLabel(tr("&Filter:"), mainFrame());
    label->setBuddy(filter);
    body->addWidget(folder);
    body->addWidget(label);
    body->addWidget(filter);
    filter->addItems(patterns);
    // Clearing the edit text after the patterns are added makes the box start blank instead of
    // showing one of them.
    filter->setEditText(QString());
    addButtons(Ok | DefaultButton | AcceptButton | NoButtonClicked,
               Cancel | EscapeButton | RejectButton | NoButtonClicked);
    // The editor can be built without a value, so the description is added only when there is a
    // class to supply it.
    if (value && value->propertyClass())
        addPropertyDescription(value->propertyClass()->longDescription());
}

void FilterEditor::setPropertyValue(PropertyValue *value)
{
    PropertyEditor::setPropertyValue(value);
    ProjectElement *element = projectElementOf(value);
    if (!element) {
        folder->setText(tr("Folder:"));
        filter->clear();
        filter->setEditText(QString());
        return;
    }
    folder->setText(tr("Folder:  ") + StandardProjectSystem::elementName(element));
    const QString text = value->value();
    // A stored filter that differs from a pattern only in case, such as "*.CPP" against "*.cpp",
    // is not found and appears as typed text, which keeps its spelling.
    const int index = filter->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        filter->setCurrentIndex(index);
    else
        filter->setEditText(text);
}

QString FilterEditor::valueText() const
{
    return filter->currentText();
}
