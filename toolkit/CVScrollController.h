#pragma once

#include "engine/base/Vector.h"
#include "engine/scene/Node.h"

class CVScrollNode;

// A table of the stack asks its host to close.
class CVScrollControllerProtocol {
public:
    virtual void scrollAskForDismiss() = 0;

protected:
    ~CVScrollControllerProtocol() = default;
};

// The navigation stack of tables: shows one table at a time, slides a sub
// table in from the right, slides the father back in from the left and drops
// the table that slid away. A table already on the stack is not pushed or
// shown again. Its tables are clipped to its own box (a nested
// scissor box, so clipped tables inside still clip).
class CVScrollController : public engine::Node {
public:
    static constexpr int kContainerZOrder = 0;
    static constexpr int kMainViewZOrder = 2;
    static constexpr int kSubViewZOrder = 1;

    static CVScrollController* create();
    bool init() override;

    // Shows the table as the current one; coming back slides it in from the left.
    void addMainViewAndSubHide(CVScrollNode* table, bool comingBack);
    // Pushes a sub table (it must know its father) and slides it in from the right.
    void addSubView(CVScrollNode* table);
    void addView(CVScrollNode* table, int zOrder);
    void subShow();
    void subHide();
    void doClean(bool flag);
    void tableNodeDismiss();

    void setScrollControllerDelegate(CVScrollControllerProtocol* delegate) { _delegate = delegate; }
    CVScrollControllerProtocol* getScrollControllerDelegate() const { return _delegate; }

    engine::Node* getContainer() const { return _container; }
    const engine::Vector<CVScrollNode*>& getViews() const { return _views; }
    // The box the tables are clipped to, in world space.
    engine::Rect getClippingBox() const;

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

private:
    void slideContainerTo(float x);
    void appendView(CVScrollNode* table, int zOrder);

    engine::Node* _container = nullptr;
    engine::Vector<CVScrollNode*> _views;
    CVScrollControllerProtocol* _delegate = nullptr;
};
