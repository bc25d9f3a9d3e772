#pragma once
// A bit field of a trace unit's register view as the view builders describe it: name, bits, an
// optional second bit range for the field's upper bits and named values.
#include <QString>
#include <utility>
#include <vector>

struct ETMRegisterField
{
    QString name;
    unsigned low = 0, width = 1;
    unsigned low2 = 0, width2 = 0;
    std::vector<std::pair<uint32_t, QString>> values;
};
