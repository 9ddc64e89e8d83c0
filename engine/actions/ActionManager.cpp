/*
 * Keeps one live element per target, found through an index, and steps its actions in the order
 * they were added. While a stepping or bulk removal loop runs, _updating is above 0 and a removed
 * action only leaves a null slot, so positions in the lists stay valid. When the outermost loop
 * ends, compact() drops the empty slots and dead elements and releases their targets. Actions and
 * targets are both retained, and removals go through detach(), which gives those references back
 * or marks them for compact().
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

struct ActionManager::Element {
    Node* target = nullptr;           // retained while the element lives
    std::vector<Action*> actions;     // retained; null once removed
    bool paused = false;
    // Set when the last action goes. The element is then out of the index but stays in _elements,
    // still holding its target, until compact().
    bool dead = false;

    size_t liveCount() const {
        return static_cast<size_t>(std::count_if(actions.begin(), actions.end(), [](Action* a) { return a; }));
    }
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
    compact();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = _index.find(target);
    return it == _index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("\n## ERROR::ActionManager::addAction action or target is nullptr");
        return;
    }
    // stop() clears the target, so a stopped action can be added to another node. A second add to
    // the same node passes this test and is caught by the search below.
    if (action->getTarget() && action->getTarget() != target) {
        log("\n## ERROR::ActionManager::addAction action already runs on another node");
        return;
    }
    Element* element = find(target);
    if (!element) {
        auto created = std::make_unique<Element>();
        created->target = target;
        // The paused argument counts only for a new element; a target that already has actions
        // keeps its present state.
        created->paused = paused;
        target->retain();
        element = created.get();
        _index[target] = element;
        _elements.push_back(std::move(created));
    }
    // A new element has no actions yet, so this refusal can't leave an empty element behind.
    if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) {
        log("\n## ERROR::ActionManager::addAction action already running");
        return;
    }
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::detach(Element* element, size_t index) {
    Action* action = element->actions[index];
    if (!action) return;
    // Emptied before stop() and release(), so a call back from either no longer finds the action
    // and can't stop it twice.
    element->actions[index] = nullptr;
    _needsCompaction = true;
    action->stop();
    action->release();
    if (element->liveCount() == 0 && !element->dead) {
        element->dead = true;
        // Out of the index at once: an action added to this target later in the same loop gets a
        // new element with its own retain, instead of joining one about to be erased.
        _index.erase(element->target);
    }
    if (_updating == 0) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The lookup uses the original target because setTarget() can change the current one, while
    // the index keeps the node given to addAction().
    Element* element = find(action->getOriginalTarget());
    if (!element) return;
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it != element->actions.end()) detach(element, static_cast<size_t>(it - element->actions.begin()));
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) {
            detach(element, i);
            // Outside a loop detach() has already compacted, which may have freed the element, so
            // it can't be touched again.
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    ++_updating;  // keep the element until the loop ends
    for (size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) detach(element, i);
    }
    --_updating;
    if (_updating == 0) compact();
}

void ActionManager::removeActionsByFlags(unsigned flags, Node* target) {
    Element* element = find(target);
    // One shared bit is enough: flags 6 removes an action with flags 2 but not one with flags 1.
    // Zero matches nothing.
    if (!element || flags == 0) return;
    ++_updating;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action && (action->getFlags() & flags)) detach(element, i);
    }
    --_updating;
    if (_updating == 0) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    ++_updating;
    for (size_t i = 0; i < element->actions.size(); ++i) detach(element, i);
    --_updating;
    if (_updating == 0) compact();
}

void ActionManager::removeAllActions() {
    ++_updating;
    // The size is read again each time, so elements added by a stop() during the loop are emptied
    // too.
    for (size_t e = 0; e < _elements.size(); ++e) {
        Element* element = _elements[e].get();
        if (element->dead) continue;
        for (size_t i = 0; i < element->actions.size(); ++i) detach(element, i);
    }
    --_updating;
    if (_updating == 0) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (!element) return nullptr;
    for (Action* action : element->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    return element ? element->liveCount() : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const auto& element : _elements) count += element->dead ? 0 : element->liveCount();
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    ++_updating;
    // Fixed at the start, so a target added by an action waits for the next frame. Access is by
    // index because adding may move the vector's storage; the elements themselves stay in place
    // behind their unique_ptr.
    size_t elementCount = _elements.size();
    for (size_t e = 0; e < elementCount; ++e) {
        Element* element = _elements[e].get();
        if (element->dead || element->paused) continue;
        size_t actionCount = element->actions.size();  // later ones start next frame
        // The flags are tested again before each action, as the previous one may have paused the
        // target or removed its last action.
        for (size_t i = 0; i < actionCount && !element->dead && !element->paused; ++i) {
            Action* action = element->actions[i];
            if (!action) continue;
            // Keeps the action alive through its own step, which may remove it and so drop the
            // manager's reference.
            action->retain();
            action->step(dt);
            // The slot is null if the step removed the action; it has then been stopped already
            // and isn't asked whether it is done.
            if (element->actions[i] == action && action->isDone()) detach(element, i);
            action->release();
        }
    }
    --_updating;
    if (_updating == 0) compact();
}

void ActionManager::compact() {
    if (!_needsCompaction) return;
    // Cleared before the targets are released, so a removal called back from there can ask for a
    // new pass.
    _needsCompaction = false;
    // Collected first because erasing the dead elements destroys the only record here of which
    // targets are still to be released.
    std::vector<Node*> released;
    for (auto& element : _elements) {
        auto& actions = element->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (element->dead) released.push_back(element->target);
    }
    _elements.erase(std::remove_if(_elements.begin(), _elements.end(), [](const auto& e) { return e->dead; }),
                    _elements.end());
    // Releasing a target may destroy it, which may call back into here.
    for (Node* target : released) target->release();
}

}  // namespace engine
