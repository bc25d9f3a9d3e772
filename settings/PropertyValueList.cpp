/*
 * Deletes the values flagged for auto-delete along with the list, skipping null entries.
 */
#include "PropertyValueList.h"
#include "PropertyValue.h"

PropertyValueList::~PropertyValueList()
{
    for (PropertyValue *value : *this)
        if (value && value->autoDelete())
            delete value;
    clear();
}
