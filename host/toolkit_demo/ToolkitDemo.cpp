// The toolkit's desktop demo: a screen of buttons that open a modal table
// (text field, choice list, segmented buttons, help page, page bar), a
// popup, alerts, the parental gate, a web page and a toast, usable with the
// mouse and the keyboard. "--open <panel>" opens one at start (for headless
// screenshots); every other option is the desktop host's.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/AppFactory.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/Device.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "host/DesktopHost.h"
#include "host/HostOptions.h"
#include "host/toolkit_demo/DemoTables.h"
#include "model/TracingModel.h"
#include "platform/AppDelegate.h"
#include "platform/CVDevice.h"
#include "platform/CVLocalization.h"
#include "toolkit/CVAlertNode.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVColors.h"
#include "toolkit/CVLayerColor.h"
#include "toolkit/CVMessagePanels.h"
#include "toolkit/CVModalNode.h"
#include "toolkit/CVPolicyNode.h"
#include "toolkit/CVPopupNode.h"
#include "toolkit/CVTouch.h"
#include "toolkit/CVWebView.h"
#ifdef CV_DEMO_HOST_SERVICES
#include "host/setup/HostServices.h"
#endif

namespace {

// Set by demoArguments before the host runs and read once the layer is on screen; empty means that
// no panel opens by itself.
std::string gOpenAtStart;

struct DemoPanel {
    const char* title;
    const char* name;  // the name --open takes
};
// Drives the buttons, the check of --open and the help text. Each name must match a branch of
// DemoLayer::open: one added only here would get a button that changes nothing but the status
// line.
constexpr DemoPanel kPanels[] = {
    {"Modal table", "modal"}, {"Popup", "popup"}, {"Alert", "alert"}, {"Yes / no", "yesno"},
    {"Parental gate", "gate"}, {"Web page", "web"}, {"Toast", "toast"},
};

bool isKnownPanel(const std::string& name) {
    for (const DemoPanel& panel : kPanels) {
        if (name == panel.name) return true;
    }
    return false;
}

std::string knownPanelNames() {
    std::string names;
    // The separator goes in front of every name but the first, which gives "modal, popup, alert"
    // and so on.
    for (const DemoPanel& panel : kPanels) names += (names.empty() ? "" : ", ") + std::string(panel.name);
    return names;
}

// Panels lie above the layer's own children at 0 and 1; the popup and the toast lie above the
// panels.
constexpr int kPanelZOrder = 200;
constexpr int kPopupZOrder = 6000;

// The demo's only screen. It builds the buttons, opens panels as its children and, as their
// delegate, writes to the status line how they were closed.
class DemoLayer : public engine::Layer, public CVViewNodeDelegate {
public:
    static engine::Scene* createScene() {
        // The panels read the user's settings through the model (the gate its
        // question rules), as in the app: users and settings are loaded first.
        TracingModel::shared()->initFirstPart();
        // The language is loaded before the layer is made, so text looked up while it is built can
        // already find it.
        CVLocalization::shared()->loadLanguage("en");
        engine::Scene* scene = engine::Scene::create();
        if (auto* layer = engine::createDefault<DemoLayer>()) scene->addChild(layer);
        return scene;
    }

    bool init() override {
        if (!engine::Layer::init()) return false;
        CVDevice* device = CVDevice::shared();
        const engine::Size size = device->getWinSize();
        const engine::Vec2 origin = device->getOrigin();
        setPosition(origin);
        if (CVLayerColor* back = CVLayerColor::create(engine::Color4B(CV_CONTENT_BACK_COLOR, 255), size.width,
                                                      size.height)) {
            addChild(back, 0);
        }
        if (engine::Label* title = engine::Label::createWithSystemFont("Toolkit demo", "Arial", 40)) {
            title->setTextColor(engine::Color4B(CV_TITLE_UI_COLOR, 255));
            title->setPosition(size.width / 2, size.height - 60);
            addChild(title, 1);
        }
        // Kept in a field because setStatus changes its text later on.
        _status = engine::Label::createWithSystemFont("Choose a panel.", "Arial", 24);
        _status->setTextColor(engine::Color4B(CV_GRAY_COLOR, 255));
        _status->setPosition(size.width / 2, 50);
        addChild(_status, 1);

        // The buttons run downwards 70 apart. On a screen 768 high the first sits at 628 and the
        // seventh at 208. One that can't be made is skipped without using up a place.
        float y = size.height - 140;
        for (const DemoPanel& entry : kPanels) {
            CVButton* button =
                CVButton::buttonWithTitleAndSize(entry.title, engine::Size(320, 50), CV_BT_Type_Default);
            if (!button) continue;
            button->setPosition(size.width / 2, y);
            // Copied into a string that the touch handler captures by value, so the handler does
            // not depend on the loop variable.
            const std::string panel = entry.name;
            cvOnTouchEnded(button, this, [this, panel] { open(panel); });
            addChild(button, 1);
            y -= 70;
        }
        return true;
    }

