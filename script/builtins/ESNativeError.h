#pragma once
// The class of error objects and of the Error constructor; the five subclasses differ only in
// their name and prototype chain.
#include "script/ESClass.h"

class ESNativeError : public ESClass
{
public:
    ESNativeError() : ESNativeError("Error") {}
    void setUp(ESContext *context);
    virtual void setUpExtras(ESContext *context);
    ESObjectRecord *prototypeObject() const { return m_prototype; }
    ESObjectRecord *constructorObject() const { return m_constructor; }

    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;
    ESObjectRecord *construct(ESContext *context, ESObjectRecord *function, int argc, ESValue *argv) override;

protected:
    explicit ESNativeError(const char *errorName) : ESClass("Error"), m_errorName(errorName) {}

private:
    const char *m_errorName;
    ESObjectRecord *m_prototype = nullptr;
    ESObjectRecord *m_constructor = nullptr;
};

class ESNativeEvalError : public ESNativeError
{
public:
    ESNativeEvalError() : ESNativeError("EvalError") {}
};

class ESNativeRangeError : public ESNativeError
{
public:
    ESNativeRangeError() : ESNativeError("RangeError") {}
};

class ESNativeReferenceError : public ESNativeError
{
public:
    ESNativeReferenceError() : ESNativeError("ReferenceError") {}
};

class ESNativeSyntaxError : public ESNativeError
{
public:
    ESNativeSyntaxError() : ESNativeError("SyntaxError") {}
};

class ESNativeTypeError : public ESNativeError
{
public:
    ESNativeTypeError() : ESNativeError("TypeError") {}
};
