#pragma once
// The base of the suite's dialogs: header, main and button frames, a row of up to three standard
// buttons whose code ends the dialog, a remembered geometry and sizes for an optional extension.
#include <QCursor>
#include <QDialog>
#include <QSize>

class CorvelFrame;
class DisclosurePanel;
class EnvironmentPropertyValue;
class FillStyle;
class MessageBoxTitleLabel;
class PropertyClass;
class QFrame;
class QPushButton;
class QVBoxLayout;

class CorvelDialog : public QDialog
{
    Q_OBJECT

public:
    // Standard button codes (low byte of a button argument) and the flags that may go with them.
    enum ButtonCode {
        Ok = 1, Cancel, Yes, No, Abort, Retry, Ignore, YesToAll, NoToAll, SaveAll, SaveNone, Install,
        Overwrite, AsBinary, AsText, SaveAs, Save, Close, Back, Forward, Prev, Next, GoTo, Recover, Discard
    };
    enum ButtonFlag {
        DefaultButton = 0x100, EscapeButton = 0x200, NoAutoDefault = 0x400, AcceptButton = 0x2000,
        RejectButton = 0x4000, NoButtonClicked = 0x8000
    };
    enum { LastButtonKind = 27 };

    CorvelDialog(QWidget *parent, const char *name, bool modal, const char *geometryKey, QSize defaultSize,
                 Qt::WindowFlags flags = {});
    // The default size is that many average characters of the dialog's font wide, in the golden ratio.
    CorvelDialog(QWidget *parent, const char *name, bool modal, const char *geometryKey, int defaultCharacters,
                 Qt::WindowFlags flags = {});
    ~CorvelDialog() override;

    // The caption of a code, empty for codes without one.
    static QString buttonCaption(int code);

    QVBoxLayout *mainLayout();
    QFrame *headerFrame();
    CorvelFrame *mainFrame();
    MessageBoxTitleLabel *headerLabel() const { return titleLabel; }
    // The frame is made on the first call, with a size grip in its corner when asked for then.
    CorvelFrame *buttonFrame(bool withSizeGrip);
    void setHeader(const QString &text);
    void setHeader(const QString &text, const FillStyle &style);
    // Shows the header label exactly when the text is not empty.
    void setHeaderText(const QString &text);
    void setHeaderIcon(const QPixmap &pixmap);
    void addButtons(int button0, int button1 = 0, int button2 = 0, int leadingSpace = 0);
    // A second frame below the others, made on the first call; later calls return the same frame.
    CorvelFrame *optionsFrame(bool separated);
    // The long description of the edited property in the second frame, as word-wrapped rich text.
    void addPropertyDescription(const QString &description);
    DisclosurePanel *extensionPanel();

    int buttonIndex(int id) const;
    QPushButton *button(int id) const;
    int buttonId(int index) const { return ids[index]; }
    QPushButton *buttonAt(int index) const { return buttons[index]; }
    // The flag bits (0x100 to 0x8000) that came with the code at a row index.
    int buttonFlags(int index) const { return flagBytes[index]; }
    int buttonCount() const { return count; }
    int escapeButtonIndex() const { return escapeIndex; }
    // Null without an escape button rather than a read before the row.
    QPushButton *escapeButton() const { return escapeIndex < 0 ? nullptr : buttons[escapeIndex]; }
    int defaultButtonIndex() const { return defaultIndex; }
    // Index 0 for the revealed extension, 1 for the concealed one or a dialog without extension.
    QSize rememberedSize(int index) const { return sizes[index]; }

    static QRect centredRect(QWidget *parent, QSize size);
    void applyGeometry(const QRect &rect);

public slots:
    void accept() override;
    void reject() override;
    virtual void toggleExtension();
    virtual void setCaption(const QString &caption);
    void buttonClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The common body of both constructors.
    void init(const char *name, bool modal, const char *geometryKey, QSize defaultSize);
    void saveGeometry();

    QVBoxLayout *layout = nullptr;
    PropertyClass *geometryClass = nullptr;
    EnvironmentPropertyValue *geometryValue = nullptr;
    QFrame *header = nullptr;
    CorvelFrame *main = nullptr;
    MessageBoxTitleLabel *titleLabel = nullptr;
    CorvelFrame *buttonRow = nullptr;
    CorvelFrame *options = nullptr;
    QSize sizes[2] = {QSize(-1, -1), QSize(-1, -1)};
    DisclosurePanel *extension = nullptr;
    int count = 0;
    int ids[3] = {0, 0, 0};
    int flagBytes[3] = {0, 0, 0};
    int defaultIndex = -1;
    int escapeIndex = -1;
    QPushButton *buttons[3] = {nullptr, nullptr, nullptr};
    bool cursorWasOverridden = false;
    QCursor savedCursor;
};
