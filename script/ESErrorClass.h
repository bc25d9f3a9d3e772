#pragma once
// A class of error objects as the core sees it: the prototype its objects get and the constructor
// that ESContext::throwError is given. The built-ins layer's error classes fill both.
#include "ESClass.h"

class ESErrorClass : public ESClass
{
public:
    using ESClass::ESClass;
    ESObjectRecord *prototypeObject() const { return m_prototype; }
    ESObjectRecord *constructorObject() const { return m_constructor; }

protected:
    ESObjectRecord *m_prototype = nullptr;
    ESObjectRecord *m_constructor = nullptr;
};
