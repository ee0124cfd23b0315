/*
 * Serves canned or file-backed HTTP answers to tests over loopback. One thread polls the listening
 * socket and gives each accepted connection a thread of its own, which reads a request, counts its
 * target, looks up the response, waits out its delay, sends it and closes. A single mutex guards
 * the routes, counts, open connections and stop flag shared by these threads and the test.
 * Destruction raises the flag, shuts open connections down and joins the threads before the
 * listening socket is closed.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {
namespace {

// Bounds how long the accept loop can sit in poll before it looks at the stop flag again, and so
// how long destruction waits for it.
constexpr int kListenWaitMs = 20;
constexpr std::size_t kLongestRequest = 64 * 1024;
constexpr std::size_t kEndlessChunk = 64 * 1024;

const char* ReasonOf(int status) {
    switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

std::string ContentTypeOf(std::string_view path) {
    if (path.ends_with(".png")) return "image/png";
    if (path.ends_with(".jpg") || path.ends_with(".jpeg")) return "image/jpeg";
    if (path.ends_with(".xml")) return "application/xml";
    return "application/octet-stream";
}

// Sends all of it; false when the client went away.
bool SendAll(int connection, std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take just part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed connection into an error return instead of a SIGPIPE that would end the test
        // process.
        const ssize_t sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// The request target of a GET's first line, or empty when the request is not one.
std::string TargetOf(std::string_view request) {
    if (!request.starts_with("GET ")) return {};
    request.remove_prefix(4);
    // "GET /a.png?x=1 HTTP/1.1" gives "/a.png?x=1". Without a second space, find returns npos and
    // the whole rest is taken.
    return std::string(request.substr(0, request.find(' ')));
}

}  // namespace

LoopbackHttpServer::Response LoopbackHttpServer::Response::Text(std::string body, std::string contentType) {
    Response response;
    response.body = std::move(body);
    response.contentType = std::move(contentType);
    return response;
}

LoopbackHttpServer::Response LoopbackHttpServer::Response::Redirect(std::string location, int status) {
    Response response;
    response.status = status;
    response.location = std::move(location);
    return response;
}

LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname then overwrites the address with the
    // one chosen.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // A throwing constructor gets no destructor call, so the socket has to be closed here.
        if (listener_ >= 0) close(listener_);
        throw std::runtime_error("the loopback HTTP server could not listen");
    }
    port_ = ntohs(address.sin_port);
    // Started last, once the socket listens and port_ is set.
    listening_ = std::thread([this] { Listen(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        // Setting the flag under the mutex keeps a delayed answer from missing the wake-up between
        // testing the flag and going to sleep.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        // Wakes answers blocked in send to a client that stopped reading.
        for (const int connection : connections_) shutdown(connection, SHUT_RDWR);
    }
    stopped_.notify_all();
    // The accept thread is the one that adds to answering_, so joining it first lets the next loop
    // walk the vector without the lock. Holding the lock there would deadlock, since finishing
    // answers need it.
    listening_.join();
    for (std::thread& answering : answering_) answering.join();
    close(listener_);
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackHttpServer::Route(std::string path, Response response) {
    const std::lock_guard lock(mutex_);
    routes_[std::move(path)] = std::move(response);
}

void LoopbackHttpServer::ServeFolder(std::string folder) {
    const std::lock_guard lock(mutex_);
    folder_ = std::move(folder);
}

int LoopbackHttpServer::RequestsFor(std::string_view path) const {
    const std::lock_guard lock(mutex_);
    const auto found = requests_.find(path);
    return found == requests_.end() ? 0 : found->second;
}

void LoopbackHttpServer::Listen() {
    for (;;) {
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        pollfd waiting{listener_, POLLIN, 0};
        if (poll(&waiting, 1, kListenWaitMs) <= 0) continue;
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        const std::lock_guard lock(mutex_);
        // The stop may have come during poll or accept. A connection added now would miss the
        // destructor's shutdown, and its thread could block the join.
        if (stopping_) {
            close(connection);
            return;
        }
        connections_.push_back(connection);
        answering_.emplace_back([this, connection] { Answer(connection); });
    }
}

void LoopbackHttpServer::Answer(int connection) {
    std::string request;
    char buffer[4096];
    // The head can arrive in several pieces, so reading goes on until its closing blank line, the
    // size limit, or the end of the connection.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kLongestRequest) {
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    const std::string target = TargetOf(request);
    {
        // Counted before the delay and the answer, so a client that has its answer already finds
        // the request in RequestsFor. Anything but a GET counts under the empty target.
        const std::lock_guard lock(mutex_);
        ++requests_[target];
    }
    const Response response = Find(target);
    // When the server stops during the delay, nothing is sent and the connection is just closed
    // below.
    if (WaitUnlessStopped(response.delaySeconds)) {
        std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + ReasonOf(response.status) +
                           "\r\nContent-Type: " + response.contentType + "\r\nConnection: close\r\n";
        if (!response.location.empty()) head += "Location: " + response.location + "\r\n";
        if (response.announceLength && !response.endless)
            head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
        head += "\r\n";
        if (SendAll(connection, head)) {
            if (response.endless) {
                const std::string chunk(kEndlessChunk, 'x');
                while (SendAll(connection, chunk)) {
                }
            } else {
                SendAll(connection, response.body);
            }
        }
    }
    const std::lock_guard lock(mutex_);
    // Removal and close share one lock, so the destructor cannot shut down a descriptor number
    // that was closed and reused.
    std::erase(connections_, connection);
    close(connection);
}

LoopbackHttpServer::Response LoopbackHttpServer::Find(const std::string& path) const {
    std::string folder;
    {
        const std::lock_guard lock(mutex_);
        // Returns a copy made under the lock, so Route may replace the entry while the answer is
        // still being sent.
        if (const auto found = routes_.find(path); found != routes_.end()) return found->second;
        folder = folder_;
    }
    Response missing = Response::Text("not found");
    missing.status = 404;
    // The ".." test matches anywhere, so "/a..b.png" gets 404 too.
    if (folder.empty() || !path.starts_with('/') || path.find("..") != std::string::npos) return missing;
    std::ifstream file(folder + path, std::ios::binary);
    if (!file) return missing;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return Response::Text(bytes.str(), ContentTypeOf(path));
}

bool LoopbackHttpServer::WaitUnlessStopped(double seconds) {
    std::unique_lock lock(mutex_);
    // wait_for returns the flag's value, so true here means the full delay passed without a stop.
    // Negative delays count as zero.
    return !stopped_.wait_for(lock, std::chrono::duration<double>(std::max(seconds, 0.0)),
                              [this] { return stopping_; });
}

}  // namespace testsupport
