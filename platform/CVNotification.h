#pragma once

#include <string>

#include "platform/CVSingleton.h"

namespace engine {
class Node;
}

// Names posted through the hub. Listeners compare the text, never the address.
inline constexpr const char* CV_NOTIFICATION_BOOTSTRAP = "BOOTSTRAP";
inline constexpr const char* CV_NOTIFICATION_ALL_SOUNDS_LOAD = "ALL_SOUNDS_LOAD";
inline constexpr const char* CV_NOTIFICATION_ACT_START = "ACT_START";
inline constexpr const char* CV_NOTIFICATION_ACT_STOP = "ACT_STOP";
inline constexpr const char* CV_NOTIFICATION_FRAMESIZE = "FRAMESIZE";
inline constexpr const char* CV_NOTIFICATION_ORIENTATION = "ORIENTATION";
inline constexpr const char* CV_NOTIFICATION_IMPORT_READY = "IMPORT_READY";
inline constexpr const char* CV_NOTIFICATION_PERM_RECORD_AUDIO_GRANTED = "PERM_RECORD_AUDIO_GRANTED";
inline constexpr const char* CV_NOTIFICATION_PERM_RECORD_AUDIO_REFUSED = "PERM_RECORD_AUDIO_REFUSED";
inline constexpr const char* CV_NOTIFICATION_PERM_READ_EXTERNAL_GRANTED = "PERM_READ_EXTERNAL_GRANTED";
inline constexpr const char* CV_NOTIFICATION_PERM_READ_EXTERNAL_REFUSED = "PERM_READ_EXTERNAL_REFUSED";
inline constexpr const char* CV_NOTIFICATION_PERM_WRITE_EXTERNAL_GRANTED = "PERM_WRITE_EXTERNAL_GRANTED";
inline constexpr const char* CV_NOTIFICATION_PERM_WRITE_EXTERNAL_REFUSED = "PERM_WRITE_EXTERNAL_REFUSED";
inline constexpr const char* CV_NOTIFICATION_ASSET_COPY_DONE_OK = "ASSET_COPY_DONE_OK";
inline constexpr const char* CV_NOTIFICATION_ASSET_COPY_DONE_KO = "ASSET_COPY_DONE_KO";
inline constexpr const char* CV_NOTIFICATION_UPDATE_LOADING_INDIC = "UPDATE_LOADING_INDIC";

// Implemented by the screens that take notifications, beside their node base.
class CVNotificationListener {
public:
    virtual void newNotification(const std::string& name) = 0;

protected:
    ~CVNotificationListener() = default;
};

// The app-wide notification hub: exactly one listener node at a time, called
// synchronously on the poster's thread (the engine thread). Also keeps the
// app-ready flag of the pause and resume hooks.
class CVNotification : public CVSingleton<CVNotification> {
public:
    // Retains the new node (null allowed) before releasing the old one, so
    // registering the node already held keeps it alive with one reference.
    void setNotificationListener(engine::Node* node, const std::string& name);
    engine::Node* getNotificationListener() const { return _listener; }
    const std::string& getListenerName() const { return _listenerName; }

    // Delivers the name to the listener if it is a CVNotificationListener.
    // The listener is kept alive for the call; a listener registered during
    // the call does not receive this name.
    void notify(const std::string& name);

    void setAppReady(bool ready) { _appReady = ready; }
    bool getAppReady() const { return _appReady; }

private:
    friend class CVSingleton<CVNotification>;
    CVNotification() = default;

    engine::Node* _listener = nullptr;
    std::string _listenerName;
    bool _appReady = false;
};
