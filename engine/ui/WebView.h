#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/HtmlDocument.h"
#include "engine/ui/Widget.h"

namespace engine {
class LayerColor;
}

namespace engine::ui {

class HttpRequest;
class ScrollView;
class Text;

// Shows a web page. Here it is a text-only reader: the page's headings
// (larger), paragraphs (wrapped to the view), list items and links (blue,
// underlined, tappable) on white, in a vertical scroll view of the view's
// size, so that help pages can be read inside the app.
//
// Local pages come through the file utilities (loadFile, or "file://"
// addresses); http and https addresses are fetched with HttpRequest. A
// tapped link is first shown to the should-start callback; a refused link
// does nothing, an accepted one loads (relative links against the page's
// address). Programmatic loads are not asked, as on Android. A remote page
// cannot open local files. The finished callback follows every page shown,
// the failed one every load that could not be shown.
class WebView : public Widget {
public:
    using ShouldStartLoading = std::function<bool(WebView* sender, const std::string& url)>;
    using Callback = std::function<void(WebView* sender, const std::string& url)>;

    static constexpr float kDefaultFontSize = 18.0f;
    static constexpr float kMargin = 10.0f;

    static WebView* create();
    static WebView* create(const Size& size);
    bool init() override;
    ~WebView() override;

    void loadURL(const std::string& url);
    // A name along the search paths, or an absolute path.
    void loadFile(const std::string& path);
    void loadHTMLString(const std::string& html, const std::string& baseURL = "");
    void reload();
    // Drops a fetch under way (its answer is ignored).
    void stopLoading();
    bool isLoading() const { return _request != nullptr; }
    // The address of the page shown (or being fetched).
    const std::string& getURL() const { return _url; }

    void setScalesPageToFit(bool scales) { _scalesPageToFit = scales; }
    bool getScalesPageToFit() const { return _scalesPageToFit; }
    void setBaseFontSize(float size);
    float getBaseFontSize() const { return _baseFontSize; }

    void setOnShouldStartLoading(ShouldStartLoading callback) { _onShouldStartLoading = std::move(callback); }
    void setOnDidFinishLoading(Callback callback) { _onDidFinishLoading = std::move(callback); }
    void setOnDidFailLoading(Callback callback) { _onDidFailLoading = std::move(callback); }

    // What a tap on a link does.
    void openLink(const std::string& href);
    // A link target made absolute against a page address.
    static std::string resolveURL(const std::string& href, const std::string& base);

    const HtmlDocument& getDocument() const { return _document; }
    ScrollView* getScrollView() const { return _scrollView; }
    // The tappable words of the links shown (their names are the targets).
    const std::vector<Text*>& getLinkWidgets() const { return _links; }

protected:
    void initRenderer() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() const override { return nullptr; }

private:
    void loadLocal(const std::string& path, const std::string& url);
    void showPage(const std::string& html, const std::string& url);
    void fail(const std::string& url);
    void finish(const std::string& url);
    void buildContent();
    float fontSizeFor(const HtmlBlock& block) const;
    float addPlainBlock(const HtmlBlock& block, float top, float indent, float fontSize);
    float addFlowBlock(const HtmlBlock& block, float top, float indent, float fontSize);
    void cancelRequest();

    LayerColor* _background = nullptr;
    ScrollView* _scrollView = nullptr;
    Node* _page = nullptr;  // the page's nodes, in the scroll view
    HttpRequest* _request = nullptr;  // retained while fetching
    std::string _url;
    std::string _html;
    HtmlDocument _document;
    std::vector<Text*> _links;  // children of the scroll view
    bool _scalesPageToFit = false;
    float _baseFontSize = kDefaultFontSize;
    ShouldStartLoading _onShouldStartLoading;
    Callback _onDidFinishLoading;
    Callback _onDidFailLoading;
};

}  // namespace engine::ui
