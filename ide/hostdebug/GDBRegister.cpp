/*
 * Holds the name's bytes in nameCopy, as the base's name is a bare pointer into them.
 */
#include "GDBRegister.h"

GDBRegister::GDBRegister(const QString &registerName, unsigned registerNumber)
{
    if (!registerName.isEmpty()) {
        nameCopy = registerName.toLocal8Bit();
        name = nameCopy.constData();
    }
    number = registerNumber;
    size = 8;
    access = ReadWrite;
    flag3 = false;
}
