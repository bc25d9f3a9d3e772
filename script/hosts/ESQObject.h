#pragma once
// A QObject that is also a script class: scripts read and change its Qt properties by name with
// SetProperty and GetProperty, enumerated ones by their key names. Derived classes add properties.
#include <script/ESClass.h>

#include <QObject>

class ESQObject : public QObject, public ESClass
{
    Q_OBJECT

public:
    ESQObject();

    ESObjectRecord *install(ESContext *context) override;
    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;

private:
    void setScriptProperty(ESContext *context, const ESValue &name, const ESValue &value);
    ESValue scriptProperty(ESContext *context, const ESValue &name);
};
