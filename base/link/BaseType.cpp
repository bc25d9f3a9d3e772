#include "BaseType.h"

#include "Expression.h"

BaseType::~BaseType() = default;

QString SimpleType::toString() const
{
    static const char *const names[] = {"char", "short", "int", "long", "long long", "float", "double"};
    const QString name = kind >= Char && kind <= Double ? QLatin1String(names[kind]) : QString();
    return isUnsigned ? QStringLiteral("unsigned ") + name : name;
}

QString UserType::toString() const
{
    return name;
}

QString StructType::toString() const
{
    QString text;
    for (const StructField &field : fields) {
        text += (field.type ? field.type->toString() : QString()) + QLatin1Char(' ') + field.name;
        if (field.bitSize != 0)
            text += QLatin1Char(':') + QString::number(field.bitSize);
        text += QLatin1Char(';');
    }
    return text;
}

QString RegisterType::toString() const
{
    QString text = QString::number(size);
    for (const RegisterField &field : fields)
        text += QLatin1Char(' ') + field.name + QLatin1Char(' ') + QString::number(field.bitOffset) +
                QLatin1Char(' ') + QString::number(field.bitSize);
    return text;
}

ArrayType::ArrayType(BaseTypePtr elementType, std::unique_ptr<Expression> dimension)
    : elementType(std::move(elementType)), dimension(std::move(dimension))
{
}

ArrayType::~ArrayType() = default;

QString ArrayType::toString() const
{
    return elementType->toString() + QLatin1Char('[') + (dimension ? dimension->toString() : QString()) +
           QLatin1Char(']');
}

QString PointerType::toString() const
{
    return targetType->toString() + QLatin1Char('*');
}
