/*
 * Runs a small threaded HTTP server inside the test process and reads and writes files for
 * before-and-after comparisons. One thread accepts connections and hands each to a worker, which
 * reads the whole request, records it, counts it and only then calls the test's handler. The
 * workers share the last request under a mutex, while the counter and the stop flag are atomic.
 * The destructor raises the flag and joins the threads, so handlers that pause should do so
 * through Wait.
 */
#pragma once
// Test helpers for downloads: a raw HTTP listener on 127.0.0.1 that counts
// the requests it reads and answers each with a scripted reply (or never),
// and file helpers for the cache folder.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace download_test {

// One request per connection: the handler gets the socket after the request
// head was read, writes what it likes; the connection is closed afterwards.
class RawServer {
public:
    using Handler = std::function<void(int fd, const std::string& head, const std::atomic<bool>& stopping)>;

    // The port is left at 0 so that the system picks a free one, which is read back for Url. The
    // socket already listens when the constructor returns, so a client may connect at once.
    explicit RawServer(Handler handler) : handler_(std::move(handler)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(listen_, 16);
        thread_ = std::thread([this] { Run(); });
    }
    // The order matters. The flag ends waiting handlers and read loops, and shutting the socket
    // down wakes the blocked accept. The accepting thread is joined before the workers because it
    // is the one that adds to workers_.
    ~RawServer() {
        stopping_ = true;
        ::shutdown(listen_, SHUT_RDWR);
        ::close(listen_);
        thread_.join();
        for (auto& t : workers_) t.join();
    }
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int requests() const { return requests_; }
    std::string lastHead() {
        // Workers may be storing a new request at this moment, so the copy is made under the lock.
        std::lock_guard lock(mutex_);
        return lastHead_;
    }
    std::string lastBody() {
        std::lock_guard lock(mutex_);
        return lastBody_;
    }

    static void Send(int fd, const std::string& text) {
        // send may take only part of the text, so the loop goes on from where it stopped.
        std::size_t done = 0;
        while (done < text.size()) {
            // A client that has timed out may have closed its end. MSG_NOSIGNAL turns that into an
            // error return, where SIGPIPE would end the test process.
            const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }
    // Sleeps in small steps; false when the server is stopping.
    static bool Wait(std::chrono::milliseconds ms, const std::atomic<bool>& stopping) {
        const auto end = std::chrono::steady_clock::now() + ms;
        while (std::chrono::steady_clock::now() < end) {
            if (stopping) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return !stopping;
    }

private:
    void Run() {
        while (!stopping_) {
            const int fd = ::accept(listen_, nullptr, nullptr);
            // accept fails once the destructor has shut the socket down, and this ends the thread.
            if (fd < 0) return;
            // With a thread for each connection, a retry is answered even while an earlier handler
            // is still waiting.
            workers_.emplace_back([this, fd] { Serve(fd); });
        }
    }
    void Serve(int fd) {
        // Reads give up after 200 ms, so the loops below look at stopping_ again even when the
        // client sends nothing.
        timeval tv{0, 200000};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        std::string data;
        char buf[4096];
        // The head may arrive in pieces. A time-out returns a negative count and the loop tries
        // again; zero means the client has closed.
        while (data.find("\r\n\r\n") == std::string::npos && !stopping_) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n == 0) break;
            if (n > 0) data.append(buf, static_cast<std::size_t>(n));
        }
        const std::size_t end = data.find("\r\n\r\n");
        if (end != std::string::npos) {
            std::string head = data.substr(0, end);
            // The last read may have gone past the blank line, so what follows its four characters
            // is the start of the body.
            std::string body = data.substr(end + 4);
            // A body announced by Content-Length is read whole.
            std::size_t length = 0;
            const std::size_t cl = head.find("Content-Length: ");
            // 16 is the length of the header name with its colon and space, so the number starts
            // there.
            if (cl != std::string::npos) length = std::stoul(head.substr(cl + 16));
            while (body.size() < length && !stopping_) {
                const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
                if (n == 0) break;
                if (n > 0) body.append(buf, static_cast<std::size_t>(n));
            }
            {
                std::lock_guard lock(mutex_);
                lastHead_ = head;
                lastBody_ = body;
            }
            // Counted before the handler runs, so requests that never get an answer are included.
            ++requests_;
            handler_(fd, head, stopping_);
        }
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }

    Handler handler_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
    // Only the accepting thread touches this list until it has been joined, so it needs no lock.
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::string lastHead_, lastBody_;
};

// A complete response with the given status line, headers and body (closed after it).
inline std::string Response(const std::string& status, const std::string& body,
                            const std::vector<std::string>& headers = {}) {
    std::string out = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    for (const auto& h : headers) out += h + "\r\n";
    return out + "Connection: close\r\n\r\n" + body;
}

// A file that cannot be opened reads as empty text, so the result does not tell a missing file
// from an empty one.
inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}
// Every file below `dir` with its contents.
inline std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
    // Keyed by path, so two snapshots are equal only if the same files hold the same bytes.
    std::map<std::string, std::string> out;
    std::error_code ec;
    // A folder that does not exist gives an empty snapshot; iterating over it would throw.
    if (!std::filesystem::exists(dir, ec)) return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[e.path().string()] = ReadFile(e.path());
    return out;
}

}  // namespace download_test
