#include "CorvelDialog.h"

#include "DisclosurePanel.h"
#include "DisclosureWidget.h"

#include <base/core/ProductInformation.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/paint/FillStyle.h>
#include <gui/q3/Q3HBoxLayout.h>
#include <gui/qtx/QTxWidgets.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

QWidget *applicationMainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w))
            return w;
    return nullptr;
}

} // namespace

CorvelDialog::CorvelDialog(QWidget *parent, const char *name, bool modal, const char *geometryKey,
                           QSize defaultSize, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    init(name, modal, geometryKey, defaultSize);
}

CorvelDialog::CorvelDialog(QWidget *parent, const char *name, bool modal, const char *geometryKey,
                           int defaultCharacters, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    init(name, modal, geometryKey, QTx::sizeForCharacters(font(), defaultCharacters, 2));
}

void CorvelDialog::init(const char *name, bool modal, const char *geometryKey,
                             QSize defaultSize)
{
    if (name)
        setObjectName(QLatin1String(name));
    setModal(modal);
    // A busy cursor left over from the caller would sit on top of the dialog for its whole life.
    if (const QCursor *cursor = QApplication::overrideCursor()) {
        savedCursor = *cursor;
        cursorWasOverridden = true;
        QApplication::restoreOverrideCursor();
    }
    if (name && *name)
        setCaption(GUIBuilder::lookupString(QString::fromLatin1(name).section(QLatin1Char(':'), 0, 0) +
                                            QStringLiteral(".caption")));
    if (QWidget *window = applicationMainWindow())
        setWindowIcon(window->windowIcon());
    QTx::followDarkTheme(this, darkIcons());
    if (geometryKey && *geometryKey) {
        // The "(Internal)" page keeps the setting out of the options dialogs.
        const QString internal = QStringLiteral("(Internal)");
        geometryClass = new PropertyClass(QStringLiteral("Environment/%1/Geometry").arg(QLatin1String(geometryKey)),
                                          PropertyType::String, internal, internal, internal, internal, QString(), 0);
        geometryValue = new EnvironmentPropertyValue(geometryClass, 1);
    }
    QRect rect = geometryValue ? geometryValue->rectValue() : QRect();
    if (rect.isNull() && defaultSize.isValid())
        rect = centredRect(parentWidget(), defaultSize);
    applyGeometry(rect);
}

CorvelDialog::~CorvelDialog()
{
    if (cursorWasOverridden)
        QApplication::setOverrideCursor(savedCursor);
    delete geometryValue;
    delete geometryClass;
}

QString CorvelDialog::buttonCaption(int code)
{
    static const char *const captions[] = {
        "OK", "Cancel", "&Yes", "&No", "&Abort", "&Retry", "&Ignore", "Yes to &All", "N&o to All",
        "Save &All", "Save &None", "&Install", "&Overwrite", "As &Binary", "As &Text", "Save &As", "&Save",
        "C&lose", "&Back", "&Forward", "< &Prev", "&Next >", "Go To", "&Recover", "&Discard"};
    const int n = int(sizeof captions / sizeof captions[0]);
    return code >= 1 && code <= n ? QString::fromLatin1(captions[code - 1]) : QString();
}

