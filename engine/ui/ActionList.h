// ActionList and BoolActionList: the ordered actions of a button's click and of a toggle's value
// change. Fire runs a copy of the list, so an action may add or remove actions (those take effect
// from the next fire); an action that throws is logged with the owner's name and the rest run.
// Thread: main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

class ActionList {
public:
    void AddListener(std::function<void()> action);
    void RemoveAllListeners() { actions_.clear(); }
    int ListenerCount() const { return static_cast<int>(actions_.size()); }
    // Runs every action in the order added; `owner_name` names the element in error lines.
    void Fire(const std::string &owner_name = "") const;

private:
    std::vector<std::function<void()>> actions_;
};

class BoolActionList {
public:
    void AddListener(std::function<void(bool)> action);
    void RemoveAllListeners() { actions_.clear(); }
    int ListenerCount() const { return static_cast<int>(actions_.size()); }
    void Fire(bool value, const std::string &owner_name = "") const;

private:
    std::vector<std::function<void(bool)>> actions_;
};
