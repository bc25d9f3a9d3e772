#pragma once
// The tree list of debugger values shared by the locals, globals, autos and watch windows: the
// debugger lists values into it through the listing visitor, rows are kept from stop to stop with
// the user's choices, changed values are marked and rows no longer listed are removed.
#include <base/core/Path.h>
#include <debugger/frontend/EvaluationContext.h>
#include <gui/lists/CorvelListView.h>
#include <toolchain/gcc/hostdebug/VariableListBuilder.h>

#include <memory>
#include <vector>

class CorvelAction;
class CorvelPopupMenu;
class DisplayWindow;
class ElfDwarfFrame;
class EnvironmentPropertyValue;
class PropertyValueList;
class Q3ActionGroup;
class QComboBox;
class VariableViewDynamicTip;
class VariableViewItem;
class VariableWindow;

class VariableView : public CorvelListView, public VariableListBuilder
{
    Q_OBJECT

public:
    enum { ExpressionColumn, ValueColumn, AddressColumn, SizeColumn, TypeColumn, OrdinalColumn };
    // The per-window settings, in the order install() reads them.
    enum Option { ShowAddress, ShowSize, ShowType, ShowMemberFunctions, ShowDigitSeparator, ShowStructOffsets, OptionCount };

    VariableView(QWidget *parent, bool watch);
    ~VariableView() override;

    // Refills the view for the frame; a null frame lists nothing (watches use their own scope).
    virtual void rebuild(ElfDwarfFrame *frame) = 0;
    // Evaluates an expression into the view; throws ParserException, empty without a debug session.
    void addExpression(const EvaluationContext &context, const QString &name, const QString &expression);
    // The view's part of a variable window's construction; the index selects the settings.
    static void install(VariableWindow *window, VariableView *view, const QString &stoppedMessage, int windowIndex);
    static QString windowName(int windowIndex);

    bool isWatchView() const { return watch; }
    int characterWidth() const { return charWidth; }
    EnvironmentPropertyValue *option(Option which) const { return options[which]; }
    bool optionOn(Option which) const;
    unsigned nextOrdinal() { return rowCounter++; }
    void clear() override;
    VariableViewItem *selectedRow() const;
    VariableViewItem *lastTopLevelRow() const;
    void setCurrentParent(VariableViewItem *row) { currentParent = row; }
    void setSpareRow(VariableViewItem *row) { spareRow = row; }
    void clearPendingQueries() { pointerQueryPending = arrayQueryPending = false; }
    // Removes every stale row with its subtree and forgets the current parent.
    void removeStaleRows();
    // The end of a listing pass: stale rows removed, actions brought up to date, a repaint.
    void finishListing();
    void ensurePlaceholderRow();
    void ageTopLevelRows();
    void removeRowsAged(unsigned minimumAge);
    // The current frame of the main window and its context for a row.
    static ElfDwarfFrame *mainFrame();
    static EvaluationContext rowContext(const VariableViewItem *row);

    // Display formats.
    static int defaultDisplayFormat();
    static QString formatValue(const ExpressionValue &value, int format, bool separators);
    static int effectiveFormat(const VariableViewItem *row);
    void setFormatRecursive(VariableViewItem *row, int format);
    void updateActions(VariableViewItem *row);
    void relistItem(VariableViewItem *row, int mode, int count, const QString &listField, int start);
    CorvelAction *formatAction(int format) const;
    CorvelAction *deleteAllWatchesAction() const { return deleteAllAction; }
    // The actions of the window's tool strip, in its order.
    void addToolActions(QWidget *strip);
    CorvelPopupMenu *contextMenu() const { return menu; }

    // The expression a data command evaluates for a row's expression.
    static QString dataCommandExpression(int command, const QString &expression);
    enum DataCommand { SetToZero, SetToOne, Increment, Decrement, Invert, Negate };

    // The row's property sheet, each value with its class; made once for every view.
    static void createPropertyClasses();
    static std::unique_ptr<PropertyValueList> propertyValues(const VariableViewItem *row);

    // Column widths from the view width and the three optional widths.
    void updateColumnWidths(int addressWidth, int sizeWidth, int typeWidth);

