#pragma once
// A row of the code-action pop-up: the title of one quick fix and the code action it applies,
// which the pop-up owns.
#include <QListWidgetItem>

namespace JSON {
class Value;
}

class CodeEditCodeActionListWidgetItem : public QListWidgetItem
{
public:
    CodeEditCodeActionListWidgetItem(const QString &title, const JSON::Value *action, QListWidget *list)
        : QListWidgetItem(title, list), action(action)
    {
    }

    const JSON::Value *action;
};
