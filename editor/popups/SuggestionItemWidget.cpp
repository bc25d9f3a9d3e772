#include "SuggestionItemWidget.h"
#include "CodeEditSuggestion.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QtMath>

#include <algorithm>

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

QLabel *rowTextLabel(const QString &text, QWidget *parent)
{
    QString plain;
    if (!shownAsPlainText(text, plain))
        return textLabel(text, Qt::RichText, parent);
    return textLabel(plain, Qt::PlainText, parent);
}

// The detail is the rich text "<b>detail</b> ". Shown plain, the text takes the bold font and the
// label the size that the rich layout gives the whole, with the regular space after the text;
// measuring it so costs a fraction of laying the label out.
class PlainDetailLabel : public QLabel
{
public:
    PlainDetailLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
    {
        setTextFormat(Qt::PlainText);
        QFont bold = parent->font();
        bold.setBold(true);
        setFont(bold);
        const QFontMetricsF metrics(bold);
        const qreal space = QFontMetricsF(parent->font()).horizontalAdvance(QLatin1Char(' '));
        size = QSize(qCeil(metrics.horizontalAdvance(text) + space), qCeil(metrics.height()));
    }
    QSize sizeHint() const override { return size; }
    QSize minimumSizeHint() const override { return size; }

private:
    QSize size;
};

QLabel *detailLabel(const QString &detail, QWidget *parent)
{
    QString plain;
    if (!shownAsPlainText(detail + QLatin1Char(' '), plain))
        return textLabel(QStringLiteral("<b>") + detail + QStringLiteral("</b> "), Qt::RichText, parent);
    plain.chop(1);
    return new PlainDetailLabel(plain, parent);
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
    layout->addWidget(rowTextLabel(suggestion->label(), this));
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
    painter.setPen(palette().color(QPalette::Highlight));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