    // Waits until the scene has fully come in, then a further 0.1 seconds, before opening the
    // panel that was asked for. It goes through open(), the same way as a button press.
    void onEnterTransitionDidFinish() override {
        engine::Layer::onEnterTransitionDidFinish();
        if (gOpenAtStart.empty()) return;
        runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                           engine::CallFunc::create([this] { open(gOpenAtStart); })));
    }

    // Takes a name from kPanels. Modal, popup and toast return early when they can't be created,
    // which leaves the status line as it was; the others leave the null check to show().
    void open(const std::string& panel) {
        CVDevice* device = CVDevice::shared();
        if (panel == "modal") {
            CVModalNode* modal = CVModalNode::createModalNode(device->getModalTableSize(), "", false);
            if (!modal) return;
            show(modal, kPanelZOrder);
            // The table takes its size from the modal's panel, so the modal has to be made first.
            // The table then goes into the modal's own scroll controller, not into this layer.
            DemoSettingsTable* table =
                DemoSettingsTable::create(modal->getPanelSize(), CV_Scroll_View_Type_Title, false);
            if (table) modal->getScrollController()->addMainViewAndSubHide(table, false);
        } else if (panel == "popup") {
            CVPopupNode* popup = CVPopupNode::createPopupNode(engine::Size(420, 420), engine::Vec2(-18, 18), false,
                                                              CV_Popup_Type_Right, "");
            if (!popup) return;
            show(popup, kPopupZOrder);
            // The popup and its table are given the same 420 by 420 size; the two must be changed
            // together.
            if (DemoChoiceTable* table = DemoChoiceTable::create(engine::Size(420, 420))) {
                popup->getScrollController()->addMainViewAndSubHide(table, false);
            }
        } else if (panel == "alert") {
            show(CVAlertNode::create("Alert", "OK", "This is an alert with one button.", false), kPanelZOrder);
        } else if (panel == "yesno") {
            show(CVYesNoNode::create("Question", "No", "Yes", "Do you like this toolkit?", false), kPanelZOrder);
        } else if (panel == "gate") {
            show(CVAlertParentNode::createAlertParent(), kPanelZOrder);
        } else if (panel == "web") {
            show(CVWebView::create("Help", "", "", "html/help-main-settings-EN.html"), kPanelZOrder);
        } else if (panel == "toast") {
            CVPolicyNode* toast = CVPolicyNode::createWithTitle(
                0.8f, "Privacy", "This app keeps its data on this computer and sends nothing anywhere.");
            if (!toast) return;
            // The toast does not go through show(): it is attached by hand at the popup height and
            // then told to show itself, once it has a parent.
            toast->delegate = this;
            addChild(toast, kPopupZOrder);
            toast->selfShow();
        }
        setStatus("Showing: " + panel);
    }

    // Called with the panel that closes. Only the yes/no panel and the gate carry a result; modal,
    // popup, alert, web page and toast all end in the plain "Closed."
    void dismissByViewNode(engine::Node* node) override {
        if (auto* yesNo = dynamic_cast<CVYesNoNode*>(node)) {
            setStatus(yesNo->hasSuccess() ? "Closed with Yes." : "Closed without Yes.");
        } else if (auto* gate = dynamic_cast<CVAlertParentNode*>(node)) {
            setStatus(gate->hasSuccess() ? "The gate was answered." : "The gate was closed.");
        } else {
            setStatus("Closed.");
        }
    }

private:
    // The delegate is set before the panel is added, so that a panel closing early still finds
    // someone to tell. A null panel is ignored, which lets callers pass the result of create
    // directly.
    void show(CVViewNode* panel, int zOrder) {
        if (!panel) return;
        panel->delegate = this;
        addChild(panel, zOrder);
    }
    void setStatus(const std::string& text) {
        if (_status) _status->setString(text);
    }

    engine::Label* _status = nullptr;
};

// Takes "--open <panel>" out of the arguments.
std::vector<const char*> demoArguments(int argc, char* argv[]) {
    std::vector<const char*> rest;
    for (int i = 0; i < argc; ++i) {
        // An "--open" at the very end has no name to take; it stays in the list and goes to the
        // host's parser like any other argument.
        if (std::strcmp(argv[i], "--open") == 0 && i + 1 < argc) {
            gOpenAtStart = argv[++i];
            continue;
        }
        rest.push_back(argv[i]);
    }
    return rest;
}

}  // namespace

engine::Application* cvCreateApplication() {
    // The desktop host names no screen density; without one an inch would be
    // a single unit and the gate's keys would shrink to nothing.
    if (engine::Device::getDPI() <= 0) engine::Device::setDPI(96);
    // Copied only after the default above, so CVDevice gets the same density as the engine.
    CVDevice::shared()->setDpi(engine::Device::getDPI());
    // Only the function is handed over here; the scene is built when it is called, not while the
    // application object is made.
    return new AppDelegate(&DemoLayer::createScene);
}

int main(int argc, char* argv[]) {
    // Must run before parseHostOptions, which gets the list without "--open" and its name. The
    // usage text still takes the program name from the untouched argv.
    const std::vector<const char*> args = demoArguments(argc, argv);
    HostOptions options;
    std::string error;
    if (!parseHostOptions(static_cast<int>(args.size()), args.data(), options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), hostUsage(argv[0]).c_str());
        return 2;
    }
    if (options.help) {
        // Adds the demo's own option below the host's, with the names taken from kPanels.
        std::printf("%s  --open <panel>      open one of %s at start\n", hostUsage(argv[0]).c_str(),
                    knownPanelNames().c_str());
        return 0;
    }
    // Checked after the help, so "--help" still prints when the panel name is wrong. An unknown
    // name ends with code 2, as a bad option does, before the host starts.
    if (!gOpenAtStart.empty() && !isKnownPanel(gOpenAtStart)) {
        std::fprintf(stderr, "--open: unknown panel \"%s\"; known panels: %s\n", gOpenAtStart.c_str(),
                     knownPanelNames().c_str());
        return 2;
    }
#ifdef CV_DEMO_HOST_SERVICES
    installHostServices(options);
#endif
    return DesktopHost(options).run();
}
