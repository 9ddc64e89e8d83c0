#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

// Steps the running actions, target by target, once per frame. A target is
// retained while it has actions. Anything may be added or removed while the
// actions step (an action that stops itself, its target's other actions or
// removes its target); actions added during a frame first step in the next.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Starts the action on the target; an action already running is refused.
    void addAction(Action* action, Node* target, bool paused);

    // Removed actions receive stop().
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeActionsByFlags(unsigned flags, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // One frame: steps every action of every unpaused target, then stops
    // and removes those that are done.
    void update(float dt);

private:
    struct Element;

    Element* find(const Node* target) const;
    void detach(Element* element, size_t index);
    void compact();

    std::vector<std::unique_ptr<Element>> _elements;
    std::unordered_map<const Node*, Element*> _index;
    int _updating = 0;
    bool _needsCompaction = false;
};

}  // namespace engine
