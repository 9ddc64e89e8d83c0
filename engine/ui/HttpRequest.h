#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Ref.h"

namespace engine::ui {

// One asynchronous HTTP GET. The transfer runs on a worker thread; the
// answer comes back on the engine thread through the engine queue (the
// Director runs it at the start of a frame). A request in flight is kept
// alive until its answer is delivered; cancel() (for example from the
// owner's destructor) drops it, and nothing is delivered after that.
//
// Only http and https are fetched, redirects included (at most 5, never to
// another scheme). Certificates are verified. The body is limited to
// kMaxBodySize bytes; a larger answer fails.
class HttpRequest : public Ref {
public:
    struct Response {
        bool succeeded = false;  // transfer completed with an HTTP 2xx code
        long responseCode = 0;   // 0 when no HTTP answer came
        std::string body;
        std::string error;       // why it failed (empty on success)
        std::string url;         // as requested
    };
    using Callback = std::function<void(HttpRequest* request, const Response& response)>;

    static constexpr double kDefaultTimeout = 10.0;
    static constexpr size_t kMaxBodySize = 16u * 1024u * 1024u;

    static HttpRequest* create(const std::string& url, Callback callback);
    bool init(const std::string& url, Callback callback);
    ~HttpRequest() override;

    const std::string& getUrl() const { return _url; }
    // Seconds for the whole transfer (connection included); from the
    // default when not set.
    void setTimeout(double seconds) { _timeout = seconds; }
    double getTimeout() const { return _timeout; }
    static void setDefaultTimeout(double seconds);
    static double getDefaultTimeout();

    // Starts the transfer once. A URL that is not http(s) fails at once:
    // false (logged) and the callback is told at the next engine-queue run.
    bool send();
    void cancel();
    bool isSent() const { return _sent; }
    bool isCancelled() const;
    bool isDone() const { return _done; }

    // Transfers still running on worker threads (delivered or not).
    static int getActiveTransferCount();

private:
    struct Shared;
    static void deliverPending(uint64_t id, const Response& response);
    void deliver(const Response& response);
    void finishWithoutTransfer(const std::string& error);

    std::string _url;
    Callback _callback;
    double _timeout = -1.0;
    bool _sent = false;
    bool _done = false;
    std::shared_ptr<Shared> _shared;
};

}  // namespace engine::ui
