#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/base/Vector.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class Touch;

// A timer callback; it receives the time since its previous call.
using SchedulerCallback = std::function<void(float)>;

// The scene-graph element: a transform (position, anchor, scale, rotation),
// a content size, colour and opacity, children sorted by local z-order, and
// the node's share of the scheduler, the actions and the event listeners.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Bits of the flags handed down by visit() and to draw().
    enum : uint32_t {
        FLAGS_TRANSFORM_DIRTY = 1u << 0,
        FLAGS_CONTENT_SIZE_DIRTY = 1u << 1,
        FLAGS_DIRTY_MASK = FLAGS_TRANSFORM_DIRTY | FLAGS_CONTENT_SIZE_DIRTY,
    };

    Node();
    ~Node() override;
    static Node* create();
    virtual bool init();

    // --- geometry ---------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void getPosition(float* x, float* y) const;
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }

    // Normalised anchor: (0, 0) bottom left, (1, 1) top right.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    // Negative scales mirror the node.
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The uniform scale (scale x; meaningful when both are equal).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    // When set, the position places the bottom-left corner instead of the
    // anchor (scenes and layers); the anchor stays the pivot.
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }

    // --- order, identity, user data ----------------------------------------
    // Siblings are drawn by local z-order, then by order of arrival.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    // Orders render commands across the whole frame (the renderer sorts by it).
    virtual void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return _globalZOrder; }
    unsigned getOrderOfArrival() const { return _orderOfArrival; }

    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }

    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    // Retained while set.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return _userObject; }

    // --- tree --------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);

    // The first direct child with the tag (name), or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const Vector<Node*>& getChildren() const { return _children; }
    Vector<Node*>& getChildren() { return _children; }
    size_t getChildrenCount() const { return _children.size(); }

    virtual void setParent(Node* parent) { _parent = parent; }
    Node* getParent() const { return _parent; }

    // Removal with cleanup stops the removed nodes' actions and timers.
    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    // Sets the child's z-order; it goes behind the siblings of equal z.
    virtual void reorderChild(Node* child, int localZOrder);
    // Sorts the children by (local z, order of arrival) when needed.
    virtual void sortAllChildren();

    // The scene this node is in (itself for a scene), or null.
    Scene* getScene() const;

    // --- life cycle --------------------------------------------------------
    bool isRunning() const { return _running; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of this node and of its descendants.
    virtual void cleanup();

    // --- drawing -----------------------------------------------------------
    // Computes the model-view transform, visits the children with z < 0,
    // draws this node, then visits the other children.
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    // Queues this node's render commands; empty here.
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);
    // The transform of the last visit (node space to the visit's root).
    const Mat4& getModelViewTransform() const { return _modelViewTransform; }

    // --- transforms and spaces ---------------------------------------------
    virtual const Mat4& getNodeToParentTransform() const;
    virtual Mat4 getParentToNodeTransform() const;
    virtual Mat4 getNodeToWorldTransform() const;
    virtual Mat4 getWorldToNodeTransform() const;

    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, with node points relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // The content rectangle in the parent's space (axis-aligned hull).
    virtual Rect getBoundingBox() const;

    // --- colour and opacity ------------------------------------------------
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }

    // --- actions -----------------------------------------------------------
    void setActionManager(ActionManager* manager);
    ActionManager* getActionManager() const { return _actionManager; }
    // Runs the action on this node; returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopActionsByFlags(unsigned flags);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduler ---------------------------------------------------------
    void setScheduler(Scheduler* scheduler);
    Scheduler* getScheduler() const { return _scheduler; }

    // Per-frame update() at priority 0 (or the given one).
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float delta);

    // Keyed callbacks. repeat counts extra calls: repeat 0 calls once.
    // Scheduling a key again changes its interval only.
    void schedule(const SchedulerCallback& callback, const std::string& key);
    void schedule(const SchedulerCallback& callback, float interval, const std::string& key);
    void schedule(const SchedulerCallback& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const SchedulerCallback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Member-function callbacks, keyed by the member function:
    // schedule(&MyLayer::tick, 0.5f); unschedule(&MyLayer::tick).
    template <class T>
    void schedule(void (T::*selector)(float)) {
        schedule(selector, 0.0f, kRepeatForever, 0.0f);
    }
    template <class T>
    void schedule(void (T::*selector)(float), float interval) {
        schedule(selector, interval, kRepeatForever, 0.0f);
    }
    template <class T>
    void schedule(void (T::*selector)(float), float interval, unsigned repeat, float delay) {
        schedule(bindSelector(selector), interval, repeat, delay, selectorKey(selector));
    }
    template <class T>
    void scheduleOnce(void (T::*selector)(float), float delay) {
        schedule(selector, 0.0f, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*selector)(float)) {
        unschedule(selectorKey(selector));
    }
    template <class T>
    bool isScheduled(void (T::*selector)(float)) const {
        return isScheduled(selectorKey(selector));
    }

    // Pauses / resumes this node's timers, actions and event listeners.
    virtual void pause();
    virtual void resume();

    // --- events ------------------------------------------------------------
    void setEventDispatcher(EventDispatcher* dispatcher);
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    static constexpr unsigned kRepeatForever = 0xfffffffeu;

protected:
    // Called when the displayed colour or opacity changed (sprites update
    // their vertex colours here).
    virtual void updateColor() {}
    void updateCascadeColor();
    void updateCascadeOpacity();
    // Folds this node's dirty state into the parent's flags and computes the
    // model-view transform.
    uint32_t processParentFlags(const Mat4& parentTransform, uint32_t parentFlags);
    void markTransformDirty();

    template <class T>
    SchedulerCallback bindSelector(void (T::*selector)(float)) {
        static_assert(std::is_base_of_v<Node, T>, "selectors must be members of a Node class");
        T* self = static_cast<T*>(this);
        return [self, selector](float dt) { (self->*selector)(dt); };
    }
    template <class T>
    static std::string selectorKey(void (T::*selector)(float)) {
        return selectorKeyFromBytes(typeid(T).name(), &selector, sizeof(selector));
    }
    static std::string selectorKeyFromBytes(const char* typeName, const void* bytes, size_t size);

    Vec2 _position;
    Vec2 _anchorPoint;
    Vec2 _anchorPointInPoints;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    bool _ignoreAnchorPointForPosition = false;
    bool _visible = true;

    mutable Mat4 _transform;
    mutable bool _transformDirty = true;
    Mat4 _modelViewTransform;
    bool _transformUpdated = true;
    bool _contentSizeDirty = true;

    int _localZOrder = 0;
    float _globalZOrder = 0.0f;
    unsigned _orderOfArrival = 0;
    bool _reorderChildDirty = false;

    int _tag = INVALID_TAG;
    std::string _name;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;

    Node* _parent = nullptr;
    Vector<Node*> _children;
    bool _running = false;
    bool _transitionFinished = false;

    Color3B _realColor = Color3B::WHITE;
    Color3B _displayedColor = Color3B::WHITE;
    uint8_t _realOpacity = 255;
    uint8_t _displayedOpacity = 255;
    bool _cascadeColorEnabled = false;
    bool _cascadeOpacityEnabled = false;

    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;

    // Asked by addChild once the child is known to be free to add; a node
    // that takes only some kinds of children answers false (and logs).
    virtual bool acceptChild(Node* child);

public:
    // The scene dump (host --dump): the node's class name, demangled from its
    // type without namespaces unless a node names itself, and the extra fields
    // a node adds to its entry (the tracing layer adds its strokes).
    virtual std::string getDumpTypeName() const;
    virtual void addDumpFields(ValueMap& /*fields*/) const {}
    // The area, in node space, that the node shows and takes touches in: its
    // content rectangle unless it draws elsewhere.
    virtual Rect getDumpBounds() const { return Rect(0, 0, _contentSize.width, _contentSize.height); }

private:
    void addChildHelper(Node* child, int localZOrder, const int* tag, const std::string* name);
    void detachChild(Node* child, long index, bool cleanup);
};

}  // namespace engine
