/*
 * Keeps a tree of nodes and turns it into draw calls, frame by frame. Setters only store values
 * and mark them dirty; visit() later sorts the children, combines the local matrix with the
 * parent's and passes the result and the dirty flags down. Entering and leaving the running tree
 * travels through the same children and switches timers, actions and listeners on or off, all of
 * them registered under the node's own pointer. Colour and opacity are instead pushed down at once
 * when they change. A parent link is a plain pointer, so removal and destruction both have to
 * clear it.
 */
#include "engine/scene/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {
// One counter serves all parents, so a later arrival has the higher number among any siblings. A
// node that was never added keeps 0.
unsigned gOrderOfArrival = 1;

// parent * local, where local is a 2D affine transform (only m[0], m[1],
// m[4], m[5], m[12], m[13] differ from the identity): a third of a full product.
Mat4 multiplyAffine(const Mat4& parent, const Mat4& local) {
    // Matrices are stored by column: entry (row, column) is m[4 * column + row]. The local third
    // column is that of the identity, so the parent's is copied as it is.
    const float* p = parent.m;
    const float* l = local.m;
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        r.m[row] = p[row] * l[0] + p[4 + row] * l[1];
        r.m[4 + row] = p[row] * l[4] + p[4 + row] * l[5];
        r.m[8 + row] = p[8 + row];
        r.m[12 + row] = p[row] * l[12] + p[4 + row] * l[13] + p[12 + row];
    }
    return r;
}

template <class T>
void replaceRetained(T*& slot, T* value) {
    // Retaining comes before releasing so that storing the object already in the slot cannot
    // destroy it in between. Either side may be null.
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}
}  // namespace

Node::Node() {
    Director* director = Director::getInstance();
    replaceRetained(_scheduler, director->getScheduler());
    replaceRetained(_actionManager, director->getActionManager());
    replaceRetained(_eventDispatcher, director->getEventDispatcher());
}

Node::~Node() {
    // The children are told that their parent is gone before the list lets go of them, since a
    // child held elsewhere outlives this node. Actions, timers and listeners are then removed
    // while the managers are still retained, because they refer to this node by address.
    if (_userObject) _userObject->release();
    for (Node* child : _children) child->_parent = nullptr;
    _children.clear();
    if (_actionManager) {
        _actionManager->removeAllActionsFromTarget(this);
        _actionManager->release();
    }
    if (_scheduler) {
        _scheduler->unscheduleAllForTarget(this);
        _scheduler->release();
    }
    if (_eventDispatcher) {
        _eventDispatcher->removeEventListenersForTarget(this);
        _eventDispatcher->release();
    }
}

Node* Node::create() {
    return createWith<Node>([](Node* node) { return node->init(); });
}

bool Node::init() { return true; }

// --- geometry ---------------------------------------------------------------

void Node::markTransformDirty() {
    // Two flags, because they are cleared at different times: the first when the local matrix is
    // rebuilt, which any coordinate query can cause, the second when the node is visited. With one
    // flag, a getBoundingBox() call between frames would hide the move from the next visit.
    _transformDirty = true;
    _transformUpdated = true;
}

void Node::setPosition(const Vec2& position) {
    if (_position == position) return;
    _position = position;
    markTransformDirty();
}

void Node::getPosition(float* x, float* y) const {
    if (x) *x = _position.x;
    if (y) *y = _position.y;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (_anchorPoint == anchor) return;
    _anchorPoint = anchor;
    // The anchor in points depends on both anchor and size, so setContentSize() repeats this
    // product. A 40 by 20 node with anchor (0.5, 0.5) gets (20, 10).
    _anchorPointInPoints = Vec2(_contentSize.width * anchor.x, _contentSize.height * anchor.y);
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (_contentSize == size) return;
    _contentSize = size;
    _anchorPointInPoints = Vec2(size.width * _anchorPoint.x, size.height * _anchorPoint.y);
    markTransformDirty();
    _contentSizeDirty = true;
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    if (_scaleX == scaleX && _scaleY == scaleY) return;
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) { setScale(scaleX, _scaleY); }
void Node::setScaleY(float scaleY) { setScale(_scaleX, scaleY); }

