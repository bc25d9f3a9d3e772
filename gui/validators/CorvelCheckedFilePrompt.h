#pragma once
// The checked-file questions as the suite's message boxes: each names its question in the header,
// and the replace question carries the "show this dialog next time" box of its setting, if any.
#include <base/qtx/QCheckedFile.h>

class PropertyValue;

class CorvelCheckedFilePrompt : public QTx::CheckedFilePrompt
{
public:
    // While the setting reads false an existing file is replaced without the question.
    explicit CorvelCheckedFilePrompt(PropertyValue *replaceSetting) : replaceSetting(replaceSetting) {}

    bool confirmReplace(const QString &name) override;
    bool confirmCreateDirectory(const QString &directory) override;
    void reportDirectoryNotCreated(const QString &directory) override;

private:
    PropertyValue *replaceSetting;
};
