#pragma once
// Whole-file work on the local file system: writing with stored times, copying with times and
// permissions, unique and temporary names, comparisons, checksums and text. Nothing throws.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <ctime>

namespace QTx {

int openFile(const QString &name, int flags, int mode);
// Replaces the file whole, with both times set to `time` and, with readOnly, without the owner-write bit.
bool writeFile(const QString &name, unsigned length, const void *bytes, bool readOnly, time_t time);
bool writeFile(const QString &name, const QByteArray &bytes, bool readOnly, time_t time);
// Into an existing directory the copy takes the source's file name.
bool copyFile(const QString &source, const QString &destination, bool makeDirectory);
bool copyFileTimes(const QString &source, const QString &target);
bool setWritable(const QString &name, bool writable);
// Writable by this process and meant to be: a file without any write bit counts as read-only for
// the superuser too, who could write it anyway.
bool isWritableFile(const QString &name);
bool setWritableIn(const QString &directory, const QString &name, bool writable);
// A new empty file, readable and writable by the owner only; empty when none could be made.
QString makeTemporaryFile(const QString &directory);
// The name itself when it is free, else name2.suffix, name3.suffix, ...
QString uniqueFileName(const QString &name);
void findFilesBySuffix(const QString &directory, const QString &suffix, QStringList &names);
bool filesEqual(const QString &first, const QString &second);
bool fileCrc32(const QString &name, uint32_t &checksum);
uint32_t byteArrayCrc32(const QByteArray &bytes);
QByteArray md5Hex(const QByteArray &bytes);
QByteArray md5Hex(const QString &text);
QByteArray fileMd5Hex(const QString &name);
// A null text when the file cannot be opened; an empty codec name means the locale's.
QString readTextFile(const QString &name, const char *codec);
// Replaces the file whole through a temporary file; a new file gets mode 0666 less the creation mask.
// True only when every byte reached the disk; otherwise the old file stays as it was.
bool replaceFile(const QString &name, const QByteArray &bytes);
// True only when the whole text reached the disk.
bool writeTextFile(const QString &name, const QString &text, const char *codec);

}
