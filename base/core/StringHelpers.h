#pragma once
// Small text helpers shared across the suite.
#include <QString>
#include <QStringList>
#include <cstdint>

QStringList splitNonEmpty(const QString &separator, const QString &text);
QStringList splitNonEmptyAtChar(QChar separator, const QString &text);
// "1,234,567" for 1234567.
QString formatThousands(uint64_t n);
// The order of names that ignores letter case: by their lower-case forms.
bool lessCaseInsensitive(const QString &a, const QString &b);
// Whether the bytes are whole, valid UTF-8.
bool isUtf8Text(const QByteArray &bytes);
// A text file's bytes as UTF-8, or as Latin-1 when they are not UTF-8 (files of older tools).
QString textFromFileBytes(const QByteArray &bytes);

namespace QTx {
int leadingSpaceCount(const QString &text);
// True when the text does not survive the round trip through its 8-bit form.
bool hasNonAsciiCharacters(const QString &text);
}
