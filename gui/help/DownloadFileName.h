#pragma once
// Where a download lands: a file name made from the address that stays a plain name in the chosen
// folder, whatever the server's path holds (slashes, "..", nothing at all).
#include <QString>

class QUrl;

// The file name for the address: its last path part, or with `wholeUrl` the whole address with
// the characters "\"\\*+,/:;<=>?[]" written as two hexadecimal digits; "download" when that
// leaves no usable name.
QString downloadFileName(const QUrl &url, bool wholeUrl);
// The first of "name", "base(1).suffix", "base(2).suffix"... that does not exist in the folder,
// base and suffix those of `numbered` (the address's own file name, also where the name is the
// whole address); "name" itself when `replace` is set.
QString uniqueDownloadPath(const QString &directory, const QString &name, const QString &numbered, bool replace);
