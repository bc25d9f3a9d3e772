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
    // A new record of that program, made the current one.
    State *appendCurrent(const QString &name)
    {
        auto state = std::make_unique<State>();
        state->name = name;
        return currentState = append(std::move(state));
    }
    // As a debug session starts: a current record of that program when there is none yet (true),
    // else the program's name for a current record restored without one.
    bool startProgram(const QString &name)
    {
        if (!currentState) {
            appendCurrent(name);
            return true;
        }
        if (currentState->name.isEmpty())
            currentState->name = name;
        return false;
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
