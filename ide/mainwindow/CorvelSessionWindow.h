#pragma once
// The main window as the session file sees it: the window's own properties, its macro table and
// its open editors by window group.
#include <settings/SessionFile.h>
#include <settings/SessionObject.h>

#include <memory>
#include <vector>

class CorvelWindow;
class Edit;
class WindowGroup;

class CorvelSessionWindow : public SessionWindow
{
public:
    explicit CorvelSessionWindow(CorvelWindow *window) : window(window) {}
    ~CorvelSessionWindow() override;

    QObject *sessionWindowObject() override;
    const char *sessionWindowClass() const override { return "CorvelWindow"; }
    QList<SessionEditor *> edits() override;
    SessionEditor *focusedEditor() override;
    QString windowGroupOf(SessionEditor *editor) override;
    QList<SessionEditor *> groupEdits(const QString &group) override;
    bool hasWindowGroup(const QString &name) override;
    SessionEditor *openBinaryFile(const QString &path, const QString &group) override;
    SessionEditor *openTextFile(const QString &path, const QString &codecName, const QString &group) override;
    SessionEditor *openFile(const QString &path) override;
    void refreshConfigurationChooser() override;
    void focusEdit(SessionEditor *editor) override;
    const SystemMacros &systemMacros() const override;

private:
    // An editor with the file the session names it by; the editor writes its own state.
    class Entry : public SessionEditor
    {
    public:
        explicit Entry(Edit *edit) : edit(edit) {}
        QString filePath() const override;
        void saveSession(QDomDocument &document, QDomElement &element, const QString &sessionDirectory) override;
        void restoreSession(QDomDocument &document, const QDomElement &element,
                            const QString &sessionDirectory) override;

        Edit *const edit;
    };

    SessionEditor *entryFor(Edit *edit);
    static WindowGroup *group(const QString &name);

    CorvelWindow *window;
    std::vector<std::unique_ptr<Entry>> entries;
};
