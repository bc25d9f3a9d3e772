#pragma once
// A search provider of the GUI definition: searches the web for the current code editor's
// selection, or for the word at its caret, with the provider's query address.
#include "InternalTool.h"

class WebSearchTool : public InternalTool
{
    Q_OBJECT

public:
    // The query is the GUI string under the name and ".query"; its "%1" takes the search text.
    WebSearchTool(const QPixmap &pixmap, QObject *parent, const char *name);

    void runOnFile() override {}
    void runOnElement(ProjectElement *) override {}

    const QString query;

public slots:
    void execute() override;
};
