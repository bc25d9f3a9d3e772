#pragma once
// The style text of the IDE's web dialogs and web windows, in the form of CSS declarations
// ("width: 50%; dock-site: edit-left"), parsed into one value per property name.
#include <QMap>
#include <QString>

struct WebViewStyleValue {
    enum Unit { Pixels = 0, Em = 1, Percent = 2, Auto = 3, String = 4 };
    QString text;
    Unit unit = Pixels;
};

class WebViewStyle : public QMap<QString, WebViewStyleValue>
{
public:
    // The property's text; empty when the style does not name it.
    QString text(const QString &name) const { return value(name).text; }
};

// An empty text gives an empty style; a later declaration of a name replaces an earlier one.
WebViewStyle parseWebViewStyle(const QString &text);
