#pragma once

#include <string>

#include "toolkit/CVViewNode.h"
#include "toolkit/PanelFactory.h"

class CVPopupNode;

// The toolkit catalogue of the test harness: two columns of buttons that each
// open one kind of panel (alerts, web pages, the parents' menu, settings,
// export and import, modal and popup hosts with sample tables) over the harness.
class CVTestUi : public engine::Node, public CVViewNodeDelegate {
public:
    static constexpr int kBackgroundTag = 13020001;
    static constexpr int kStatusLabelTag = 13020002;
    static constexpr int kPanelTag = 13020003;
    static constexpr int kMarketingTag = 12;

    static CVTestUi* create(engine::Node* layer);
    bool initWithLayer(engine::Node* layer);

    void resetDraw();
    void setLabelString(const std::string& text);
    void dismissByViewNode(engine::Node* /*viewNode*/) override {}

    void showAlert();
    void showYesNo();
    void showRateAlert();
    void showWebOffline();
    void showWebOnline();
    void showForParent();
    void showSettings();
    void showExport();
    void showImport();
    void testUi(const std::string& key);
    void showMarketing();

    // The public page the online web test loads.
    static constexpr const char* kOnlineAddress = "https://www.wikipedia.org/";

private:
    struct Entry {
        const char* title;
        const char* status;
        void (CVTestUi::*action)();
        const char* key = nullptr;  // the host sample opened when there is no action
    };

    // A column of buttons at the left or right edge; returns its top.
    float addColumn(const Entry* entries, size_t count, bool left, float pitch);
    float columnTop(float left, float right) const;
    std::string currentStatus() const;
    void removePanel();
    // Adds a panel to the parent layer (z 200) as the catalogue's one panel.
    void showPanel(CVViewNode* panel, const std::string& name);
    void showWeb(const std::string& address, const std::string& localPage);
    // A popup pinned to the right edge holding `view` as its main view.
    CVPopupNode* popupAt(const engine::Vec2& anchor, int popupType);
    void showExchange(int mode, const std::string& title);
    void showModalPanel(PanelKind kind, const std::string& title, bool gate, int tag);

    engine::Node* _parentLayer = nullptr;  // not owned
    float _spacing = 0.0f;
    // The top of the status line: under the record button, clear of the
    // screen's corner marks and of the harness's own lines.
    float _statusTop = 0.0f;
};
