#pragma once
// A web server on 127.0.0.1 (any free port) for one test. Routes are added
// before Start(); handlers that must hold a response back wait in Hold()
// until the test calls Release() (the destructor releases too, so a stalled
// handler never keeps the test from ending).

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace net_test {

class LocalServer {
public:
    LocalServer() = default;
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;
    ~LocalServer() {
        Release();
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    httplib::Server& routes() { return server_; }

    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Waits until Release(); false when the wait gave up after `limit`.
    bool Hold(std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, limit, [this] { return released_; });
    }
    bool released() {
        std::lock_guard lock(mutex_);
        return released_;
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        cv_.notify_all();
    }

    // What the last request to a capturing route carried (set on the server thread).
    struct Seen {
        std::string method, body, contentType, token;
        bool hasContentType = false;
    };
    void Capture(const httplib::Request& req) {
        std::lock_guard lock(mutex_);
        seen_.method = req.method;
        seen_.body = req.body;
        seen_.hasContentType = req.has_header("Content-Type");
        seen_.contentType = req.get_header_value("Content-Type");
        seen_.token = req.get_header_value("X-Token");
    }
    Seen seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool released_ = false;
    Seen seen_;
};

}  // namespace net_test
