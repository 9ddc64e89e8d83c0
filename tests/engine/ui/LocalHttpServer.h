#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/EngineQueue.h"

// A one-thread HTTP server on 127.0.0.1 and an ephemeral port, answering
// each GET from a route function, for the tests of HTTP clients.
class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string headers;  // extra header lines, each ending with \r\n
        bool silent = false;  // read the request, never answer
    };
    using Route = std::function<Reply(const std::string& path)>;

    explicit LocalHttpServer(Route route) : _route(std::move(route)) {}
    ~LocalHttpServer() { stop(); }

    bool start() {
        _listener = socket(AF_INET, SOCK_STREAM, 0);
        if (_listener < 0) return false;
        int on = 1;
        setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) return false;
        if (listen(_listener, 8) != 0) return false;
        socklen_t length = sizeof(address);
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { run(); });
        return true;
    }

    void stop() {
        if (_stopping.exchange(true)) return;
        if (_thread.joinable()) _thread.join();
        for (int fd : _silent) close(fd);
        if (_listener >= 0) close(_listener);
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    int requestCount() const { return _requests.load(); }

    // A port on which nothing listens (connections are refused).
    static int closedPort() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        close(fd);
        return ntohs(address.sin_port);
    }

private:
    void run() {
        while (!_stopping.load()) {
            pollfd waiting{_listener, POLLIN, 0};
            if (poll(&waiting, 1, 20) <= 0) continue;
            int client = accept(_listener, nullptr, nullptr);
            if (client < 0) continue;
            serve(client);
        }
    }

    void serve(int client) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            pollfd readable{client, POLLIN, 0};
            if (poll(&readable, 1, 2000) <= 0) break;
            ssize_t n = recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
        }
        ++_requests;
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        const Reply reply = _route(path);
        if (reply.silent) {
            _silent.push_back(client);
            return;
        }
        std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " Status\r\nContent-Length: " +
                             std::to_string(reply.body.size()) + "\r\nConnection: close\r\n" + reply.headers +
                             "\r\n" + reply.body;
        send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(client);
    }

    Route _route;
    int _listener = -1;
    int _port = 0;
    std::thread _thread;
    std::atomic<bool> _stopping{false};
    std::atomic<int> _requests{0};
    std::vector<int> _silent;
};

// How long a test waits at most for a loopback transfer. Every transfer ends
// by its own timeout, so this is only a net under a hang; it is far above any
// round trip, however loaded the machine.
constexpr double kTransferWaitSeconds = 120.0;

// Waits, without running the engine queue, until done() or the net (the
// network round trip is real time; nothing sleeps).
template <class Done>
bool waitUntil(Done done, double seconds = kTransferWaitSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// Runs the engine queue until done() or the deadline.
template <class Done>
bool runQueueUntil(Done done, double seconds = kTransferWaitSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::EngineQueue::runPending();
        std::this_thread::yield();
    }
    return true;
}
