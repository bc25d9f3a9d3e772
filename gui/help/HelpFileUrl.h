#pragma once
// The help address of a text: a "file:" URL with a relative path lies in the installation's html
// folder; every other text is taken as it stands.
#include <QString>

QString helpFileUrl(const QString &text);
