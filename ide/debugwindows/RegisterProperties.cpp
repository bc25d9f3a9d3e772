/*
 * Turns a row of the registers tree into the entries a property list shows. A fixed table gives
 * the texts of the property classes; createRegisterPropertyClasses makes one class object from
 * each entry, and the appended values refer to these shared objects by group and key.
 * appendRegisterProperties goes from the row to its register, so a bit field's entries are
 * followed by those of the register it belongs to.
 */
#include "RegisterProperties.h"
#include <gui/lists/BitFieldListViewItemBase.h>
#include "RegistersWindowListViewItem.h"

#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/PropertyValueList.h>
#include <settings/SimplePropertyValue.h>

#include <QMap>
#include <memory>
#include <vector>

namespace {

const char *const registerGroup = "Register Properties";
const char *const fieldGroup = "BitField Properties";

struct ClassText
{
    const char *key, *group, *shortText, *longText;
};
// propertyClass uses an entry's index here for the object made from it, so both must keep the same
// order. "name" and "description" occur twice: a key is unique only together with its group.
const ClassText classTexts[] = {
    {"name", registerGroup, "(Name)", "The name of the register."},
    {"description", registerGroup, "Description", "The description of the register."},
    {"address", registerGroup, "Address", "The address of the register."},
    {"size", registerGroup, "Size", "The size of the register."},
    {"access", registerGroup, "Access", "Access the debugger has to the register."},
    {"name", fieldGroup, "(Name)", "The name of the bitfield."},
    {"description", fieldGroup, "Description", "The description of the bitfield."},
    {"bitoffset", fieldGroup, "Bit Offset", "The bit offset of the bitfield."},
    {"bitsize", fieldGroup, "Bit Size", "The number of bits in the bitfield."},
};

std::vector<std::unique_ptr<PropertyClass>> &classes()
{
    // Filled once and kept until the program ends, so the raw pointers given to property values
    // stay good.
    static std::vector<std::unique_ptr<PropertyClass>> made;
    return made;
}

PropertyClass *propertyClass(const char *group, const char *key)
{
    // Makes the classes on first use, so callers need no set-up call; a pair that is not in the
    // table gives null.
    createRegisterPropertyClasses();
    for (size_t i = 0; i < std::size(classTexts); ++i)
        if (qstrcmp(classTexts[i].group, group) == 0 && qstrcmp(classTexts[i].key, key) == 0)
            return classes()[i].get();
    return nullptr;
}

void append(PropertyValueList &list, const char *group, const char *key, const QString &text)
{
    list.append(new SimplePropertyValue(propertyClass(group, key), text));
}

} // namespace

void createRegisterPropertyClasses()
{
    if (!classes().empty())
        return;
    for (const ClassText &text : classTexts)
        classes().push_back(std::make_unique<PropertyClass>(QLatin1String(text.key), PropertyType::String, QString(),
                                                            QLatin1String(text.group), QLatin1String(text.shortText),
                                                            QLatin1String(text.longText), QString(), 0));
}

void appendRegisterProperties(QTreeWidgetItem *row, PropertyValueList &list)
{
    BitFieldListViewItemBase *item = registerRowBase(row);
    if (!item)
        return;
    if (!item->isRegisterRow()) {
        append(list, fieldGroup, "name", row->text(0));
        if (!item->description.isEmpty())
            append(list, fieldGroup, "description", item->description);
        append(list, fieldGroup, "bitoffset", QString::number(item->location));
        append(list, fieldGroup, "bitsize", QString::number(item->width));
    }
    BitFieldListViewItemBase *owner = item->registerRow();
    append(list, registerGroup, "name", owner->text(0));
    if (!owner->description.isEmpty())
        append(list, registerGroup, "description", owner->description);
    // For a core register, location is a number and not an address, so it gets no address entry. A
    // mapped location of 1073741824 is listed as 0x40000000.
    if (!owner->isRegisterNumber)
        append(list, registerGroup, "address", QStringLiteral("0x") + QString::number(owner->location, 16));
    append(list, registerGroup, "size", QString::number(owner->width));
    append(list, registerGroup, "access", owner->accessText());
}
