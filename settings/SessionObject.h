#pragma once
// What takes part in a session file: windows and editors write their state into their own element
// and read it back; a null element on reading means the file holds nothing for the object.
class QDomDocument;
class QDomElement;
class QString;

class SessionObject
{
public:
    virtual ~SessionObject();
    // Resets the object's session state before a session is read.
    virtual void clearSession();
    // The session directory is the base of the relative paths the object stores.
    virtual void saveSession(QDomDocument &document, QDomElement &element, const QString &sessionDirectory) = 0;
    virtual void restoreSession(QDomDocument &document, const QDomElement &element,
                                const QString &sessionDirectory) = 0;
};

// An open editor of the session: its file, with what the editor writes about itself.
class SessionEditor : public SessionObject
{
public:
    virtual QString filePath() const = 0;
};
