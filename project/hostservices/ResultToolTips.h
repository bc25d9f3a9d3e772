#pragma once
// The tool tip of a find-results row that stands for a document given by a URL.
#include <QString>

class QUrl;

// The URL's full text, centred in one paragraph.
QString urlResultToolTip(const QUrl &url);
