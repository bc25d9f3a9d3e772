#include "Q3Signal.h"

Q3Signal::Q3Signal(QObject *parent, const char *name) : QObject(parent)
{
    if (name)
        setObjectName(QLatin1String(name));
}

bool Q3Signal::connect(const QObject *receiver, const char *member)
{
    return QObject::connect(this, SIGNAL(signal()), receiver, member);
}

void Q3Signal::activate()
{
    emit signal();
}
