#include "SuggestionItemWidget.h"
#include "CodeEditSuggestion.h"
#include "OutlineFill.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <memory>

namespace {

// Row texts are rich text. One without tags, runs of spaces or other whitespace, whose entities
// are those that escaping plain text makes, shows the same as plain text without its leading
// space, and a plain label costs a fraction of a rich one to build, lay out and paint. Returns
// false when only the rich layout shows the text right.
bool shownAsPlainText(const QString &rich, QString &plain)
{
    if (rich.contains(QLatin1String("  ")) || std::any_of(rich.begin(), rich.end(), [](QChar c) {
            return c == QLatin1Char('<') || (c.isSpace() && c != QLatin1Char(' '));
        }))
        return false;
    static const std::pair<QLatin1String, QChar> entities[] = {{QLatin1String("&lt;"), QLatin1Char('<')},
                                                               {QLatin1String("&gt;"), QLatin1Char('>')},
                                                               {QLatin1String("&amp;"), QLatin1Char('&')},
                                                               {QLatin1String("&quot;"), QLatin1Char('"')}};
    plain.clear();
    for (int i = rich.startsWith(QLatin1Char(' ')) ? 1 : 0; i < rich.size(); ++i) {
        if (rich[i] != QLatin1Char('&')) {
            plain += rich[i];
            continue;
        }
        const auto *entity = std::find_if(std::begin(entities), std::end(entities),
                                          [&](const auto &e) { return rich.midRef(i).startsWith(e.first); });
        if (entity == std::end(entities))
            return false;
        plain += entity->second;
        i += entity->first.size() - 1;
    }
    return true;
}

QLabel *textLabel(const QString &text, Qt::TextFormat format, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(format);
    return label;
}

// A plain label sized as the rich layout sizes its text: the advance of the text, then what follows
// it there (the regular space after a bold detail) or else the overhang of its last character.
// Measuring so costs a fraction of laying the label out. Left-to-right Latin-1 text is drawn from a
// layout of its own, made at the first painting (most rows of a long list are never painted),
// where the label would draw it and without the style's cost.
class PlainTextLabel : public QLabel
{
public:
    PlainTextLabel(const QString &text, const QFont &font, qreal following, QWidget *parent) : QLabel(text, parent)
    {
        setTextFormat(Qt::PlainText);
        setFont(font);
        const QFontMetricsF metrics(font);
        const qreal end = following > 0 ? following : qMax(qreal(0), -metrics.rightBearing(text.back()));
        size = QSize(qCeil(metrics.horizontalAdvance(text) + end), qCeil(metrics.height()));
        ownLayout = !isRightToLeft() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
    }
    QSize sizeHint() const override { return size; }
    QSize minimumSizeHint() const override { return size; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (!ownLayout) {
            QLabel::paintEvent(event);
            return;
        }
        if (!layout) {
            layout = std::make_unique<QTextLayout>(text(), font());
            QTextOption option;
            option.setTextDirection(Qt::LeftToRight);
            option.setWrapMode(QTextOption::ManualWrap);
            layout->setTextOption(option);
            layout->beginLayout();
            layout->createLine().setPosition(QPointF(0, 0));
            layout->endLayout();
        }
        // As the style draws a label's text: in its foreground colour, centred vertically.
        const QFontMetricsF metrics(font());
        QPainter painter(this);
        painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
        layout->draw(&painter, QPointF(0, (height() - metrics.ascent() - metrics.descent()) / 2));
    }

private:
    QSize size;
    bool ownLayout = false;
    std::unique_ptr<QTextLayout> layout;
};

QLabel *rowTextLabel(const QString &text, QWidget *parent)
{
    QString plain;
    if (!shownAsPlainText(text, plain))
        return textLabel(text, Qt::RichText, parent);
    if (plain.isEmpty())
        return textLabel(plain, Qt::PlainText, parent);
    return new PlainTextLabel(plain, parent->font(), 0, parent);
}

// The detail is the rich text "<b>detail</b> ": shown plain, in the bold font.
QLabel *detailLabel(const QString &detail, QWidget *parent)
{
    QString plain;
    if (!shownAsPlainText(detail + QLatin1Char(' '), plain))
        return textLabel(QStringLiteral("<b>") + detail + QStringLiteral("</b> "), Qt::RichText, parent);
    plain.chop(1);
    QFont bold = parent->font();
    bold.setBold(true);
    return new PlainTextLabel(plain, bold, QFontMetricsF(parent->font()).horizontalAdvance(QLatin1Char(' ')), parent);
}

} // namespace

SuggestionItemWidget::SuggestionItemWidget(CodeEditSuggestion *suggestion, const QPixmap &icon, const QFont &font)
    : shown(suggestion)
{
    setFont(font);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *picture = new QLabel(this);
    if (!icon.isNull())
        picture->setPixmap(icon);
    layout->addWidget(picture);
    layout->addWidget(rowTextLabel(suggestion->text(), this));
    layout->addStretch();
    const QString detail = suggestion->detail();
    if (!detail.isEmpty())
        layout->addWidget(detailLabel(detail, this));
}

SuggestionItemWidget::~SuggestionItemWidget() = default;

void SuggestionItemWidget::setRow(QListWidget *owner, QListWidgetItem *row)
{
    list = owner;
    item = row;
}

void SuggestionItemWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The first row is what accepting takes while no row is current.
    if (!list || list->currentRow() >= 0 || list->row(item) != 0)
        return;
    QPainter painter(this);
    fillOutline(painter, rect(), palette().color(QPalette::Highlight));
}
