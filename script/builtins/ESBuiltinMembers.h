#pragma once
// Helpers every native built-in class uses to make its members and report wrong use of them.
#include <QString>
#include <cstddef>
#include <cstdint>

class ESClass;
class ESContext;
struct ESObjectRecord;
struct ESValue;

// One member of a native class: its name, declared length and member id.
struct ESBuiltinMember
{
    const char *name;
    int length;
    int memberId;
};

// Makes each member a built-in function of the class on the holder; the qualified name is the
// prefix followed by the member's name ("Array.prototype." + "join").
void esDefineMembers(ESContext *context, ESObjectRecord *holder, ESClass *esClass, const char *prefix,
                     const ESBuiltinMember *members, size_t count);

template <size_t N>
void esDefineMembers(ESContext *context, ESObjectRecord *holder, ESClass *esClass, const char *prefix,
                     const ESBuiltinMember (&members)[N])
{
    esDefineMembers(context, holder, esClass, prefix, members, N);
}

// Makes the constructor bound on the global object under the name, with member id 0; its
// qualified name is the name unless one is given.
ESObjectRecord *esDefineConstructor(ESContext *context, const char *name, int length, ESObjectRecord *prototype,
                                    ESClass *esClass, const char *qualifiedName = nullptr);

void esPutNumber(ESContext *context, ESObjectRecord *object, uint32_t attributes, const char *name, double value);

// What construct does for the constructors that wrap the result of calling themselves.
ESObjectRecord *esCallAndWrap(ESContext *context, ESObjectRecord *function, int argc, const ESValue *argv);

[[noreturn]] void esBadCall(ESContext *context);
[[noreturn]] void esBadConstruct(ESContext *context);
