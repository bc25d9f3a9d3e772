#pragma once
// "Show Preprocessor Defines": the predefined and defined macros of a file element, shown in a
// code editor.
#include "PreprocessorTool.h"

class ShowDefinesTool : public PreprocessorTool
{
    Q_OBJECT

public:
    ShowDefinesTool(const QPixmap &pixmap, QObject *parent, const char *name)
        : PreprocessorTool(pixmap, parent, name, 1)
    {
    }
};
