#pragma once
// "Format Code": formats each C, C++ or header file of the clicked element in its code editor;
// its log also takes the errors of the editors' own format commands.
#include "InternalBuildTool.h"

class CodeFormatterTool : public InternalBuildTool
{
    Q_OBJECT

public:
    CodeFormatterTool(const QPixmap &pixmap, QObject *parent, const char *name);

    // An element whose file type is "C", "C++" or "Header".
    bool isApplicable() override;
    void runOnElement(ProjectElement *file) override;
};
