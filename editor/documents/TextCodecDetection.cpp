#include "TextCodecDetection.h"

#include <QTextCodec>

namespace {
bool isDefault(const QString &name)
{
    return name.isEmpty() || name == QLatin1String("Default");
}

QTextCodec *codecNamed(const QString &name)
{
    QTextCodec *codec = isDefault(name) ? nullptr : QTextCodec::codecForName(name.toLatin1());
    return codec ? codec : QTextCodec::codecForLocale();
}
}

QByteArray byteOrderMarkBytes(int kind)
{
    switch (kind) {
    case Utf8ByteOrderMark:
        return QByteArray("\xEF\xBB\xBF", 3);
    case Utf16LEByteOrderMark:
        return QByteArray("\xFF\xFE", 2);
    case Utf16BEByteOrderMark:
        return QByteArray("\xFE\xFF", 2);
    default:
        return QByteArray();
    }
}

bool isWellFormedUtf8(const QByteArray &bytes)
{
    const int size = bytes.size();
    for (int i = 0; i < size;) {
        const uchar lead = uchar(bytes[i]);
        int length;
        if (lead <= 0x7F)
            length = 1;
        else if (lead < 192 || lead > 253)
            return false;
        else if (lead < 224)
            length = 2;
        else if (lead < 240)
            length = 3;
        else if (lead < 248)
            length = 4;
        else if (lead < 252)
            length = 5;
        else
            length = 6;
        if (i + length > size)
            return false;
        for (int k = 1; k < length; ++k) {
            const uchar next = uchar(bytes[i + k]);
            if (next < 128 || next > 191)
                return false;
        }
        i += length;
    }
    return true;
}

QTextCodec *detectTextCodec(const QByteArray &bytes, QString &encodingName, int &byteOrderMark, bool autoDetectUtf8,
                            const QString &defaultCodec)
{
    byteOrderMark = NoByteOrderMark;
    if (bytes.size() >= 2) {
        if (bytes.startsWith(byteOrderMarkBytes(Utf16BEByteOrderMark)))
            byteOrderMark = Utf16BEByteOrderMark;
        else if (bytes.startsWith(byteOrderMarkBytes(Utf16LEByteOrderMark)))
            byteOrderMark = Utf16LEByteOrderMark;
        else if (bytes.startsWith(byteOrderMarkBytes(Utf8ByteOrderMark)))
            byteOrderMark = Utf8ByteOrderMark;
    }
    static const char *const markCodecs[] = {nullptr, "UTF-8", "UTF-16LE", "UTF-16BE"};
    if (byteOrderMark != NoByteOrderMark && isDefault(encodingName))
        encodingName = QLatin1String(markCodecs[byteOrderMark]);
    // A new editor's "Default" counts as no name, or the detection could never apply to it.
    else if (isDefault(encodingName) && autoDetectUtf8 && isWellFormedUtf8(bytes))
        encodingName = QStringLiteral("UTF-8");
    else if (isDefault(encodingName) && !isDefault(defaultCodec))
        encodingName = defaultCodec;
    return codecNamed(encodingName);
}

QTextCodec *documentCodec(const QString &encodingName, const QString &defaultCodec)
{
    if (!isDefault(encodingName))
        if (QTextCodec *codec = QTextCodec::codecForName(encodingName.toLatin1()))
            return codec;
    return codecNamed(defaultCodec);
}
