#pragma once
// One base class of a class, with the tokenizer's code of the access keyword in front of it.
#include "SourceBrowserToken.h"

#include <QString>

struct SourceBrowserBaseClass
{
    QString name;
    int access = TokenPrivate;

    bool isPublic() const { return access == TokenPublic; }
    bool isProtected() const { return access == TokenProtected; }
    bool isPrivate() const { return access == TokenPrivate; }
};
