#pragma once
// The text under which a link clicked in a web view goes to the main window's link handler.
#include <QString>

class QUrl;

// A local file as its path, followed by "#" and the anchor when it has one; any other link as its
// full address.
QString webLinkText(const QUrl &link);
