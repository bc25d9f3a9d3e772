#pragma once
// The names of the nine settings that let a source-control operation run without its confirmation.
#include <QString>

enum { SourceControlOperationCount = 9 };

// "Commit", "Update", ... "Get" for the operation indexes 0 to 8; null for any other index.
const char *sourceControlOperationWord(int index);
// "Environment/Source Code Control/Immediate " and the operation's word; empty for another index.
QString sourceControlImmediateSettingName(int index);
