/*
 * Runs HTTP GETs on worker threads and brings their answers back to the engine thread. send()
 * files the request in inFlight() under a new id and starts a thread that works on copies and a
 * shared cancel flag. The answer goes through the engine queue to deliverPending(), which finds
 * the request by that id. Whoever takes the entry out of the map, delivery or cancel(), also
 * releases its reference. The map and the id counter have no lock, so send() and cancel() must be
 * called on the engine thread.
 */
#include "engine/ui/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/EngineQueue.h"
#include "engine/base/Log.h"

namespace engine::ui {

// Owned jointly by the request and its worker, so the worker can still read the flag after the
// request is destroyed.
struct HttpRequest::Shared {
    std::atomic<bool> cancelled{false};
};

namespace {

// Atomic because workers lower it while the engine thread raises and reads it.
std::atomic<int> gActiveTransfers{0};
double gDefaultTimeout = HttpRequest::kDefaultTimeout;

// Requests waiting for their answer, by id; engine thread only. Each holds
// one reference until it is delivered or cancelled.
std::unordered_map<uint64_t, HttpRequest*>& inFlight() {
    static std::unordered_map<uint64_t, HttpRequest*> requests;
    return requests;
}
// Ids are never reused, so a late answer cannot reach another request that was allocated at the
// same address.
uint64_t gNextId = 1;

// The worker threads. At exit running transfers are told to stop and are
// joined, so no thread outlives the engine queue it posts to.
class Workers {
public:
    static Workers& instance() {
        static Workers workers;
        return workers;
    }

    void start(std::function<void()> job) {
        std::lock_guard<std::mutex> lock(_mutex);
        // Finished threads are collected here, when the next one starts, so no separate clean-up
        // is needed.
        joinFinished();
        // Shared by the thread and its list entry, since the entry itself moves when the vector
        // grows or shrinks.
        auto done = std::make_shared<std::atomic<bool>>(false);
        _threads.push_back({std::thread([job = std::move(job), done] {
                                job();
                                done->store(true);
                            }),
                            done});
    }

    bool stopping() const { return _stopping.load(); }

    ~Workers() {
        // Must be set before the joins: onProgress() then aborts running transfers, which would
        // otherwise hold up the exit until they end or time out.
        _stopping.store(true);
        std::lock_guard<std::mutex> lock(_mutex);
        for (Worker& worker : _threads) {
            if (worker.thread.joinable()) worker.thread.join();
        }
    }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    Workers() {
        // Made first, the engine queue's storage is destroyed after the workers.
        EngineQueue::pendingCount();
        // Runs once, before the first worker exists, because every worker is started through
        // instance().
        curl_global_init(CURL_GLOBAL_DEFAULT);
    }

