#pragma once
// Chooses the codec a text file is read with: its byte-order mark, else the document's encoding,
// else well-formed UTF-8 when asked to look for it, else the default codec.
#include <QByteArray>
#include <QString>

class QTextCodec;

enum ByteOrderMark { NoByteOrderMark = 0, Utf8ByteOrderMark = 1, Utf16LEByteOrderMark = 2, Utf16BEByteOrderMark = 3 };

// The mark's raw bytes for a kind.
QByteArray byteOrderMarkBytes(int kind);
// Bytes up to 126 alone, or sequences of 2 to 6 bytes opened by a lead byte from 192 up to 253.
bool isWellFormedUtf8(const QByteArray &bytes);
// May replace `encodingName`; sets `byteOrderMark`. Null when Qt knows no codec at all.
QTextCodec *detectTextCodec(const QByteArray &bytes, QString &encodingName, int &byteOrderMark, bool autoDetectUtf8,
                            const QString &defaultCodec);
// The codec named, else the default codec, else the locale's.
QTextCodec *documentCodec(const QString &encodingName, const QString &defaultCodec);
