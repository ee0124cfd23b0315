#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport {

// A small HTTP/1.1 server for tests, on 127.0.0.1 at a port the system picks, answering
// on threads of its own from the moment it is made until it is destroyed. Every answer
// closes its connection. A path has a fixed route, or else is a file of the served
// folder, or else gets 404.
class LoopbackHttpServer {
public:
    struct Response {
        int status = 200;
        std::string contentType = "text/plain";
        std::string body;
        std::string location;         // sent as Location when not empty
        double delaySeconds = 0;      // waited before the answer starts
        bool announceLength = true;   // Content-Length; without, the body ends as the connection does
        bool endless = false;         // the body sent over and over until the client goes

        static Response Text(std::string body, std::string contentType = "text/plain");
        static Response Redirect(std::string location, int status = 302);
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path ("/feed.xml").
    std::string Url(std::string_view path) const;

    void Route(std::string path, Response response);
    // Paths without a route are read from this folder ("/a/b.png" is folder/a/b.png);
    // a path that climbs out of it with ".." gets 404.
    void ServeFolder(std::string folder);
    // How many requests asked for the path (the request target as sent, query included).
    int RequestsFor(std::string_view path) const;

private:
    void Listen();
    void Answer(int connection);
    Response Find(const std::string& path) const;
    bool WaitUnlessStopped(double seconds);

    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::thread listening_;

    mutable std::mutex mutex_;  // guards what follows
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, Response, std::less<>> routes_;
    std::string folder_;
    std::map<std::string, int, std::less<>> requests_;
    std::vector<int> connections_;
    std::vector<std::thread> answering_;
};

}  // namespace testsupport