void Node::setRotation(float degrees) {
    if (_rotation == degrees) return;
    _rotation = degrees;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (_ignoreAnchorPointForPosition == ignore) return;
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setVisible(bool visible) {
    if (_visible == visible) return;
    _visible = visible;
    // visit() skips a hidden node with its whole subtree, so showing it again raises the transform
    // flag for all that is drawn beneath it.
    if (visible) markTransformDirty();
}

// --- order, identity ----------------------------------------------------------

void Node::setLocalZOrder(int z) {
    if (_localZOrder == z) return;
    _localZOrder = z;
    // The arrival number stays, so among siblings of equal z the node keeps its old rank, unlike
    // after reorderChild().
    if (_parent) _parent->_reorderChildDirty = true;
}

void Node::setGlobalZOrder(float z) { _globalZOrder = z; }

void Node::setUserObject(Ref* object) { replaceRetained(_userObject, object); }

// --- tree -------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) { addChildHelper(child, localZOrder, nullptr, nullptr); }

void Node::addChild(Node* child, int localZOrder, int tag) { addChildHelper(child, localZOrder, &tag, nullptr); }

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    addChildHelper(child, localZOrder, nullptr, &name);
}

bool Node::acceptChild(Node*) { return true; }

// All addChild() overloads end here. A refused child leaves the tree untouched, as each check
// comes before the first change; a null tag or name pointer means that the child keeps the one it
// has.
void Node::addChildHelper(Node* child, int localZOrder, const int* tag, const std::string* name) {
    if (!child) {
        log("\n## ERROR::Node::addChild child is nullptr");
        return;
    }
    if (child->_parent) {
        log("\n## ERROR::Node::addChild child already has a parent");
        return;
    }
    // The walk starts at this node, so adding a node to itself is refused too. A cycle would make
    // the recursive visits and parent walks endless.
    for (Node* ancestor = this; ancestor; ancestor = ancestor->_parent) {
        if (ancestor == child) {
            log("\n## ERROR::Node::addChild a node cannot be its own descendant");
            return;
        }
    }
    if (!acceptChild(child)) return;
    _children.pushBack(child);
    _reorderChildDirty = true;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = gOrderOfArrival++;
    if (tag) child->_tag = *tag;
    if (name) child->_name = *name;
    child->setParent(this);
    child->markTransformDirty();

    // A child that joins a running parent must catch up on the callbacks its siblings have had.
    // During a transition it gets only onEnter() here; the second call reaches it later with the
    // other children.
    if (_running) {
        child->onEnter();
        if (_transitionFinished) child->onEnterTransitionDidFinish();
    }
    // Recomputing from this node down gives the new child its tint, at the cost of updating the
    // siblings again.
    if (_cascadeColorEnabled) updateCascadeColor();
    if (_cascadeOpacityEnabled) updateCascadeOpacity();
}

// With duplicate tags the answer depends on the present list order, which sortAllChildren() can
// change. Only direct children are searched.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::detachChild(Node* child, long index, bool cleanup) {
    child->retain();  // the exit callbacks may drop other references
    // The order matters: the child leaves while its parent link still works, then loses its
    // actions and timers if asked, and only then is unlinked. Without cleanup they stay
    // registered, paused by onExit(), and go on when the child enters again.
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    long at = _children.getIndex(child);  // the callbacks may have moved it
    if (at < 0) at = index;
    // The pointer is compared again because a callback may have taken the child out already;
    // erasing by the old index alone could then drop a sibling.
    if (at >= 0 && _children.at(static_cast<size_t>(at)) == child) _children.erase(static_cast<size_t>(at));
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    long index = _children.getIndex(child);
    if (index < 0) return;
    detachChild(child, index, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Work on a copy: the exit callbacks may change the list.
    Vector<Node*> children = _children;
    for (Node* child : children) {
        // A child that an earlier callback removed or moved to another parent is left alone.
        // Children added meanwhile are not in the copy and stay.
        if (child->_parent == this) removeChild(child, cleanup);
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this) return;
    _reorderChildDirty = true;
    // A fresh number puts the child last among equals: with siblings numbered 5 and 6 at the same
    // z, reordering the first gives it 7, say, and it is then drawn after the other.
    child->_orderOfArrival = gOrderOfArrival++;
    child->_localZOrder = localZOrder;
}

