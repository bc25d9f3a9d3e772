#pragma once
// The IDE's box for a script's yes/no question: a question message box with no parent window,
// No being the default.
#include <script/hosts/PopupQuestion.h>

class MessageBoxPopupQuestion : public PopupQuestion
{
public:
    bool ask(const QString &title, const QString &text) override;
};
