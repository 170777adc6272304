#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tavrel::testing {

// A small HTTP/1.1 server on 127.0.0.1 for download tests: each path answers with a status and
// a body, optionally after a delay, or misbehaves as a hostile or broken server would. Each
// connection gets its own thread; the server stops, and joins them, when it is destroyed.
class HttpTestServer {
public:
    struct Response {
        Response(int iStatus = 200, std::string sBody = {}, int iDelayMs = 0)
            : status(iStatus), body(std::move(sBody)), delayMs(iDelayMs) {}

        // Misbehaviour, as a hostile or broken server shows it.
        // Never answers; the connection stays open until the client closes it.
        static Response Silent();
        // Sends the body a byte at a time, `ms` apart.
        static Response Trickle(std::string sBody, int ms);
        // Announces `announced` bytes of body, sends only `sBody` and closes.
        static Response CutShort(std::string sBody, int64_t announced);
        static Response Redirect(std::string sLocation);

        int status = 200;
        std::string body;
        int delayMs = 0;
        std::string location;  // a Location header when not empty
        bool bSilent = false;
        int trickleMs = 0;
        int64_t announcedLength = -1;  // the body's own length when negative
    };

    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    void Serve(const std::string& path, Response response);
    std::string Url(const std::string& path) const;
    int Requests() const { return requests_; }
    // Connections the client closed before the answer was whole (a silent or trickling path).
    int ClosedByClient() const { return closedByClient_; }

private:
    void AcceptLoop();
    void Answer(int client);
    // Waits up to `ms`, or until the server stops or the client hangs up; false for the last two.
    bool Linger(int client, int ms);

    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::atomic<int> closedByClient_{0};
    std::mutex mutex_;
    std::map<std::string, Response> routes_;
    std::thread acceptor_;
    std::vector<std::thread> workers_;
};

}  // namespace tavrel::testing
