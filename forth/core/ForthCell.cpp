#include "ForthCell.h"
#include "ForthException.h"

qint64 ForthCell::asInteger() const
{
    if (kind != Integer)
        throw ForthException(ForthException::InvalidArgument, QStringLiteral("unrelocated literal required"));
    return value;
}

double ForthCell::asFloat() const
{
    if (kind != Float)
        throw ForthException(ForthException::InvalidArgument, QStringLiteral("float required"));
    return real;
}

QString ForthCell::asString() const
{
    if (kind != String)
        throw ForthException(ForthException::InvalidArgument, QStringLiteral("string required"));
    return text;
}
