#pragma once
// Ends an svdconv run: the message goes to standard error as it stands and the exit status is 1.
#include <QByteArray>

struct SvdconvFailure
{
    QByteArray message;
};
