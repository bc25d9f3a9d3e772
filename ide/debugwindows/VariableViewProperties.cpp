// A variable row's property sheet and its place in memory. The sheet only shows: nothing edited
// in it reaches the row or the target.
#include "VariableView.h"

#include "MemoryWindow.h"
#include "VariableViewItem.h"

#include <mainwindow/CorvelWindow.h>

#include <gui/dialogs/SimplePropertiesDialog.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/PropertyValueList.h>
#include <settings/SimplePropertyValue.h>

#include <memory>
#include <vector>

namespace {
// Both group names are compared by nobody here; they reach the sheet through the table's last
// field, so a property moves to the other group by changing that field alone.
const char *const expressionGroup = "Expression Properties";
const char *const contextGroup = "Context Properties";

// The arguments of a PropertyClass that differ from one property to the next; those that stay the
// same are filled in by createPropertyClasses().
struct ClassText
{
    const char *name, *shortText, *longText;
    int type;
    const char *group;
};
// An entry's position ties it to its class: "address" is entry 3, so its class is classes()[3].
// The name field is the key that propertyValues() looks up, so a rename here must be made there
// too.
const ClassText classTexts[] = {
    {"name", "(Name)", "The name of the expression.", PropertyType::String, expressionGroup},
    {"expression", "Expression", "The expression.", PropertyType::String, expressionGroup},
    {"type", "Type", "The type of the expression.", PropertyType::String, expressionGroup},
    {"address", "Address", "The address of the expression.", PropertyType::String, expressionGroup},
    {"byteSize", "Size In Bytes", "The size of the expression in bytes.", PropertyType::String, expressionGroup},
    {"bitSize", "Size In Bits", "The size of the expression in bits.", PropertyType::String, expressionGroup},
    {"value", "Value", "The value of the expression.", PropertyType::String, expressionGroup},
    {"previousValue", "Previous Value", "The previously displayed value of the expression.", PropertyType::String,
     expressionGroup},
    {"filename", "Filename", "The filename context in which to evaluate the expression.", PropertyType::String,
     contextGroup},
    {"linenumber", "Line number", "The line number context in which to evaluate the expression.",
     PropertyType::Integer, contextGroup},
};

// A local static, so the list is built on first use. It holds pointers, so a class keeps its
// address when the list grows, and the classes live until the program ends.
std::vector<std::unique_ptr<PropertyClass>> &classes()
{
    static std::vector<std::unique_ptr<PropertyClass>> made;
    return made;
}

// Finds the position by name in the table and takes the class at the same position.
// createPropertyClasses() must have run before, because the index is not checked against the
// length of classes(). The comparison is case-sensitive, and an unknown name gives null.
PropertyClass *propertyClass(const char *name)
{
    for (size_t i = 0; i < std::size(classTexts); ++i)
        if (qstrcmp(classTexts[i].name, name) == 0)
            return classes()[i].get();
    return nullptr;
}
} // namespace

void VariableView::createPropertyClasses()
{
    // A further call would append a second set of classes, so it returns as soon as the list is
    // filled.
    if (!classes().empty())
        return;
    for (const ClassText &text : classTexts)
        classes().push_back(std::make_unique<PropertyClass>(QLatin1String(text.name), text.type, QString(),
                                                            QLatin1String(text.group), QLatin1String(text.shortText),
                                                            QLatin1String(text.longText), QString(), 0));
}

// Collects the row's fields as text, in the order of the calls below. Without a row the list is
// empty, not null.
std::unique_ptr<PropertyValueList> VariableView::propertyValues(const VariableViewItem *row)
{
    auto values = std::make_unique<PropertyValueList>(0);
    if (!row)
        return values;
    const auto add = [&](const char *name, const QString &text) {
        values->append(new SimplePropertyValue(propertyClass(name), text));
    };
    add("name", row->text(ExpressionColumn));
    add("expression", row->expression);
    add("type", row->typeText);
    add("address", row->text(AddressColumn));
    add("byteSize", QString::number(row->byteSize));
    add("value", row->text(ValueColumn));
    // The current value is taken as the column shows it, but the previous one is kept unformatted
    // and is put into the row's format here.
    add("previousValue", formatValue(row->previousValue, row->format, false));
    add("filename", row->path.toString());
    add("linenumber", QString::number(row->line));
    return values;
}

void VariableView::properties()
{
    VariableViewItem *row = selectedRow();
    if (!row)
        return;
    // Declared before the dialog, which gets a bare pointer to the list, so that the list is
    // destroyed after it.
    std::unique_ptr<PropertyValueList> values = propertyValues(row);
    SimplePropertiesDialog dialog(QStringLiteral("Set variable properties"), this, values.get());
    dialog.setCaption(QStringLiteral("Variable Properties"));
    dialog.exec();
}

void VariableView::locateMemory()
{
    VariableViewItem *row = selectedRow();
    // Null without a main window too, so the test below also covers the later use of corvelWindow.
    MemoryWindow *memory = corvelWindow ? corvelWindow->currentMemoryWindow.data() : nullptr;
    if (!row || !memory)
        return;
    memory->locate(row->expression, row->typeText, row->text(ValueColumn));
    corvelWindow->showWindow(memory, false);
}
