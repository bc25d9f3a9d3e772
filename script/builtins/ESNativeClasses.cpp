// The native classes the core asks for when it sets up a context.
#include "ESNativeClasses.h"

#include "ESNativeArray.h"
#include "ESNativeBoolean.h"
#include "ESNativeDate.h"
#include "ESNativeError.h"
#include "ESNativeFunction.h"
#include "ESNativeGlobal.h"
#include "ESNativeMath.h"
#include "ESNativeNumber.h"
#include "ESNativeObject.h"
#include "ESNativeString.h"
#include "script/ESContext.h"

// Only fills in the context's class pointers, with no set-up yet. It has to run before
// esSetUpNativeClasses, which reads each of these fields, and creating all the classes first means
// that a setUp can refer to any other class whatever the order.
void esCreateNativeClasses(ESContext *c)
{
    c->objectClass = new ESNativeObject;
    c->booleanClass = new ESNativeBoolean;
    c->arrayClass = new ESNativeArray;
    c->globalClass = new ESNativeGlobal;
    c->errorClass = new ESNativeError;
    c->rangeErrorClass = new ESNativeRangeError;
    c->referenceErrorClass = new ESNativeReferenceError;
    c->syntaxErrorClass = new ESNativeSyntaxError;
    c->typeErrorClass = new ESNativeTypeError;
    c->evalErrorClass = new ESNativeEvalError;
    c->numberClass = new ESNativeNumber;
    c->mathClass = new ESNativeMath;
    c->stringClass = new ESNativeString;
    c->functionClass = new ESNativeFunction;
    c->dateClass = new ESNativeDate;
}

// Runs each class's setUp, which makes its constructor and members. The casts are unchecked and
// rely on esCreateNativeClasses having stored exactly these types, so a class replaced there must
// be changed here as well. The context's prototypes must already exist, since the Array and
// Boolean set-ups write to theirs at once.
void esSetUpNativeClasses(ESContext *c)
{
    static_cast<ESNativeObject *>(c->objectClass)->setUp(c);
    static_cast<ESNativeBoolean *>(c->booleanClass)->setUp(c);
    static_cast<ESNativeArray *>(c->arrayClass)->setUp(c);
    c->nativeGlobal()->setUp(c);
    // The error classes read Error.prototype, so Error comes first.
    for (ESErrorClass *error : {c->errorClass, c->rangeErrorClass, c->referenceErrorClass, c->syntaxErrorClass,
                                c->typeErrorClass, c->evalErrorClass})
        static_cast<ESNativeError *>(error)->setUp(c);
    static_cast<ESNativeNumber *>(c->numberClass)->setUp(c);
    static_cast<ESNativeMath *>(c->mathClass)->setUp(c);
    static_cast<ESNativeString *>(c->stringClass)->setUp(c);
    static_cast<ESNativeFunction *>(c->functionClass)->setUp(c);
    static_cast<ESNativeDate *>(c->dateClass)->setUp(c);
}
