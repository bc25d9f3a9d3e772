/*
 * Folds line breaks and tabs within a description into single blanks.
 */
#include "SVDFile2.h"

void SVDFile2::formatDescription(QByteArray &text)
{
    text = text.simplified();
}
