#pragma once
// The folder option "filter": the wildcards used when files are added to a folder or a dynamic folder.
#include "PropertyClass.h"

class FilterPropertyClass : public PropertyClass
{
public:
    FilterPropertyClass();
};
