#pragma once
// Creating a directory together with its missing parents.
class QDir;

namespace QTx {
// True when the directory exists afterwards; parents made on the way stay even on failure.
bool makePath(const QDir &directory);
// The directory named by the absolute path up to its last "/" (the current directory when that is empty).
QDir parentDirectory(const QDir &directory);
}
