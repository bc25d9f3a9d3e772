/*
 * Shows a web page in a dialog whose size, position and limits come from a style. The style is
 * stored first and applied when the page's first layout completes, because a size may depend on
 * the page's contents. placement() and alignedCorner() work out the rectangle from their
 * arguments, and applyGeometry() combines it with a stored one and sets it on the window. A stored
 * rectangle is read and written through geometryValue, which storedGeometry() creates on demand. A
 * close requested by the page before it has a size is held back until that first layout.
 */
#include "CorvelWebViewDialog.h"

#include "CorvelWebView.h"
#include "WebInspectorSplit.h"

#include <scripthost/JavaScriptCorvelObject.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>

#include <QCloseEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebInspector>
#include <QWebFrame>

namespace {

using Placement = CorvelWebViewDialog::Placement;

// A width or height in pixels: a share of the screen, characters or lines of the font, the
// page's own extent, or plain pixels; 0 for a text that is no number.
int extent(const WebViewStyleValue &value, int screen, int fontUnit, int contents)
{
    // Half of a 1920 pixel screen gives 960, and 40 em at 7 pixels a character gives 280.
    // placement() takes a result of 0 as no value.
    switch (value.unit) {
    case WebViewStyleValue::Percent:
        return int(value.text.toDouble() / 100 * screen);
    case WebViewStyleValue::Em:
        return fontUnit * value.text.toInt();
    case WebViewStyleValue::Auto:
        return contents;
    default:
        return value.text.toInt();
    }
}

// A plain "width" or "height" has no prefix and gives NoLimit, which sets a size without bounding
// later resizing.
Placement::Limit limitOf(const QString &name)
{
    if (name.startsWith(QLatin1String("max-")))
        return Placement::Maximum;
    return name.startsWith(QLatin1String("min-")) ? Placement::Minimum : Placement::NoLimit;
}

Placement::Alignment alignmentOf(const QString &text)
{
    static const QMap<QString, Placement::Alignment> names{
        {QStringLiteral("none"), Placement::None},
        {QStringLiteral("top"), Placement::Top},
        {QStringLiteral("bottom"), Placement::Bottom},
        {QStringLiteral("left"), Placement::Left},
        {QStringLiteral("right"), Placement::Right},
        {QStringLiteral("top-left"), Placement::TopLeft},
        {QStringLiteral("top-right"), Placement::TopRight},
        {QStringLiteral("bottom-left"), Placement::BottomLeft},
        {QStringLiteral("bottom-right"), Placement::BottomRight}};
    // An unknown or empty text centres the dialog.
    return names.value(text, Placement::Centre);
}

} // namespace

CorvelWebViewDialog::CorvelWebViewDialog(const QUrl &url, QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), view(new CorvelWebView)
{
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    setLayout(layout);
    // Connected before setUrl() so that the script object of the first page is not missed.
    connect(view, &CorvelWebView::javaScriptCorvelObjectCreated, this,
            &CorvelWebViewDialog::javaScriptCorvelObjectCreated);
    connect(view, &QWebView::titleChanged, this, &QWidget::setWindowTitle);
    setUrl(url);
    connect(view->page()->mainFrame(), &QWebFrame::initialLayoutCompleted, this,
            &CorvelWebViewDialog::initialLayoutCompleted);
}

CorvelWebViewDialog::~CorvelWebViewDialog()
{
    // The page stops before the dialog's other children go.
    delete view;
    // The value goes before the class it was built from.
    delete geometryValue;
    delete geometryClass;
}

void CorvelWebViewDialog::setStyle(const WebViewStyle &newStyle)
{
    style = newStyle;
    resize(-1, -1);
}

void CorvelWebViewDialog::setUrl(const QUrl &url)
{
    view->load(url);
}

void CorvelWebViewDialog::javaScriptCorvelObjectCreated(JavaScriptCorvelObject *object)
{
    // The view deletes its script object and makes a new one when the page's window object is
    // cleared, so the connection is made anew for each object; the old one ends with the deleted
    // object.
    connect(object, &JavaScriptCorvelObject::closeWindowRequested, this, &CorvelWebViewDialog::closeWindowRequested);
}

void CorvelWebViewDialog::closeWindowRequested(int result)
{
    // Before the first layout the request is just noted, and initialLayoutCompleted() acts on it.
    if (hasNoSizeYet()) {
        closeBeforeLayout = true;
        return;
    }
    done(result);
}

