/*
 * Chooses the codec for a file's bytes and for a document's encoding name. For a file without a
 * chosen name, a byte-order mark comes first, then the UTF-8 test if the setting allows it, then
 * the configured default codec. The name found is handed back to the caller, who can later turn it
 * into a codec again through documentCodec.
 */
#include "TextCodecDetection.h"

#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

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

const EnvironmentPropertyValue *setting(const char *key)
{
    const EnvironmentSettings *settings = EnvironmentSettings::current();
    return settings ? settings->builtinValue(QString::fromLatin1(key)) : nullptr;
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

// Checks the lead byte's length and that enough bytes from 128 to 191 follow. E2 82 AC passes: E2
// is 226, so the length is 3, and 130 and 172 are in range. Cut to E2 82 it fails, as the sequence
// runs past the end. Empty and plain ASCII input pass.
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

QTextCodec *defaultTextCodec()
{
    const EnvironmentSettings *settings = EnvironmentSettings::current();
    return settings ? settings->defaultTextCodec() : QTextCodec::codecForLocale();
}

QTextCodec *detectTextCodec(QString &codecName, int &byteOrderMark, const QByteArray &bytes)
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
    // Indexed by the kind of mark, so the entries must keep the order of those constants.
    static const char *const markCodecs[] = {nullptr, "UTF-8", "UTF-16LE", "UTF-16BE"};
    if (byteOrderMark != NoByteOrderMark) {
        // A name the caller chose outranks the mark, but the mark is still reported so that it can
        // be skipped when decoding and written back on saving.
        if (isDefault(codecName))
            codecName = QLatin1String(markCodecs[byteOrderMark]);
    } else if (isDefault(codecName)) {
        // A new editor's "Default" counts as no name, or the detection could never apply to it.
        const EnvironmentPropertyValue *autoDetect = setting("Text Editor/Auto-Detect UTF-8");
        const EnvironmentPropertyValue *defaultCodec = setting("Text Editor/Default Codec");
        const QString defaultName = defaultCodec ? defaultCodec->effectiveValue() : QString();
        if (autoDetect && autoDetect->boolValue() && isWellFormedUtf8(bytes))
            codecName = QStringLiteral("UTF-8");
        else if (!isDefault(defaultName))
            codecName = defaultName;
    }
    return codecNamed(codecName);
}

// An unknown name falls back to the default codec just as "Default" does, so a misspelt encoding
// raises no error here.
QTextCodec *documentCodec(const QString &encodingName)
{
    if (!isDefault(encodingName))
        if (QTextCodec *codec = QTextCodec::codecForName(encodingName.toLatin1()))
            return codec;
    return defaultTextCodec();
}
