#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

// How much a download may take: its size in bytes and the seconds to connect and to
// finish. A transfer past any of them is stopped and fails.
struct WebLimits {
    std::size_t maxBytes;
    double connectSeconds = 10;
    double totalSeconds = 30;
};

// One GET, shared between the game and the download thread. Everything here is read on
// the main thread; it changes only inside WebClient::Poll, which makes it done.
class WebRequest {
public:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}

    bool isDone() const { return done_; }
    // Done, with an HTTP 2xx answer whose body is within the limit and no transport error.
    bool succeeded() const { return done_ && error_.empty(); }
    // The HTTP status of the last answer; 0 when none came.
    long status() const { return status_; }
    // The bytes of the answer, text or a picture's file (also of an HTTP error's answer);
    // empty when the transfer broke off.
    const std::string& body() const { return body_; }
    // Why it failed, in words; empty while pending and on success.
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }

private:
    friend class WebClient;

    std::string url_;
    std::string body_;
    std::string error_;
    long status_ = 0;
    bool done_ = false;
};

// Downloads over http and https (redirects too, at most 5, to http or https only) on one
// background thread, so the main thread never waits for the network. Completion is
// delivered by Poll, which the frame loop calls once per frame; a game routine waits with
//     co_await engine::WaitUntil([request] { return request->isDone(); });
// A request the game lets go of is cancelled; the thread stops, cancelling whatever is
// in flight, when the process ends.
class WebClient {
public:
    static constexpr std::size_t kTextLimit = 1 << 20;     // a feed document
    static constexpr std::size_t kPictureLimit = 2 << 20;  // one picture file

    // Starts a GET. An address that is not http or https, or limits that are not positive
    // finite numbers, fail with a log line (delivered by the next Poll like any other).
    static std::shared_ptr<WebRequest> Get(std::string url, WebLimits limits);

    // Marks the requests that finished since the last call done, and logs each failure.
    // Call on the main thread; it allocates nothing while nothing finished.
    static void Poll();

    // Blocks until every request started so far has finished (each within its own time
    // limits) or the seconds have passed; returns whether none is left in flight. A run
    // in simulated time (the headless driver) calls it before each frame, so a download
    // takes no game time and the run plays the same every time.
    static bool AwaitInFlight(double maxSeconds);

private:
    static void Complete(WebRequest& request, long status, std::string&& body, std::string&& error);
};

}  // namespace engine
