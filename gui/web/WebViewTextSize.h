#pragma once
// The five browser text sizes as zoom factors over a web view's base zoom.

// 0 smallest to 4 largest: 0.5, 0.75, 1.0, 1.5 and 2.0.
extern const double webViewTextSizeFactors[5];
// The factor of a text size; 1.0 for a size outside 0 to 4.
double webViewTextSizeFactor(int size);
