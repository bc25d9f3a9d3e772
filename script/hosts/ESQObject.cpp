#include "ESQObject.h"

#include <base/core/HException.h>
#include <script/ESContext.h>
#include <script/ESMemberTable.h>
#include <script/ESObjectRecord.h>

#include <QMetaEnum>
#include <QMetaProperty>
#include <QStringList>

namespace {
enum Id { SetProperty, GetProperty };

const ESMemberRow kMembers[] = {
    {"SetProperty", "ESQObject.prototype.SetProperty", 2, nullptr},
    {"GetProperty", "ESQObject.prototype.GetProperty", 1, nullptr},
};

QMetaProperty findProperty(const QObject *object, const QByteArray &name)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfProperty(name.constData());
    if (index < 0)
        throw HException("unknown property: " + name.toStdString());
    return meta->property(index);
}
} // namespace

// The class name is QObject's own, whatever the derived class.
ESQObject::ESQObject() : ESClass(QObject::staticMetaObject.className()) {}

ESObjectRecord *ESQObject::install(ESContext *context)
{
    ESObjectRecord *object = ESClass::install(context);
    esInstallMemberTable(context, object, this, kMembers);
    return object;
}

void ESQObject::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *, int argc, ESValue *argv)
{
    const int id = function ? function->memberId : -1;
    // SetProperty sets no result, so the call gives its first argument.
    if (id == SetProperty)
        setScriptProperty(context, esArgument(argc, argv, 0), esArgument(argc, argv, 1));
    else
        argv[0] = id == GetProperty ? scriptProperty(context, esArgument(argc, argv, 0)) : ESValue();
}

void ESQObject::setScriptProperty(ESContext *context, const ESValue &name, const ESValue &value)
{
    const QByteArray key = context->toString(name).toLatin1();
    const QMetaProperty property = findProperty(this, key);
    const QString text = context->toString(value);
    QVariant next;
    if (property.isEnumType()) {
        const QMetaEnum enumeration = property.enumerator();
        bool found = false;
        const int number = enumeration.keyToValue(text.toLatin1().constData(), &found);
        if (!found || text != QLatin1String(enumeration.valueToKey(number)))
            throw HException("invalid enum value: " + text.toStdString());
        next = number;
    } else {
        // The value held decides, so a property declared as a variant converts as what it holds.
        switch (property.read(this).userType()) {
        case QMetaType::Bool:
            next = text == QLatin1String("true");
            break;
        case QMetaType::Int:
            next = int(context->toUint32(value));
            break;
        case QMetaType::UInt:
            next = unsigned(context->toInt32(value));
            break;
        case QMetaType::QStringList:
            next = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            break;
        default:
            next = text;
        }
    }
    setProperty(key.constData(), next);
}

ESValue ESQObject::scriptProperty(ESContext *context, const ESValue &name)
{
    const QByteArray key = context->toString(name).toLatin1();
    const QMetaProperty property = findProperty(this, key);
    const QVariant value = property.read(this);
    if (property.isEnumType())
        return ESContext::stringValue(QString::fromLatin1(property.enumerator().valueToKey(value.toInt())));
    switch (int(value.type())) {
    case QMetaType::Bool:
        return esBoolean(value.toBool());
    case QMetaType::Int:
        return esNumberValue(value.toInt());
    case QMetaType::UInt:
        return esNumberValue(value.toUInt());
    case QMetaType::QStringList:
        return ESContext::stringValue(value.toStringList().join(QLatin1Char('\n')));
    default:
        return ESContext::stringValue(value.toString());
    }
}
