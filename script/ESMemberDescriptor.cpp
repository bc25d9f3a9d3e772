/*
 * Fills a caller-supplied descriptor from plain C strings, interning both names as Latin-1 text;
 * help is kept as a bare pointer, so its text must outlive the descriptor.
 */
#include "ESMemberDescriptor.h"

#include "ESName.h"

void esDefineBuiltinMember(ESMemberDescriptor *descriptor, const char *name, const char *qualifiedName,
                           int length, int constructorFlag, int memberId, const char *help)
{
    descriptor->name = esInternName(QString::fromLatin1(name));
    descriptor->qualifiedName = esInternName(QString::fromLatin1(qualifiedName));
    descriptor->length = length;
    descriptor->memberId = memberId;
    descriptor->constructorFlag = uint8_t(constructorFlag);
    descriptor->help = help;
}
