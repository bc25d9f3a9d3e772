#pragma once
// Chooses the codec a text file is read with: its byte-order mark, else the document's encoding,
// else well-formed UTF-8 when "Text Editor/Auto-Detect UTF-8" asks to look for it, else the codec
// "Text Editor/Default Codec" names. The settings are read each time a codec is chosen.
#include <QByteArray>
#include <QString>

class QTextCodec;

enum ByteOrderMark { NoByteOrderMark = 0, Utf8ByteOrderMark = 1, Utf16LEByteOrderMark = 2, Utf16BEByteOrderMark = 3 };

// The mark's raw bytes for a kind.
QByteArray byteOrderMarkBytes(int kind);
// Bytes up to 127 alone, or sequences of 2 to 6 bytes opened by a lead byte from 192 up to 253.
bool isWellFormedUtf8(const QByteArray &bytes);
// The codec "Text Editor/Default Codec" names; the locale's for "Default", a name no codec has, or
// without settings.
QTextCodec *defaultTextCodec();
// May replace `codecName`; sets `byteOrderMark`. The codec of the final name, else the locale's.
QTextCodec *detectTextCodec(QString &codecName, int &byteOrderMark, const QByteArray &bytes);
// The codec named, else `defaultTextCodec`.
QTextCodec *documentCodec(const QString &encodingName);
