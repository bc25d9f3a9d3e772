#pragma once
// A script class over an existing QObject: its invokable methods become members of a global of the
// given name, with arguments and results converted between script values and Qt types. The object
// stays its creator's and must outlive the class.
#include <script/ESClass.h>

class QObject;

class QObjectESClass : public ESClass
{
public:
    QObjectESClass(const char *name, QObject *object);

    ESObjectRecord *install(ESContext *context) override;
    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;

    QObject *object() const { return wrapped; }

private:
    QObject *wrapped;
};
