#pragma once
// The stack-size option, recognisable by its type: its texts follow the architecture of the element
// last looked at (the main stack on M-profile cores, the User/System stack on the others).
#include "PropertyClass.h"

class ARMLinkerStackSizePropertyClass : public PropertyClass
{
public:
    using PropertyClass::PropertyClass;
};
