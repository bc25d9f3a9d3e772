/*
 * Checks the index before reading the factor table, with 1.0 as the fallback.
 */
#include "WebViewTextSize.h"

const double webViewTextSizeFactors[5] = {0.5, 0.75, 1.0, 1.5, 2.0};

double webViewTextSizeFactor(int size)
{
    return size >= 0 && size < 5 ? webViewTextSizeFactors[size] : 1.0;
}