QVBoxLayout *CorvelDialog::mainLayout()
{
    if (!layout) {
        layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    return layout;
}

QFrame *CorvelDialog::headerFrame()
{
    if (!header) {
        header = new QFrame(this);
        header->setObjectName(QStringLiteral("corvel-dialog-header-frame"));
        header->setBackgroundRole(QPalette::Base);
        header->setAutoFillBackground(true);
        mainLayout()->addWidget(header, 0);
    }
    return header;
}

CorvelFrame *CorvelDialog::mainFrame()
{
    if (!main) {
        main = new CorvelFrame(this, "corvel-dialog-main-frame");
        main->setFrameStyle(QFrame::NoFrame);
        mainLayout()->addWidget(main, 100);
    }
    return main;
}

CorvelFrame *CorvelDialog::buttonFrame(bool withSizeGrip)
{
    if (!buttonRow) {
        buttonRow = new CorvelFrame(this, "corvel-dialog-button-frame");
        buttonRow->setFrameStyle(QFrame::NoFrame);
        mainLayout()->addWidget(buttonRow, 0);
        if (withSizeGrip)
            buttonRow->addSizeGrip();
    }
    return buttonRow;
}

CorvelFrame *CorvelDialog::optionsFrame(bool)
{
    // The main button frame draws no separator, so a separated frame looks the same.
    if (!options) {
        options = new CorvelFrame(this, "corvel-dialog-button-frame");
        options->setFrameStyle(QFrame::NoFrame);
        mainLayout()->addWidget(options, 0);
        options->show();
    }
    return options;
}

void CorvelDialog::addPropertyDescription(const QString &description)
{
    auto *row = new QHBoxLayout(optionsFrame(false));
    row->setContentsMargins(11, 11, 11, 11);
    row->setSpacing(0);
    auto *label = new QLabel(description, options);
    label->setObjectName(QStringLiteral("property-description"));
    label->setMargin(0);
    label->setFrameStyle(QFrame::NoFrame);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setOpenExternalLinks(true);
    row->addWidget(label);
    setMinimumSize(sizeHint());
}

void CorvelDialog::setHeader(const QString &text)
{
    setHeader(text, FillStyle(46));
}

void CorvelDialog::setHeader(const QString &text, const FillStyle &style)
{
    QFrame *frame = headerFrame();
    if (!titleLabel) {
        auto *row = new Q3HBoxLayout(frame, 0, 0);
        titleLabel = new MessageBoxTitleLabel(text, frame, false);
        row->addWidget(titleLabel, 100);
    } else {
        titleLabel->setText(text);
    }
    titleLabel->setFillStyle(style);
}

void CorvelDialog::setHeaderText(const QString &text)
{
    if (!titleLabel)
        setHeader(text);
    titleLabel->setText(text);
    titleLabel->setVisible(!text.isEmpty());
}

void CorvelDialog::setHeaderIcon(const QPixmap &pixmap)
{
    if (!titleLabel)
        setHeader(QString());
    titleLabel->setIcon(pixmap);
}

void CorvelDialog::addButtons(int button0, int button1, int button2, int leadingSpace)
{
    // A later button without an earlier one is a caller's slip: fall back to a lone OK.
    if ((button2 && !button1) || (button1 && !button0))
        button0 = button1 = button2 = 0;
    const int args[3] = {button0, button1, button2};
    CorvelFrame *frame = buttonFrame(true);
    auto *row = new Q3HBoxLayout(frame, 11, 8);
    if (leadingSpace)
        row->addSpacing(leadingSpace);
    row->addStretch(100);
    for (int i = 0; i < 3; ++i) {
        int kind = args[i] & 0xff;
        if (kind > LastButtonKind || (i == 0 && kind == 0))
            kind = Ok;
        // Each button counts only when all before it do, so the first always does.
        if (kind == 0 || count != i)
            break;
        ids[i] = kind;
        flagBytes[i] = args[i] & 0xff00;
        if (args[i] & DefaultButton)
            defaultIndex = i;
        if (args[i] & EscapeButton)
            escapeIndex = i;
        ++count;
    }
    for (int i = 0; i < count; ++i) {
        auto *b = new QPushButton(buttonCaption(ids[i]), frame);
        b->setObjectName(QStringLiteral("button%1").arg(i + 1));
        if (i == defaultIndex) {
            b->setDefault(true);
            b->setFocus(Qt::OtherFocusReason);
        }
        b->setAutoDefault(!(flagBytes[i] & NoAutoDefault));
        b->setFocusPolicy(Qt::StrongFocus);
        row->addWidget(b, 0);
        if (!(flagBytes[i] & NoButtonClicked)) // by name, so that a subclass's own slot answers first
            connect(b, SIGNAL(clicked()), this, SLOT(buttonClicked()));
        buttons[i] = b;
    }
    for (int i = 0; i < count; ++i) {
        if (flagBytes[i] & RejectButton)
            connect(buttons[i], &QPushButton::clicked, this, &CorvelDialog::reject);
        if (flagBytes[i] & AcceptButton)
            connect(buttons[i], &QPushButton::clicked, this, &CorvelDialog::accept);
    }
}

DisclosurePanel *CorvelDialog::extensionPanel()
{
    if (!extension) {
        extension = new DisclosurePanel(1, QString(), mainFrame(), nullptr, 1.0);
        extension->setBackgroundMode(mainFrame()->backgroundRole());
        connect(extension->disclosureWidget(), &DisclosureWidget::revealed, this, &CorvelDialog::toggleExtension);
        connect(extension->disclosureWidget(), &DisclosureWidget::concealed, this, &CorvelDialog::toggleExtension);
    }
    return extension;
}

int CorvelDialog::buttonIndex(int id) const
{
    for (int i = 0; i < count; ++i)
        if (ids[i] == id)
            return i;
    return -1;
}

QPushButton *CorvelDialog::button(int id) const
{
    const int i = buttonIndex(id);
    return i < 0 ? nullptr : buttons[i];
}

void CorvelDialog::buttonClicked()
{
    int result = 0;
    for (int i = 0; i < count; ++i)
        if (sender() == buttons[i]) {
            result = ids[i];
            break;
        }
    done(result);
}

QRect CorvelDialog::centredRect(QWidget *parent, QSize size)
{
    const QSize area = parent ? parent->size() : QTx::desktopGeometry().size();
    return QRect((area.width() - size.width()) / 2, (area.height() - size.height()) / 2, size.width(), size.height());
}

void CorvelDialog::applyGeometry(const QRect &rect)
{
    const QRect visible = rect & QTx::desktopGeometry();
    if (visible.isEmpty()) {
        if (rect.width() > 0 && rect.height() > 0)
            resize(rect.size());
    } else {
        setGeometry(visible);
    }
}

void CorvelDialog::saveGeometry()
{
    if (geometryValue)
        geometryValue->setRectValue(geometry());
}

void CorvelDialog::accept()
{
    saveGeometry();
    QDialog::accept();
}

void CorvelDialog::reject()
{
    saveGeometry();
    QDialog::reject();
}

void CorvelDialog::toggleExtension()
{
    if (!extension)
        return;
    const QSize &size = sizes[extension->disclosureWidget()->isConcealed() ? 1 : 0];
    if (size.width() >= 0 && size.height() >= 0)
        setFixedSize(size);
}

void CorvelDialog::setCaption(const QString &caption)
{
    setWindowTitle(caption.isEmpty() ? QString::fromLatin1(corvelBrandingName()) : caption);
}

void CorvelDialog::resizeEvent(QResizeEvent *event)
{
    const int i = extension ? (extension->disclosureWidget()->isConcealed() ? 1 : 0) : 1;
    sizes[i] = event->size();
    QDialog::resizeEvent(event);
}
