#pragma once
// "Show Preprocessor Output": preprocesses a file element as its toolchain would, logging the
// step in the build log, and shows the result in a code editor.
#include <gui/shell/InternalTool.h>

class PreprocessorTool : public InternalTool
{
    Q_OBJECT

public:
    PreprocessorTool(const QPixmap &pixmap, QObject *parent, const char *name, int showDefines = 0);

    // Only a project element that the project system can preprocess.
    bool isApplicable() override;
    void runOnFile() override {}
    void runOnElement(ProjectElement *file) override;

    // 1 when the output is the list of predefined macros rather than the preprocessed text.
    const int showDefines;
};
