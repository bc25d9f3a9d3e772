#pragma once
// "Syntax Checker": compiles each C or C++ file of the clicked element for its syntax only, into
// the "Syntax Checker" page of the Output window.
#include "InternalBuildTool.h"

class SyntaxCheckerTool : public InternalBuildTool
{
    Q_OBJECT

public:
    SyntaxCheckerTool(const QPixmap &pixmap, QObject *parent, const char *name);

    // Files the project system compiles as C or C++.
    bool acceptsFile(ProjectElement *file) override;
    void runOnElement(ProjectElement *file) override;
};
