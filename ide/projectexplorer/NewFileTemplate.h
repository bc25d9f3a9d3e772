#pragma once
// One kind of file that the new-file dialog offers; choosing it creates the file empty, in a
// project folder or on its own, and opens it in an editor of the main window (its Qt parent).
#include <QObject>
#include <QPixmap>

class ProjectElement;
class ProjectItem;

class NewFileTemplate : public QObject
{
    Q_OBJECT

public:
    NewFileTemplate(QObject *parent, const QString &category, const QString &name, const QString &description,
                    const QString &extension, const QPixmap &icon);

    virtual QString category() const { return categoryText; }
    virtual QString name() const { return nameText; }
    virtual QString description() const { return descriptionText; }
    // Without the dot; may be empty.
    virtual QString extension() const { return extensionText; }
    virtual QPixmap icon() const { return iconPixmap; }
    // Without an item the file is made at `name` (an existing one is emptied only after the user
    // agreed) and opened; the result is none. With a folder item the file is first added there,
    // then made at the new element's path; the result is that element, none when nothing was added.
    virtual ProjectElement *createFile(ProjectItem *item, const QString &name);

protected:
    // A project's new file stays inside the project's directory; one outside is refused with a
    // message naming it. True for an item that lies in no project.
    static bool insideItsProject(ProjectItem *item, const QString &path);
    // Empties or creates the file after the replacement question, then opens it whatever the answer.
    void createAndOpen(const QString &path);

private:
    QString categoryText;
    QString nameText;
    QString descriptionText;
    QString extensionText;
    QPixmap iconPixmap;
};
