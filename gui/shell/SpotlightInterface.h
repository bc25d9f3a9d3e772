#pragma once
// What a window offers the IDE-wide search: it adds its matches for a text to a result list.
class HistoryManager;
class QString;

class SpotlightInterface
{
public:
    virtual ~SpotlightInterface() = default;
    virtual void search(const QString &text, HistoryManager *results) = 0;
};