void Node::sortAllChildren() {
    // Changes only raise the flag, so many additions in one frame cost a single sort at the next
    // visit.
    if (!_reorderChildDirty) return;
    _children.sort([](Node* a, Node* b) {
        // Arrival numbers break ties, so siblings of equal z keep a fixed order even if the sort
        // itself is not stable.
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderChildDirty = false;
}

Scene* Node::getScene() const {
    // The search begins with the node itself, which is why a scene returns itself. A detached
    // subtree gives null.
    const Node* node = this;
    while (node) {
        if (auto* scene = dynamic_cast<const Scene*>(node)) return const_cast<Scene*>(scene);
        node = node->_parent;
    }
    return nullptr;
}

// --- life cycle ---------------------------------------------------------------

void Node::onEnter() {
    // Cleared on each entry so that addChild() does not report a finished transition too early. An
    // override must call this version, or the children never enter and the node's timers, actions
    // and listeners stay paused.
    _transitionFinished = false;
    Vector<Node*> children = _children;
    for (Node* child : children) {
        if (child->_parent == this) child->onEnter();
    }
    // The children enter first and this node resumes after them. Work registered before the node
    // was running, which was added paused, starts here.
    resume();
    _running = true;
}

void Node::onEnterTransitionDidFinish() {
    _transitionFinished = true;
    Vector<Node*> children = _children;
    for (Node* child : children) {
        if (child->_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    Vector<Node*> children = _children;
    for (Node* child : children) {
        if (child->_parent == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    // The mirror of onEnter(): this node stops first, then its children.
    pause();
    _running = false;
    Vector<Node*> children = _children;
    for (Node* child : children) {
        if (child->_parent == this) child->onExit();
    }
}

// Event listeners are not touched here; they remain paused after an exit and are removed by the
// destructor.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Vector<Node*> children = _children;
    for (Node* child : children) child->cleanup();
}

// --- drawing --------------------------------------------------------------------

uint32_t Node::processParentFlags(const Mat4& parentTransform, uint32_t parentFlags) {
    // Starting from the parent's flags makes a change reach all descendants: when a parent is
    // resized, its children see the content-size flag as well.
    uint32_t flags = parentFlags;
    if (_transformUpdated) flags |= FLAGS_TRANSFORM_DIRTY;
    if (_contentSizeDirty) flags |= FLAGS_CONTENT_SIZE_DIRTY;
    // Computed on every visit so that a node visited under another parent
    // transform (render textures, transitions) is placed right; the dirty
    // bit also tells when that transform changed.
    Mat4 modelView = multiplyAffine(parentTransform, getNodeToParentTransform());
    if (!(modelView == _modelViewTransform)) {
        _modelViewTransform = modelView;
        flags |= FLAGS_TRANSFORM_DIRTY;
    }
    // Cleared only now, after both were folded into the flags; each change is thus reported by one
    // visit.
    _transformUpdated = false;
    _contentSizeDirty = false;
    return flags;
}

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    // Sorting must come before the loops, which rely on negative z standing first. With z values
    // -1, 0 and 3, the first child is visited, then this node draws, then the other two are
    // visited.
    sortAllChildren();
    size_t count = _children.size();
    size_t i = 0;
    for (; i < count; ++i) {
        Node* child = _children.at(i);
        if (child->_localZOrder >= 0) break;
        child->visit(renderer, _modelViewTransform, flags);
    }
    draw(renderer, _modelViewTransform, flags);
    // Continues at the child that ended the first loop. The size is read again because drawing or
    // a child's visit may shrink the list; children appended meanwhile lie beyond count and wait
    // for the next frame.
    for (; i < count && i < _children.size(); ++i) _children.at(i)->visit(renderer, _modelViewTransform, flags);
}

void Node::draw(Renderer*, const Mat4&, uint32_t) {}

// --- transforms -------------------------------------------------------------------

const Mat4& Node::getNodeToParentTransform() const {
    if (!_transformDirty) return _transform;
    // parent = translate(position [+ anchor]) * rotate(-degrees) * scale * translate(-anchor)
    Vec2 anchor = _anchorPointInPoints;
    float x = _position.x;
    float y = _position.y;
    // Adding the anchor here cancels its subtraction below at scale 1 without rotation, which
    // leaves the bottom-left corner at the position.
    if (_ignoreAnchorPointForPosition) {
        x += anchor.x;
        y += anchor.y;
    }
    float c = 1.0f;
    float s = 0.0f;
    if (_rotation != 0.0f) {
        // Negated because rotation is given clockwise while the matrix turns anticlockwise for
        // positive angles.
        float radians = -degreesToRadians(_rotation);
        c = std::cos(radians);
        s = std::sin(radians);
    }
    Mat4 t;
    t.m[0] = c * _scaleX;
    t.m[1] = s * _scaleX;
    t.m[4] = -s * _scaleY;
    t.m[5] = c * _scaleY;
    // Chosen so that the anchor lands on (x, y). With position (100, 50), anchor (20, 10) in
    // points and scale 2 without rotation, the offset is (100 - 40, 50 - 20) = (60, 30).
    t.m[12] = x - (t.m[0] * anchor.x + t.m[4] * anchor.y);
    t.m[13] = y - (t.m[1] * anchor.x + t.m[5] * anchor.y);
    _transform = t;
    _transformDirty = false;
    return _transform;
}

Mat4 Node::getParentToNodeTransform() const { return getNodeToParentTransform().getInversed(); }

Mat4 Node::getNodeToWorldTransform() const {
    Mat4 t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, from the nearest to the root. This uses the current
    // local matrices, not those of the last visit, so the result is right even before the next
    // frame.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Mat4 Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().getInversed(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // For a 40 by 20 node with a centred anchor, node point (20, 10) becomes (0, 0).
    // convertToWorldSpaceAR() adds the same offset before it transforms.
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    // A null touch gives the origin instead of failing.
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2::ZERO;
}

Rect Node::getBoundingBox() const {
    // Covers this node's own content only; children that stick out do not enlarge it. A 40 by 20
    // node at scale 2 gives a box of 80 by 40.
    return getNodeToParentTransform().transformRect(Rect(Vec2::ZERO, _contentSize));
}

// --- colour and opacity ------------------------------------------------------------

void Node::setColor(const Color3B& color) {
    _realColor = color;
    _displayedColor = color;
    updateCascadeColor();
}

void Node::updateCascadeColor() {
    Color3B parentColor = Color3B::WHITE;
    // The parent's switch decides whether its colour counts; this node's own switch concerns only
    // its children. White is the neutral factor.
    if (_parent && _parent->isCascadeColorEnabled()) parentColor = _parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // The product is formed as an int, so it cannot overflow a byte before the division, which
    // rounds down: 200 under a parent value of 128 gives 25600 / 255 = 100. A parent value of 255
    // changes nothing.
    _displayedColor.r = static_cast<uint8_t>(_realColor.r * parentColor.r / 255);
    _displayedColor.g = static_cast<uint8_t>(_realColor.g * parentColor.g / 255);
    _displayedColor.b = static_cast<uint8_t>(_realColor.b * parentColor.b / 255);
    updateColor();
    if (_cascadeColorEnabled) {
        // Children get the displayed colour, not the real one, so tints multiply along the path
        // from the root.
        for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColorEnabled == enabled) return;
    _cascadeColorEnabled = enabled;
    if (enabled) {
        updateCascadeColor();
    } else {
        _displayedColor = _realColor;
        updateColor();
        // White removes this node's tint from the children. It has to be done here, since
        // updateDisplayedColor() no longer descends once the switch is off.
        for (Node* child : _children) child->updateDisplayedColor(Color3B::WHITE);
    }
}

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    _displayedOpacity = opacity;
    updateCascadeOpacity();
}

void Node::updateCascadeOpacity() {
    uint8_t parentOpacity = 255;
    if (_parent && _parent->isCascadeOpacityEnabled()) parentOpacity = _parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Opacities multiply like colours: 128 under a parent at 128 shows as 16384 / 255 = 64, while
    // getOpacity() still returns 128.
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
    updateColor();
    if (_cascadeOpacityEnabled) {
        for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacityEnabled == enabled) return;
    _cascadeOpacityEnabled = enabled;
    if (enabled) {
        updateCascadeOpacity();
    } else {
        _displayedOpacity = _realOpacity;
        updateColor();
        // Full opacity is the neutral factor, so the children fall back to their own values.
        for (Node* child : _children) child->updateDisplayedOpacity(255);
    }
}

// --- actions ------------------------------------------------------------------------

void Node::setActionManager(ActionManager* manager) {
    if (manager == _actionManager) return;
    // Running actions are dropped, not handed over; this must happen while the old manager is
    // still in the slot. A null manager is accepted, and runAction() then refuses to start
    // anything.
    stopAllActions();
    replaceRetained(_actionManager, manager);
}

Action* Node::runAction(Action* action) {
    if (!action || !_actionManager) {
        log("\n## ERROR::Node::runAction action is nullptr");
        return action;
    }
    // Outside the running tree the action is added paused, and resume() in onEnter() sets it
    // going.
    _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() {
    if (_actionManager) _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (_actionManager) _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (_actionManager) _actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    if (_actionManager) _actionManager->removeAllActionsByTag(tag, this);
}

void Node::stopActionsByFlags(unsigned flags) {
    if (_actionManager) _actionManager->removeActionsByFlags(flags, this);
}

Action* Node::getActionByTag(int tag) const {
    return _actionManager ? _actionManager->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return _actionManager ? _actionManager->getNumberOfRunningActionsInTarget(this) : 0;
}

// --- scheduler ----------------------------------------------------------------------

void Node::setScheduler(Scheduler* scheduler) {
    if (scheduler == _scheduler) return;
    // As with the action manager, existing timers end with the old scheduler and must be scheduled
    // again on the new one.
    unscheduleAllCallbacks();
    replaceRetained(_scheduler, scheduler);
}

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    if (!_scheduler) return;
    // The callback holds a plain pointer to this node, so the destructor's unscheduling is what
    // keeps it from running on a destroyed node. The last argument adds it paused while the node
    // is not running.
    _scheduler->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !_running);
}

void Node::unscheduleUpdate() {
    if (_scheduler) _scheduler->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const SchedulerCallback& callback, const std::string& key) {
    schedule(callback, 0.0f, kRepeatForever, 0.0f, key);
}

void Node::schedule(const SchedulerCallback& callback, float interval, const std::string& key) {
    schedule(callback, interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(const SchedulerCallback& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    if (!_scheduler) return;
    _scheduler->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const SchedulerCallback& callback, float delay, const std::string& key) {
    // Repeat 0 means no further calls after the first, which comes once the delay has passed.
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    if (_scheduler) _scheduler->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return _scheduler && _scheduler->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (_scheduler) _scheduler->unscheduleAllForTarget(this);
}

// Member pointers cannot be used as text keys, so their raw bytes are written as hex after the
// class name: bytes 0a and ff become "0aff". The same member thus yields the same key when it is
// scheduled, queried and unscheduled.
std::string Node::selectorKeyFromBytes(const char* typeName, const void* bytes, size_t size) {
    std::string key = "__selector:";
    key += typeName;
    key += ':';
    const auto* data = static_cast<const unsigned char*>(bytes);
    // Two hex digits and the closing zero.
    char hex[3];
    for (size_t i = 0; i < size; ++i) {
        std::snprintf(hex, sizeof(hex), "%02x", data[i]);
        key += hex;
    }
    return key;
}

// Acts on this node alone; onExit() covers a subtree because it runs on each child in turn.
void Node::pause() {
    if (_scheduler) _scheduler->pauseTarget(this);
    if (_actionManager) _actionManager->pauseTarget(this);
    if (_eventDispatcher) _eventDispatcher->pauseEventListenersForTarget(this);
}

void Node::resume() {
    if (_scheduler) _scheduler->resumeTarget(this);
    if (_actionManager) _actionManager->resumeTarget(this);
    if (_eventDispatcher) _eventDispatcher->resumeEventListenersForTarget(this);
}

void Node::setEventDispatcher(EventDispatcher* dispatcher) {
    if (dispatcher == _eventDispatcher) return;
    // Listeners are removed from the old dispatcher, not moved to the new one.
    if (_eventDispatcher) _eventDispatcher->removeEventListenersForTarget(this);
    replaceRetained(_eventDispatcher, dispatcher);
}

}  // namespace engine

namespace engine {

std::string Node::getDumpTypeName() const {
    int status = 0;
    // typeid on the object gives its most derived class. The returned buffer is allocated with
    // malloc, so it is copied into the string and then freed; freeing null is allowed.
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : typeid(*this).name();
    std::free(demangled);
    const size_t colon = name.rfind("::");
    // Keeps what follows the last separator: "engine::Layer" becomes "Layer". If demangling fails,
    // the raw type name goes through the same step.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
