#include "FileSystemLocationSelectorComboBox.h"

#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/PropertyValue.h>

namespace {
// The output-file type, which has no name of its own in the property files.
constexpr int outputFileType = 18;
} // namespace

int FileSystemLocationSelectorComboBox::modeForType(int type)
{
    if (type == PropertyType::DirPath)
        return 1;
    return type == outputFileType ? 2 : 0;
}

FileSystemLocationSelectorComboBox::FileSystemLocationSelectorComboBox(PropertyValue *propertyValue, QWidget *parent)
    : FileSelectorComboBox(modeForType(propertyValue && propertyValue->propertyClass() ? propertyValue->propertyClass()->type() : -1), parent, nullptr),
      value(propertyValue)
{
}
