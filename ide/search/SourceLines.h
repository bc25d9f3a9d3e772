#pragma once
// The lines of a source file as the user sees them: the open editor's text, unsaved changes
// included, else the file's text; none when neither is there.
#include <QStringList>

class CodeEdit;
class Path;

QStringList sourceLines(const CodeEdit *edit, const Path &path);
