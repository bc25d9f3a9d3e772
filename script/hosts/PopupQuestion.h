#pragma once
// The yes/no question of a script, put by a program with windows in a box of its own: the script
// layer asks through it without linking any widget.
#include <QString>

class PopupQuestion
{
public:
    virtual ~PopupQuestion() = default;
    // True when the user answers yes.
    virtual bool ask(const QString &title, const QString &text) = 0;
};
