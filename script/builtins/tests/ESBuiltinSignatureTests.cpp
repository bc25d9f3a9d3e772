// Member numbers a native class does not know are refused with the signature errors.
#include "script/ESException.h"
#include "script/ESMemberDescriptor.h"
#include "script/builtins/ESNativeArray.h"
#include "script/builtins/ESNativeBoolean.h"
#include "script/builtins/ESNativeDate.h"
#include "script/builtins/ESNativeError.h"
#include "script/builtins/ESNativeFunction.h"
#include "script/builtins/ESNativeGlobal.h"
#include "script/builtins/ESNativeMath.h"
#include "script/builtins/ESNativeNumber.h"
#include "script/builtins/ESNativeObject.h"
#include "script/builtins/ESNativeString.h"
#include "script/tests/ESTestContext.h"

#include <gtest/gtest.h>

namespace {

// Runs the action and returns the text of the script error it throws. An action that returns
// normally gives "no error", which fails the comparison with a readable message; C++ exceptions of
// other types pass through.
QString thrown(ESTestContext &t, const std::function<void()> &action)
{
    try {
        action();
    } catch (const ESException &e) {
        return t.errorText(e.value);
    }
    return QStringLiteral("no error");
}

} // namespace

TEST(ESBuiltinSignature, UnknownMembersAreRefused)
{
    ESTestContext t;
    ESContext *c = t.c;
    ESClass *const classes[] = {c->globalClass, c->objectClass, c->functionClass, c->booleanClass, c->arrayClass,
                                c->stringClass, c->numberClass, c->mathClass,     c->dateClass,    c->errorClass};
    for (ESClass *esClass : classes) {
        ESMemberDescriptor d;
        // 99 is the member number, chosen to match no member in the classes listed.
        esDefineBuiltinMember(&d, "unknown", "unknown", 0, 0, 99, nullptr);
        ESObjectRecord *f = c->newBuiltinFunction(c->newPlainObject(), &d, c->functionPrototype, esClass);
        EXPECT_EQ(thrown(t, [&] { ESValue r; c->callWithArguments(f, c->globalObject, 0, nullptr, &r); }),
                  "Error: bad signature in builtin call")
            << esClass->className();
        // construct is called on the class directly, with no arguments: the member number has to
        // be refused before argv is touched, as it is null here.
        EXPECT_EQ(thrown(t, [&] { esClass->construct(c, f, 0, nullptr); }), "Error: bad signature in builtin construct")
            << esClass->className();
    }
    // Constructing through a class that has no constructor of its own is refused for every member.
    for (ESClass *esClass : {static_cast<ESClass *>(c->globalClass), static_cast<ESClass *>(c->mathClass)}) {
        ESMemberDescriptor d;
        // Number 0 is the constructor in classes such as Number and String, so a refusal here
        // comes from the class having no constructor and not from an unknown number.
        esDefineBuiltinMember(&d, "zero", "zero", 0, 0, 0, nullptr);
        ESObjectRecord *f = c->newBuiltinFunction(c->newPlainObject(), &d, c->functionPrototype, esClass);
        EXPECT_EQ(thrown(t, [&] { esClass->construct(c, f, 0, nullptr); }), "Error: bad signature in builtin construct");
    }
}

TEST(ESBuiltinSignature, MembersCarryTheirNamesAndLengths)
{
    ESTestContext t;
    // The lengths are the declared ones, read through the member functions themselves.
    EXPECT_EQ(t.run("Array.prototype.join.length + ' ' + Date.prototype.setUTCMinutes.length + ' ' +"
                    " Date.prototype.setMinutes.length + ' ' + parseInt.length + ' ' + Math.max.length")
                  .toStdString(),
              "1 3 2 2 0");
    // A member called from a script with fewer arguments than its length sees undefined for them.
    EXPECT_EQ(t.run("var d = new Date(); d.setMinutes(5); d.valueOf()").toStdString(), "NaN");
    ESValue join = t.c->get(t.c->arrayPrototype, esInternName(QStringLiteral("join")));
    // Must hold before join.object is used below.
    ASSERT_TRUE(join.isObject());
    // A member's internal value is its qualified name, while the script's toString of it, checked
    // next, shows a fixed text instead.
    EXPECT_EQ(t.c->toString(join.object->value).toStdString(), "Array.prototype.join");
    EXPECT_EQ(t.run("var o = {f: Array.prototype.join}; o.f.toString()").toStdString(), "<<function>>");
    // Called as a property of a function, toString works on that function. A built-in member
    // belongs to the class that defined it, so a member of Object.prototype reports Object and
    // join, below, reports Array.
    EXPECT_EQ(t.run("Object.prototype.toString.s = Object.prototype.toString; Object.prototype.toString.s()")
                  .toStdString(),
              "[object Object]");
    EXPECT_EQ(t.run("var j = Array.prototype.join; j.s = Object.prototype.toString; j.s()").toStdString(),
              "[object Array]");
    // A call without an object before the dot gets the global object as this.
    EXPECT_EQ(t.run("this.s = Object.prototype.toString; s()").toStdString(), "[object global]");
}
