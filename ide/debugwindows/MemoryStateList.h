#pragma once
// The per-program settings records of a memory or frame buffer window, in insertion order, with
// the one the window's controls belong to. The list owns the records.
#include <QString>
#include <memory>
#include <vector>

class ProjectElement;
class QDomElement;

// The key of a debugged program's records: its expanded "debug_project_name".
QString debugProgramKey(ProjectElement *element, const QString &configuration);
// A decimal attribute of a session element; the fallback when it is missing or not a number.
int sessionIntAttribute(const QDomElement &element, const char *name, int fallback);

template <typename State>
class MemoryStateList
{
public:
    State *current() const { return currentState; }
    void setCurrent(State *state) { currentState = state; }
    bool isEmpty() const { return states.empty(); }
    const std::vector<std::unique_ptr<State>> &all() const { return states; }
    // The first record of that program, or null.
    State *find(const QString &name) const
    {
        for (const auto &state : states)
            if (state->name == name)
                return state.get();
        return nullptr;
    }
    State *append(std::unique_ptr<State> state)
    {
        states.push_back(std::move(state));
        return states.back().get();
    }
    void clear()
    {
        currentState = nullptr;
        states.clear();
    }

private:
    std::vector<std::unique_ptr<State>> states;
    State *currentState = nullptr;
};
