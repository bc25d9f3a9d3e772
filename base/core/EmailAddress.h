#pragma once
// A mail address with its display name, read from the forms people write ("Name <addr>", or a
// ";"-separated list whose first usable entry is the address).
#include <QString>

class EmailAddress
{
public:
    EmailAddress() = default;
    explicit EmailAddress(const QString &text);

    // 0: the display name; 1: the address in lower case; 2: "name <address>", or the address alone.
    QString toString(int form) const;
    const QString &displayName() const { return name; }
    const QString &address() const { return mailbox; }

private:
    QString name;
    QString mailbox;
};
