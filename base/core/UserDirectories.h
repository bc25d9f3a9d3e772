#pragma once
// The user's directories on this host: home, documents, data, temporary files, and the
// per-user directory tree that the suite keeps its settings and downloads in.
#include <QString>

namespace QTx {

// The value of HOME; empty when it is not set.
QString homeDirectory();
QString documentsDirectory();
QString desktopDirectory();
QString dataHomeDirectory();
// HOME, "/." and the name in lower case with its blanks replaced by "_".
QString applicationUserDirectory(const QString &applicationName);
QString systemDataDirectory();
// The first non-empty of TMP, TEMP and TMPDIR, else "/tmp".
QString temporaryDirectory();

} // namespace QTx

// The per-user root directory shared by all releases: the one last set, else the
// environment variable "QUENMARK_ROOT_USER_DIR", else the company's dot directory in HOME.
QString rootUserDirectory();
// An empty text lets the next rootUserDirectory compute the default again.
void setRootUserDirectory(const QString &directory);
// This release's directory below the root: "<root>/<generic product name>/v<major>".
QString corvelUserDirectory();
// Fixed places in this release's directory, computed on every call so that they follow the root.
QString crashDumpDirectory();
QString downloadsDirectory();
QString userKeyboardFile();
// The keyboard map that ships with the suite, in the installation's bin folder.
QString installedKeyboardFile();
// The editor's backup of a document: one folder per directory, named by the MD5 of the directory's
// path so that equal names in different folders never meet; "unsaved" for a document with no folder.
QString backupFilePath(const QString &documentPath);
