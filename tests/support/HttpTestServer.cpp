/*
 * Implements the loopback test server. The constructor binds a kernel-chosen port and starts an
 * accept thread, which gives each connection its own worker thread. The routes map is shared with
 * Serve under a mutex, and each worker takes a copy of its route. Every wait polls in short steps
 * and checks `stopping_`, so the destructor can set the flag and join all threads within
 * milliseconds. The Response factories only set the fields that Answer reads to misbehave.
 */
#include "support/HttpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace tavrel::testing {

HttpTestServer::Response HttpTestServer::Response::Silent() {
    Response response;
    response.bSilent = true;
    return response;
}

HttpTestServer::Response HttpTestServer::Response::Trickle(std::string sBody, int ms) {
    Response response(200, std::move(sBody));
    response.trickleMs = ms;
    return response;
}

HttpTestServer::Response HttpTestServer::Response::CutShort(std::string sBody, int64_t announced) {
    Response response(200, std::move(sBody));
    response.announcedLength = announced;
    return response;
}

HttpTestServer::Response HttpTestServer::Response::Redirect(std::string sLocation) {
    Response response(302);
    response.location = std::move(sLocation);
    return response;
}

HttpTestServer::HttpTestServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname reads it back into `port_`.
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0)
        throw std::runtime_error("bind/listen on 127.0.0.1");
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // The accept thread starts last, after `port_` and the listener are ready.
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

HttpTestServer::~HttpTestServer() {
    stopping_ = true;
    // The acceptor is joined first because only it appends to `workers_`, so the vector no longer
    // changes while the workers are joined.
    acceptor_.join();
    for (std::thread& worker : workers_) worker.join();
    ::close(listener_);
}

void HttpTestServer::Serve(const std::string& path, Response response) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Routes can be set or replaced while the server runs; a later Serve for the same path wins.
    routes_[path] = std::move(response);
}

std::string HttpTestServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpTestServer::AcceptLoop() {
    while (!stopping_) {
        pollfd wait{listener_, POLLIN, 0};
        // The 20 ms timeout lets the loop see `stopping_` even when no client connects.
        if (::poll(&wait, 1, 20) <= 0) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        workers_.emplace_back([this, client] { Answer(client); });
    }
}

void HttpTestServer::Answer(int client) {
    std::string request;
    char buffer[4096];
    // Reading stops at the blank line that ends the header, or at 64 KiB.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        // A client may open a connection and send nothing on it; the server still stops.
        pollfd readable{client, POLLIN, 0};
        if (::poll(&readable, 1, 20) == 0) {
            if (stopping_) break;
            continue;
        }
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
    }
    // A connection without a complete header is closed unanswered and is not counted as a request.
    if (request.find("\r\n\r\n") == std::string::npos) {
        ::close(client);
        return;
    }
    ++requests_;
    // The path lies between the first and second space: "GET /a.bin HTTP/1.1" gives "/a.bin".
    const size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Response response{404, "not found", 0};
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // The route is copied under the lock, so a later Serve does not change an answer already
        // under way.
        if (const auto it = routes_.find(path); it != routes_.end()) response = it->second;
    }
    // A silent route waits with no deadline until the client hangs up or the server stops. A
    // hang-up counts as closed by the client, but a stop does not.
    if (!Linger(client, response.bSilent ? -1 : response.delayMs)) {
        if (!stopping_) ++closedByClient_;
        ::close(client);
        return;
    }
    // CutShort announces more bytes than it sends, so the client sees the body end early.
    const int64_t length = response.announcedLength >= 0
                               ? response.announcedLength
                               : static_cast<int64_t>(response.body.size());
    std::string head = "HTTP/1.1 " + std::to_string(response.status) +
                       " Status\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                       std::to_string(length) + "\r\nConnection: close\r\n";
    if (!response.location.empty()) head += "Location: " + response.location + "\r\n";
    head += "\r\n";
    // MSG_NOSIGNAL makes a send to a closed peer return an error instead of raising SIGPIPE.
    const auto send = [&](const char* data, size_t size) {
        for (size_t sent = 0; sent < size;) {
            const ssize_t n = ::send(client, data + sent, size - sent, MSG_NOSIGNAL);
            if (n <= 0 || stopping_) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    };
    bool bWhole = send(head.data(), head.size());
    if (response.trickleMs <= 0) {
        bWhole = bWhole && send(response.body.data(), response.body.size());
    } else {
        // Each byte waits its interval first, so a client that closes midway ends the loop and is
        // counted.
        for (size_t i = 0; bWhole && i < response.body.size(); ++i)
            bWhole = Linger(client, response.trickleMs) && send(&response.body[i], 1);
        if (!bWhole && !stopping_) ++closedByClient_;
    }
    ::close(client);
}

bool HttpTestServer::Linger(int client, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // A negative `ms` means no deadline; only a stop or a hang-up ends the wait.
    while (!stopping_ && (ms < 0 || std::chrono::steady_clock::now() < until)) {
        pollfd hangUp{client, POLLIN | POLLRDHUP, 0};
        if (::poll(&hangUp, 1, 2) > 0) {
            char byte;
            // Peeking one byte without taking it tells a hang-up (0 or an error) from data still
            // arriving. On data the loop sleeps 2 ms instead of spinning.
            if (::recv(client, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Reaching the deadline gives true, unless the server has begun to stop.
    return !stopping_;
}

}  // namespace tavrel::testing