    // Call with _mutex held. Once done is set the job has returned, so join() waits only for the
    // thread's last instructions.
    void joinFinished() {
        for (auto it = _threads.begin(); it != _threads.end();) {
            if (it->done->load()) {
                it->thread.join();
                it = _threads.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::mutex _mutex;
    std::vector<Worker> _threads;
    std::atomic<bool> _stopping{false};
};

struct BodyBuffer {
    std::string data;
    bool tooLarge = false;
};

size_t writeBody(char* bytes, size_t size, size_t count, void* user) {
    auto* body = static_cast<BodyBuffer*>(user);
    const size_t n = size * count;
    // A body of exactly kMaxBodySize still passes. Returning fewer bytes than offered makes curl
    // fail with a write error, and tooLarge lets transfer() report the real cause.
    if (body->data.size() + n > HttpRequest::kMaxBodySize) {
        body->tooLarge = true;
        return 0;  // aborts the transfer
    }
    body->data.append(bytes, n);
    return n;
}

struct ProgressContext {
    const std::atomic<bool>* cancelled;
};

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* context = static_cast<ProgressContext*>(user);
    // Any non-zero value makes curl abort the transfer.
    return (context->cancelled->load() || Workers::instance().stopping()) ? 1 : 0;
}

// Worker thread: the whole GET; touches no engine object.
HttpRequest::Response transfer(const std::string& url, long timeoutMs, const std::atomic<bool>& cancelled) {
    HttpRequest::Response response;
    response.url = url;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start a transfer";
        return response;
    }
    BodyBuffer body;
    ProgressContext progress{&cancelled};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for timeouts, which does not work with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // curl calls the progress function only when this is off; without it neither cancel() nor the
    // exit could stop a transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
    const CURLcode result = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_cleanup(curl);

    response.responseCode = code;
    if (result == CURLE_OK) {
        response.body = std::move(body.data);
        // A status such as 404 is still CURLE_OK for curl, so the 2xx test is made here. The body
        // is kept and the error reads "HTTP 404".
        response.succeeded = code >= 200 && code < 300;
        if (!response.succeeded) response.error = "HTTP " + std::to_string(code);
    } else {
        response.error = body.tooLarge ? "answer larger than the limit" : curl_easy_strerror(result);
    }
    return response;
}

bool isHttpUrl(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

}  // namespace

HttpRequest* HttpRequest::create(const std::string& url, Callback callback) {
    return createWith<HttpRequest>([&](HttpRequest* r) { return r->init(url, std::move(callback)); });
}

bool HttpRequest::init(const std::string& url, Callback callback) {
    _url = url;
    _callback = std::move(callback);
    // isCancelled(), send() and cancel() use this without a null check, so init() must have run
    // before them.
    _shared = std::make_shared<Shared>();
    return true;
}

HttpRequest::~HttpRequest() {
    if (_shared) _shared->cancelled.store(true);
}

void HttpRequest::setDefaultTimeout(double seconds) { gDefaultTimeout = seconds; }
double HttpRequest::getDefaultTimeout() { return gDefaultTimeout; }
int HttpRequest::getActiveTransferCount() { return gActiveTransfers.load(); }
bool HttpRequest::isCancelled() const { return _shared->cancelled.load(); }

bool HttpRequest::send() {
    if (_sent) {
        log("\n## ERROR::HttpRequest::send already sent: %s", _url.c_str());
        return false;
    }
    _sent = true;
    if (!isHttpUrl(_url)) {
        log("\n## ERROR::HttpRequest::send not an http(s) address: %s", _url.c_str());
        finishWithoutTransfer("not an http(s) address");
        return false;
    }
    const uint64_t id = gNextId++;
    // Balanced by the release() in deliverPending() or cancel(); it keeps the request alive even
    // if the caller drops it.
    retain();
    inFlight()[id] = this;
    const double seconds = _timeout > 0 ? _timeout : gDefaultTimeout;
    // At least 1 ms, because curl takes 0 as no limit: 10.0 s gives 10000, while 0.0004 s would be
    // cut to 0.
    const long timeoutMs = std::max(1L, static_cast<long>(seconds * 1000.0));
    gActiveTransfers.fetch_add(1);
    // Captures copies and the shared flag, never this, as the request may be gone before the
    // worker ends.
    Workers::instance().start([id, url = _url, timeoutMs, shared = _shared] {
        Response response = transfer(url, timeoutMs, shared->cancelled);
        if (!Workers::instance().stopping()) {
            EngineQueue::post([id, response] { deliverPending(id, response); });
        }
        gActiveTransfers.fetch_sub(1);
    });
    return true;
}

// Takes the same route through the map and the queue as a real answer, so the callback never runs
// inside send() and cancel() still works.
void HttpRequest::finishWithoutTransfer(const std::string& error) {
    const uint64_t id = gNextId++;
    retain();
    inFlight()[id] = this;
    Response response;
    response.url = _url;
    response.error = error;
    EngineQueue::post([id, response] { deliverPending(id, response); });
}

void HttpRequest::cancel() {
    _shared->cancelled.store(true);
    // Moved to a local so that _callback is already empty when the captured objects are destroyed,
    // at the end of this call.
    Callback dropped = std::move(_callback);
    _callback = nullptr;
    // Searched by pointer, since the request does not store its id. Nothing is found before send()
    // or during delivery, and then no reference is released.
    for (auto it = inFlight().begin(); it != inFlight().end(); ++it) {
        if (it->second == this) {
            inFlight().erase(it);
            release();  // may destroy this: nothing after it
            return;
        }
    }
}

// Engine thread: the answer of request id, unless it was cancelled.
void HttpRequest::deliverPending(uint64_t id, const Response& response) {
    auto it = inFlight().find(id);
    if (it == inFlight().end()) return;
    HttpRequest* request = it->second;
    // Erased before the callback runs, so a cancel() from inside it finds no entry and does not
    // release a second time.
    inFlight().erase(it);
    // Covers a request that was cancelled before send(), which has an entry but must not be
    // answered.
    if (!request->isCancelled()) request->deliver(response);
    request->release();
}

void HttpRequest::deliver(const Response& response) {
    _done = true;
    // Moved out first, so the function stays alive while it runs even if it calls cancel().
    Callback callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback(this, response);
}

}  // namespace engine::ui
