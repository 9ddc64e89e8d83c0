/*
 * Holds one listener node and passes notification names on to it; a node that is no
 * CVNotificationListener is ignored.
 */
#include "platform/CVNotification.h"

#include "engine/scene/Node.h"

void CVNotification::setNotificationListener(engine::Node* node, const std::string& name) {
    _listenerName = name;
    // Retaining before releasing keeps the node alive when the same one is set again; null removes
    // the listener.
    if (node) node->retain();
    if (_listener) _listener->release();
    _listener = node;
}

void CVNotification::notify(const std::string& name) {
    if (!_listener) return;
    // A handler may register another listener, which releases this one.
    engine::RefPtr<engine::Node> keep(_listener);
    if (auto* listener = dynamic_cast<CVNotificationListener*>(keep.get())) {
        listener->newNotification(name);
    }
}
