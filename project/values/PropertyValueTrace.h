#pragma once
// Where a looked-up property value, or each part of a list value, was found.
#include <QString>
#include <vector>

class ProjectElement;

struct PropertyValueTraceEntry
{
    QString value;
    // Empty, with no element, for the class default or the fallback.
    QString configuration;
    ProjectElement *element = nullptr;
};
using PropertyValueTrace = std::vector<PropertyValueTraceEntry>;
