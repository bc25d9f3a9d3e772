/*
 * Declares one class that does all the work for script errors, plus subclasses that pass it a
 * different name.
 */
#pragma once
// The class of error objects and of the Error constructor; the five subclasses differ only in
// their name and prototype chain.
#include "script/ESErrorClass.h"

class ESNativeError : public ESErrorClass
{
public:
    ESNativeError() : ESNativeError("Error") {}
    void setUp(ESContext *context);
    // Hook for additions to the base Error. setUp calls it last, once prototype and constructor
    // exist, and skips it for the other kinds.
    virtual void setUpExtras(ESContext *context);

    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;
    ESObjectRecord *construct(ESContext *context, ESObjectRecord *function, int argc, ESValue *argv) override;

protected:
    // The class name stays "Error" for each kind; errorName only names the constructor and fills
    // the name property.
    explicit ESNativeError(const char *errorName) : ESErrorClass("Error"), m_errorName(errorName) {}

private:
    // Not copied, so the text must outlive the object; the string literals passed here do.
    const char *m_errorName;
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
