#pragma once
// What the editor widget is made of besides its views: the document's file and names, the
// built-in key bindings, the timers and the go-to menus, all set up by the constructor.
#include <QAbstractSlider>
#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QTimer>

class QMenu;
struct LanguageSettingsRecord;

class CodeEditWidgetParts
{
public:
    CodeEditWidgetParts(int editorKind, bool splittable) : kindOfEditor(editorKind), splittable(splittable) {}

    QFile file;
    QString fileName;
    QString openedFromFile;
    QString codecName;
    // The settings of the document's language, chosen by the file name's suffix.
    const LanguageSettingsRecord *languageSettings = nullptr;
    int kindOfEditor;
    const bool splittable;
    QMap<int, QByteArray> keyMap;
    QTimer autoRecoveryTimer;
    QTimer blinkTimer;
    QTimer mouseTimer;
    QTimer semanticTokenTimer;
    QMenu *includeFilesMenu;
    QMenu *gotoFunctionMenu;
    QMenu *gotoBookmarkMenu;
    QMenu *gotoBreakpointMenu;
    QPointer<QAbstractSlider> zoomControl;
    bool ready = false;
};
