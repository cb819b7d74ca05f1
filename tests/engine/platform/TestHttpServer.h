/*
 * A server thread takes a connection, reads the request head, looks its path up in the route table
 * and writes one reply before closing it. Tests fill that table, read the request log and release
 * held replies from their own thread, so one mutex guards all of this, and a condition variable
 * cuts waits short. The port is bound before the constructor returns, so Url() can be used at
 * once. Routes may be added while the server runs.
 */
#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for tests: answers GETs from a table of routes, one
// connection at a time, in its own thread. Any other path gets 404.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zxtest {

class TestHttpServer {
public:
    /// One canned answer.
    struct Reply {
        int status = 200;
        std::string reason = "OK";
        std::string body;
        bool chunked = false;  ///< send without a length, in chunks of 1000 bytes
        std::string location;  ///< a Location header (for redirects)
        bool hold = false;     ///< answer only once Release() is called (or the server stops)
        int delayMs = 0;       ///< answer this many milliseconds late (sooner when it stops)
    };
    /// An answer that comes late.
    static Reply Late(int delayMs, std::string body) {
        Reply r = Ok(std::move(body));
        r.delayMs = delayMs;
        return r;
    }
    /// A plain answer.
    static Reply Answer(int status, std::string reason, std::string body) {
        Reply r;
        r.status = status;
        r.reason = std::move(reason);
        r.body = std::move(body);
        return r;
    }
    static Reply Ok(std::string body) { return Answer(200, "OK", std::move(body)); }

    TestHttpServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int on = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so servers in parallel tests don't collide;
        // getsockname() then reads back the chosen one.
        addr.sin_port = 0;
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listen_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, as Serve() uses the listening socket at once.
        thread_ = std::thread([this] { Serve(); });
    }
    // stop_ is set under the mutex so that a waiting Handle() can't miss it between testing its
    // condition and going to sleep. The listening socket is closed only after the join, because
    // Serve() still polls it until then.
    ~TestHttpServer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
        ::close(listen_);
    }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    /// Answers GETs of path (the query is ignored for matching).
    void Route(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        // Replaces an earlier reply for the same path; a request already being handled keeps its
        // own copy.
        routes_[path] = std::move(reply);
    }
    /// Lets held answers go.
    void Release() {
        {
            std::lock_guard lock(mutex_);
            // Stays set: replies held after the first Release() go out without waiting.
            released_ = true;
        }
        wake_.notify_all();
    }
    /// The full address of path on this server.
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }
    /// The request targets seen so far (path and query).
    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void Serve() {
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (stop_)
                    return;
            }
            pollfd p{listen_, POLLIN, 0};
            // The short wait bounds how long stop_ goes unnoticed while nobody connects.
            if (::poll(&p, 1, 20) <= 0)
                continue;
            int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            Handle(fd);
            ::close(fd);
        }
    }

    void Handle(int fd) {
        std::string head;
        char buf[2048];
        // One recv() may bring just part of the head, so reading goes on to the blank line that
        // ends it. A client that closes, or sends nothing for 2 seconds, gets no answer.
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0)
                return;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0)
                return;
            head.append(buf, static_cast<size_t>(n));
        }
        // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so target is "/a?b=1" and path is
        // "/a".
        size_t sp1 = head.find(' ');
        size_t sp2 = head.find(' ', sp1 + 1);
        if (sp1 == std::string::npos || sp2 == std::string::npos)
            return;
        std::string target = head.substr(sp1 + 1, sp2 - sp1 - 1);
        std::string path = target.substr(0, target.find('?'));
        Reply reply = Answer(404, "Not Found", "Not Found");
        {
            std::unique_lock lock(mutex_);
            // Logged before any hold or delay, so a test can see a request whose answer is still
            // pending.
            requests_.push_back(target);
            auto it = routes_.find(path);
            if (it != routes_.end())
                reply = it->second;
            // Waiting gives up the mutex, so Route(), Release() and the destructor can go on.
            // After 10 seconds the reply goes out even without a release.
            if (reply.hold)
                wake_.wait_for(lock, std::chrono::seconds(10),
                               [this] { return stop_ || released_; });
            // Waits for stop_ alone, so Release() doesn't shorten a delay.
            if (reply.delayMs > 0)
                wake_.wait_for(lock, std::chrono::milliseconds(reply.delayMs),
                               [this] { return stop_; });
        }
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason +
                          "\r\nContent-Type: text/plain\r\nConnection: close\r\n";
        if (!reply.location.empty())
            out += "Location: " + reply.location + "\r\n";
        if (reply.chunked) {
            out += "Transfer-Encoding: chunked\r\n\r\n";
            // A body of 5000 bytes becomes five chunks, each headed by its length in hex, "3e8".
            // An empty body skips the loop and leaves just the closing zero chunk.
            for (size_t at = 0; at < reply.body.size(); at += 1000) {
                std::string part = reply.body.substr(at, 1000);
                char size[16];
                std::snprintf(size, sizeof size, "%zx\r\n", part.size());
                out += size + part + "\r\n";
            }
            out += "0\r\n\r\n";
        } else {
            out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n" + reply.body;
        }
        const char* data = out.data();
        size_t left = out.size();
        while (left > 0) {
            // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
            // connection into an error return instead of a SIGPIPE that would end the test
            // process.
            ssize_t n = ::send(fd, data, left, MSG_NOSIGNAL);
            if (n <= 0)
                return;  // the client gave up (timeout, size limit)
            data += n;
            left -= static_cast<size_t>(n);
        }
    }

    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
    // Mutable so that the const requests() can lock it.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::string, Reply> routes_;
    std::vector<std::string> requests_;
    bool stop_ = false;
    bool released_ = false;
};

}  // namespace zxtest
