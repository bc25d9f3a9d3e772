#pragma once
// An ordered list of values of every kind, as property lists show them. It deletes the values whose
// auto-delete flag is set; the others (environment settings) belong to their creators.
#include <QList>

class PropertyValue;

class PropertyValueList : public QList<PropertyValue *>
{
public:
    // Kind 1 (low byte): the window showing the list deletes it when it shows another; 0: owned elsewhere.
    explicit PropertyValueList(int kind) : kindValue(kind) {}
    PropertyValueList(const PropertyValueList &) = delete;
    PropertyValueList &operator=(const PropertyValueList &) = delete;
    ~PropertyValueList();

    int kind() const { return kindValue; }

private:
    int kindValue;
};
