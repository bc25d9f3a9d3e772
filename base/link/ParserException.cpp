/*
 * Keeps the text as UTF-8 in the base exception's message, so text() decodes it with the same
 * encoding.
 */
#include "ParserException.h"

ParserException::ParserException(const QString &text) : HException(text.toUtf8().toStdString()) {}

QString ParserException::text() const
{
    return QString::fromUtf8(message.c_str());
}
