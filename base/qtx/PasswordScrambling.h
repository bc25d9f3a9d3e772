#pragma once
// Reversible scrambling of a stored password (the source-control password of session files):
// zero-padded 8-byte DES blocks under a configurable key, written as upper-case hexadecimal.
// This keeps the password from being read at a glance; it is not protection against a determined reader.
#include <QByteArray>
#include <QString>

QString scramblePassword(const QString &password);
// The empty text for anything scramblePassword cannot have written (a length that is not a
// multiple of 16 digits, a non-hexadecimal character); `ok` tells that apart from an empty password.
QString unscramblePassword(const QString &hexadecimal, bool *ok = nullptr);

// The key setting: 11 bytes, given as 22 hexadecimal digits, of which DES uses the first 8.
// The environment settings hand it over at start-up; text of another form is refused (false)
// and the key stays as it was. A session file reads back only under the key it was written with.
bool setPasswordScramblingKey(const QString &hexadecimal);
QString passwordScramblingKey();
QString defaultPasswordScramblingKey();
