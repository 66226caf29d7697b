/*
 * Keeps and runs callbacks for plain and bool-valued UI events. AddListener drops empty functions,
 * so Fire can call every entry without checking it.
 */
#include "engine/ui/ActionList.h"

#include "engine/log/Log.h"

#include <exception>

namespace {

void ReportActionError(const std::string &owner_name, const std::exception &e) {
    Log::Error("UI action of '" + owner_name + "' threw: " + e.what());
}

} // namespace

void ActionList::AddListener(std::function<void()> action) {
    if (action) {
        actions_.push_back(std::move(action));
    }
}

void ActionList::Fire(const std::string &owner_name) const {
    // Looping over actions_ itself would break when an action changes it: push_back may move the
    // elements, and RemoveAllListeners would destroy the function that is running.
    auto actions = actions_;
    for (const auto &action : actions) {
        try {
            action();
        } catch (const std::exception &e) {
            ReportActionError(owner_name, e);
        }
    }
}

void BoolActionList::AddListener(std::function<void(bool)> action) {
    if (action) {
        actions_.push_back(std::move(action));
    }
}

void BoolActionList::Fire(bool value, const std::string &owner_name) const {
    auto actions = actions_;
    for (const auto &action : actions) {
        try {
            action(value);
        } catch (const std::exception &e) {
            ReportActionError(owner_name, e);
        }
    }
}
