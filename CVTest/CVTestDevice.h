#pragma once

#include <string>

#include "toolkit/CVViewNode.h"

// The device panel of the test harness: what the app knows of the system,
// the screen and itself, and a sequence of bridge calls logged one by one.
class CVTestDevice : public CVViewNode {
public:
    static constexpr int kBackgroundTag = 13040001;
    static constexpr int kLabelTag = 13040002;

    // The layer is not kept.
    static CVTestDevice* create(engine::Node* layer);
    bool initTest();
    void iniTestDevice();
    void resetDraw();
    void setLabelString(const std::string& text);

    // The device line: " - WxH - D.DD\" | size:WxH".
    static std::string deviceText();

    static void systemTests();
    static void logAndroidPaths();
};

// The code-test panel: a translucent page with one label; running it reads
// and logs the other-apps description.
class CVTestCpp : public engine::Node {
public:
    static constexpr int kBackgroundTag = 13030001;
    static constexpr int kLabelTag = 13030002;

    static CVTestCpp* create(engine::Node* layer);
    bool initTest(engine::Node* layer);
    void doMainTests();
    void resetDraw();
    void setLabelString(const std::string& text);
};
