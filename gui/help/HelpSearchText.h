#pragma once
// How the help search cuts a query into words: runs of letters, digits and ! # $ % & - / @ \ _.
#include <QByteArray>
#include <QList>

bool isSearchWordChar(unsigned char byte);
QList<QByteArray> tokenizeSearchText(const QByteArray &text);