    // "<tr><td align="right"><b>label</b></td><td>text</td></tr>"
    static QString tooltipRow(const QString &label, const QString &text);
    static void setComboBoxText(QComboBox *combo, const QString &text);

    // The listing visitor; an entry's handle is its row.
    void begin(const void *context) override;
    int isStringType(const QString &expression, const QString &targetType, uint64_t pointer, int &count) override;
    int isCharArrayType(const QString &expression, const QString &type, int &first, int &count) override;
    void *addValue(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                   const QString &extra) override;
    int beginStruct(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                    const QString &extra, uint32_t byteSize) override;
    void endStruct(int handle) override;
    int beginArray(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                   const QString &extra, uint64_t byteSize) override;
    void endArray(int handle) override;
    void end() override;
    XMLElement *listDisplaySpec(const QString &expression) override;
    bool showMemberFunctions(const QString &expression) override;

public slots:
    void deleteWatch();
    void deleteAllWatches();
    void del();
    void dataIncrement();
    void dataDecrement();
    void dataSetToZero();
    void dataSetToOne();
    void dataInvert();
    void dataNegate();
    void properties();
    void locateMemory();
    virtual void contextMenuRequested(Q3ListViewItem *item, const QPoint &point, int column);
    void changeSortColumn(int section);
    void displayModeChanged(EnvironmentPropertyValue *value);
    void environmentOptionChanged(EnvironmentPropertyValue *value);
    void selectionChanged(Q3ListViewItem *item);
    void itemExpanded(Q3ListViewItem *item);
    void showAsBinary(bool on);
    void showAsOctal(bool on);
    void showAsDecimal(bool on);
    void showAsUnsigned(bool on);
    void showAsHexadecimal(bool on);
    void showAsAscii(bool on);
    void showAsString();
    void showAsArray();
    void showAsValue();
    void showAsList();
    void clickedItem(Q3ListViewItem *item, const QPoint &point, int column);
    void renamedItem(Q3ListViewItem *item, int column, const QString &text);
    void updateColumnWidths();
    void initialiseColumnWidths();
    void updateColumn(int column, int characters, EnvironmentPropertyValue *setting);
    void updateAddressColumn();
    void updateSizeColumn();
    void updateTypeColumn();

protected:
    void viewportResizeEvent(QResizeEvent *e) override;
    VariableViewItem *findItem(const QString &expression) const;
    // Creates or updates the row of a listed value; the start of addValue and the two begins.
    VariableViewItem *listRow(const QString &name, const QString &expression, const ExpressionValue &value,
                              const QString &type, const QString &address, unsigned byteSize, unsigned bitSize);

private:
    void createActions();
    void showAsFormat(bool on, int format);
    void runDataCommand(DataCommand command);
    // The array-slice dialog, proposing the row's start and count; false when cancelled.
    bool askArraySlice(VariableViewItem *row, int &start, int &count);
    void deleteSelectedWatch();
    VariableViewItem *beginGroup(const QString &name, const QString &expression, const ExpressionValue &value,
                                 const QString &type, const QString &extra, unsigned byteSize);

    VariableViewItem *currentParent = nullptr;
    std::vector<VariableViewItem *> parents;
    EvaluationContext context;
    bool pointerQueryPending = false, arrayQueryPending = false;
    int pendingCount = 0;
    bool lastPointerWasString = false;
    Q3ActionGroup *formatGroup = nullptr, *displayGroup = nullptr;
    CorvelAction *formatActions[6] = {};
    CorvelAction *stringAction = nullptr, *arrayAction = nullptr, *valueAction = nullptr, *listAction = nullptr;
    CorvelAction *deleteAllAction = nullptr;
    VariableViewItem *spareRow = nullptr;
    bool watch;
    VariableViewDynamicTip *dynamicTip = nullptr;
    CorvelPopupMenu *menu = nullptr;
    int charWidth = 8;
    bool settingActions = false;
    unsigned rowCounter = 0;
    EnvironmentPropertyValue *options[OptionCount] = {};
    friend class VariableViewItem;
};