void CorvelWebViewDialog::initialLayoutCompleted()
{
    // Only the first page places the dialog.
    if (!hasNoSizeYet())
        return;
    if (closeBeforeLayout) {
        // The zero timer closes the dialog from the event loop, after the page has returned from
        // its layout signal.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    applyGeometry();
}

// Reads the style into a size, limits and flags without touching the dialog. Limits are recorded
// here and enforced by applyGeometry().
Placement CorvelWebViewDialog::placement(const WebViewStyle &style, const QRect &available,
                                         const QFontMetrics &metrics, const QSize &contents)
{
    Placement p;
    int width = 0, height = 0;
    double ratio = 1.618;
    static const QMap<QString, double> ratios{{QStringLiteral("golden"), 1.618},
                                              {QStringLiteral("four-by-three"), 1.333},
                                              {QStringLiteral("sixteen-by-nine"), 1.778}};
    // In name order: of "max-width", "min-width" and "width" the last one decides.
    for (auto it = style.cbegin(); it != style.cend(); ++it) {
        const QString &name = it.key();
        const QString &text = it.value().text;
        if (name == QLatin1String("width") || name == QLatin1String("min-width")
            || name == QLatin1String("max-width")) {
            // A result of 0 keeps the width and limit of an earlier entry.
            if (const int w = extent(it.value(), available.width(), metrics.averageCharWidth(), contents.width())) {
                width = w;
                p.widthLimit = limitOf(name);
            }
        } else if (name == QLatin1String("height") || name == QLatin1String("min-height")
                   || name == QLatin1String("max-height")) {
            if (const int h = extent(it.value(), available.height(), metrics.lineSpacing(), contents.height())) {
                height = h;
                p.heightLimit = limitOf(name);
            }
        } else if (name == QLatin1String("aspect-ratio")) {
            // An unknown name keeps the ratio as it is, 1.618 by default.
            ratio = ratios.value(text, ratio);
        } else if (name == QLatin1String("alignment")) {
            p.alignment = alignmentOf(text);
        } else if (name == QLatin1String("resize")) {
            // "saved" also leaves the dialog resizable; "disabled" alone fixes its size.
            p.resizable = text != QLatin1String("disabled");
            p.saveSize = text == QLatin1String("saved");
        } else if (name == QLatin1String("position")) {
            p.savePosition = text == QLatin1String("saved");
        }
    }
    // A single given side yields the other: a width of 800 at four-by-three gives a height of 600,
    // a height of 300 at sixteen-by-nine a width of 533. With neither given both stay 0.
    if (height && !width)
        width = int(height * ratio);
    else if (width && !height)
        height = int(width / ratio);
    // Each side is cut on its own, so the ratio may be lost: 1456 by 900 on an available 1280 by
    // 1000 becomes 1280 by 900.
    p.size = QSize(qMin(width, available.width()), qMin(height, available.height()));
    return p;
}

QPoint CorvelWebViewDialog::alignedCorner(Placement::Alignment alignment, const QRect &available, const QSize &size)
{
    const int aw = available.width(), ah = available.height(), w = size.width(), h = size.height();
    // For 800 by 600 on an available 1920 by 1040 that begins at 0, 0 the centred corner is 560,
    // 220.
    const int centreX = available.left() + aw / 2 - w / 2, centreY = available.top() + ah / 2 - h / 2;
    switch (alignment) {
    case Placement::None:
    case Placement::TopLeft:
        return QPoint(0, 0);
    case Placement::TopRight:
        return QPoint(aw - w, 0);
    case Placement::BottomLeft:
        return QPoint(0, ah - h);
    case Placement::BottomRight:
        return QPoint(aw - w, ah - h);
    case Placement::Top:
        return QPoint(centreX, 0);
    case Placement::Bottom:
        return QPoint(centreX, ah - h);
    case Placement::Left:
        return QPoint(0, centreY);
    case Placement::Right:
        return QPoint(aw - w, centreY);
    case Placement::Centre:
        break;
    }
    return QPoint(centreX, centreY);
}

QRect CorvelWebViewDialog::storedGeometry()
{
    // The object name is part of the settings path, so a dialog without one has nothing stored,
    // and closeEvent() then finds no geometryValue to write to.
    if (objectName().isEmpty())
        return QRect();
    // Created on the first call and kept, since closeEvent() writes through the same value.
    if (!geometryValue) {
        const QString internal = QStringLiteral("(Internal)");
        geometryClass = new PropertyClass(QStringLiteral("Environment/WebViewDialogs/") + objectName()
                                              + QStringLiteral("/Geometry"),
                                          PropertyType::String, internal, internal, internal, internal, QString(), 0);
        geometryValue = new EnvironmentPropertyValue(geometryClass, 1);
    }
    return geometryValue->rectValue();
}

void CorvelWebViewDialog::applyGeometry()
{
    const QRect available = screen()->availableGeometry();
    const Placement p = placement(style, available, fontMetrics(), view->page()->mainFrame()->contentsSize());
    if (style.contains(QStringLiteral("opacity")))
        setWindowOpacity(style.text(QStringLiteral("opacity")).toDouble());
    if (style.contains(QStringLiteral("debug")))
        debugEnabled = style.text(QStringLiteral("debug")) == QLatin1String("enabled");

    QSize size = p.size;
    QPoint corner = alignedCorner(p.alignment, available, size);
    bool storedCorner = false;
    // Dialogs that save neither size nor position skip storedGeometry(), so no setting is created
    // for them.
    if (p.saveSize || p.savePosition) {
        const QRect stored = storedGeometry();
        if (!stored.isNull()) {
            // With just the position saved, the stored corner is joined to the size from the
            // style.
            QRect candidate = p.saveSize ? stored : QRect(stored.topLeft(), size);
            // With just the size saved, the old corner must not decide whether the rectangle is
            // still on a screen.
            if (!p.savePosition)
                candidate.moveTopLeft(QPoint(0, 0));
            // A rectangle left behind on a screen that is gone no longer counts.
            if (candidate.intersects(screen()->virtualGeometry())) {
                size = candidate.size();
                // The alignment is worked out again because the stored size may differ from the
                // one used above.
                corner = p.savePosition ? candidate.topLeft() : alignedCorner(p.alignment, available, size);
                storedCorner = p.savePosition;
            }
        }
    }
    // The stored rectangle is the one inside the frame, so a dialog does not creep by its frame on
    // every run.
    if (storedCorner)
        setGeometry(QRect(corner, size));
    else
        move(corner);
    // A fixed size sets both bounds at once, so the separate limits below do not apply.
    if (!p.resizable) {
        setFixedSize(size);
        return;
    }
    // A minimum lets the user enlarge the dialog but not shrink it below the starting width; a
    // maximum does the reverse.
    if (p.widthLimit == Placement::Minimum)
        setMinimumWidth(size.width());
    else if (p.widthLimit == Placement::Maximum)
        setMaximumWidth(size.width());
    if (p.heightLimit == Placement::Minimum)
        setMinimumHeight(size.height());
    else if (p.heightLimit == Placement::Maximum)
        setMaximumHeight(size.height());
    // Needed after move(), which sets the corner alone.
    resize(size);
}

void CorvelWebViewDialog::keyPressEvent(QKeyEvent *event)
{
    // Other keys go on to QDialog, which keeps its own handling such as Escape.
    if (!debugEnabled || !isWebInspectorKey(event)) {
        QDialog::keyPressEvent(event);
        return;
    }
    // The inspector is created once; later presses of the key just hide or show it.
    if (webInspector) {
        webInspector->setVisible(webInspector->isHidden());
        return;
    }
    // The cast holds because the constructor installs a QVBoxLayout.
    webInspector = openWebInspector(static_cast<QBoxLayout *>(layout()), view, this);
    setSizeGripEnabled(true);
    // The present size becomes the minimum, and the maximum is raised to the available screen.
    // Otherwise a fixed size or maximum from the style would stop the dialog growing by the 240
    // pixels added below.
    setMinimumSize(size());
    setMaximumSize(screen()->availableGeometry().size());
    resize(width(), height() + 240);
}

void CorvelWebViewDialog::closeEvent(QCloseEvent *event)
{
    // geometry() leaves out the window frame, matching the setGeometry() call that restores it in
    // applyGeometry().
    if (geometryValue)
        geometryValue->setRectValue(geometry());
    QDialog::closeEvent(event);
}
