#include "engine/platform/WebClient.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kSchemes = "http,https";
constexpr long kMaxRedirects = 5;
constexpr long kLongestWaitMs = 24L * 60 * 60 * 1000;
// How long the download thread sleeps with nothing to do, when nothing wakes it.
constexpr int kIdleWaitMs = 1000;

// A finished request, waiting on the download thread's side for the next Poll.
struct Outcome {
    std::weak_ptr<WebRequest> request;
    long status = 0;
    std::string body;
    std::string error;
};

struct Job {
    std::weak_ptr<WebRequest> request;
    std::string url;
    WebLimits limits;
};

// One transfer in flight; only the download thread touches it.
struct Transfer {
    explicit Transfer(Job&& job) : job(std::move(job)) {}

    Job job;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    char curlError[CURL_ERROR_SIZE] = {};
};

std::string TooLarge(std::size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

// Why a request cannot be sent at all; empty when it can.
std::string Refusal(std::string_view url, const WebLimits& limits) {
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://"))
        return "not an http or https address";
    const auto sound = [](double seconds) { return std::isfinite(seconds) && seconds > 0.0; };
    if (!sound(limits.connectSeconds) || !sound(limits.totalSeconds))
        return "time limits that are not a positive number of seconds";
    return {};
}

long Milliseconds(double seconds) {
    return std::clamp(static_cast<long>(std::ceil(std::min(seconds * 1000.0, double(kLongestWaitMs)))), 1L,
                      kLongestWaitMs);
}

std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (bytes > transfer.job.limits.maxBytes - transfer.body.size()) {
        transfer.tooLarge = true;
        return 0;  // anything short of `bytes` stops the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// Stops the transfers of requests nobody waits for any more.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->job.request.expired() ? 1 : 0;
}

// The background thread and its curl handles. Made by the first request, it lives until
// the process ends; its destructor cancels what is in flight and joins the thread.
class DownloadThread {
public:
    DownloadThread() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { Run(); });
    }

    ~DownloadThread() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    DownloadThread(const DownloadThread&) = delete;
    DownloadThread& operator=(const DownloadThread&) = delete;

    void Start(Job job) {
        {
            const std::lock_guard lock(mutex_);
            queued_.push_back(std::move(job));
            ++inFlight_;
        }
        curl_multi_wakeup(multi_);
    }

    bool AwaitInFlight(double maxSeconds) {
        std::unique_lock lock(mutex_);
        return settled_.wait_for(lock, std::chrono::duration<double>(maxSeconds), [this] { return inFlight_ == 0; });
    }

    // Swaps the finished requests into `into` (left empty by the caller); nothing is
    // locked or allocated while none finished.
    void TakeFinished(std::vector<Outcome>& into) {
        if (!anyFinished_.load(std::memory_order_acquire)) return;
        const std::lock_guard lock(mutex_);
        into.swap(finished_);
        anyFinished_.store(false, std::memory_order_relaxed);
    }

private:
    void Run() {
        std::vector<Job> arrived;
        for (;;) {
            {
                const std::lock_guard lock(mutex_);
                if (stopping_) break;
                arrived.swap(queued_);
            }
            for (Job& job : arrived) Begin(std::move(job));
            arrived.clear();
            int running = 0;
            curl_multi_perform(multi_, &running);
            CollectFinished();
            curl_multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
        }
        for (const std::unique_ptr<Transfer>& transfer : active_) Release(*transfer);
        active_.clear();
    }

    void Begin(Job&& job) {
        auto transfer = std::make_unique<Transfer>(std::move(job));
        CURL* easy = curl_easy_init();
        if (!easy) {
            Finish({transfer->job.request, 0, {}, "the download could not be set up"});
            return;
        }
        transfer->easy = easy;
        const WebLimits& limits = transfer->job.limits;
        curl_easy_setopt(easy, CURLOPT_URL, transfer->job.url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kSchemes);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kSchemes);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // A name still being looked up when the game ends does not hold the exit up.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(limits.connectSeconds));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(limits.totalSeconds));
        // Refuses at once an answer that announces a larger body; Receive stops the rest.
        const auto announced = std::min<std::uintmax_t>(limits.maxBytes, std::numeric_limits<curl_off_t>::max());
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(announced));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, Progress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->curlError);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Velocor");
        if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            Release(*transfer);
            Finish({transfer->job.request, 0, {}, "the download could not be started"});
            return;
        }
        active_.push_back(std::move(transfer));
    }

    void CollectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto found = std::find_if(active_.begin(), active_.end(),
                                            [&](const auto& transfer) { return transfer->easy == message->easy_handle; });
            if (found == active_.end()) continue;
            Transfer& transfer = **found;
            Outcome outcome{transfer.job.request, 0, {}, {}};
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &outcome.status);
            outcome.error = Explain(message->data.result, transfer, outcome.status);
            // A body that broke off is not handed on; an HTTP error's answer is whole.
            if (message->data.result == CURLE_OK) outcome.body = std::move(transfer.body);
            Release(transfer);
            active_.erase(found);
            Finish(std::move(outcome));
        }
    }

    static std::string Explain(CURLcode result, const Transfer& transfer, long status) {
        if (result == CURLE_FILESIZE_EXCEEDED || (result == CURLE_WRITE_ERROR && transfer.tooLarge))
            return TooLarge(transfer.job.limits.maxBytes);
        if (result != CURLE_OK) return transfer.curlError[0] ? transfer.curlError : curl_easy_strerror(result);
        if (status < 200 || status >= 300) return "HTTP " + std::to_string(status);
        return {};
    }

    void Release(Transfer& transfer) {
        curl_multi_remove_handle(multi_, transfer.easy);
        curl_easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
    }

    void Finish(Outcome&& outcome) {
        {
            const std::lock_guard lock(mutex_);
            --inFlight_;
            if (!outcome.request.expired()) {
                finished_.push_back(std::move(outcome));
                anyFinished_.store(true, std::memory_order_release);
            }
        }
        settled_.notify_all();
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::vector<std::unique_ptr<Transfer>> active_;  // the download thread's own

    std::mutex mutex_;  // guards what follows
    bool stopping_ = false;
    std::vector<Job> queued_;
    std::vector<Outcome> finished_;
    int inFlight_ = 0;  // started and not finished
    std::condition_variable settled_;  // when inFlight_ comes down
    std::atomic<bool> anyFinished_{false};
};

// What only the main thread touches: the requests refused before they reached the
// download thread, the list Poll hands out from and the thread, made by the first request
// and, being the last member, stopped first when the process ends.
struct MainSide {
    std::vector<Outcome> refused;
    std::vector<Outcome> delivering;
    std::unique_ptr<DownloadThread> thread;
};

MainSide& Main() {
    static MainSide side;
    return side;
}

}  // namespace

std::shared_ptr<WebRequest> WebClient::Get(std::string url, WebLimits limits) {
    auto request = std::make_shared<WebRequest>(url);
    if (std::string refusal = Refusal(url, limits); !refusal.empty()) {
        Log::Warning("Download of \"" + url + "\" refused: " + refusal);
        Main().refused.push_back({request, 0, {}, std::move(refusal)});
        return request;
    }
    MainSide& side = Main();
    if (!side.thread) side.thread = std::make_unique<DownloadThread>();
    side.thread->Start({request, std::move(url), limits});
    return request;
}

void WebClient::Poll() {
    MainSide& side = Main();
    for (Outcome& outcome : side.refused)
        if (const auto request = outcome.request.lock())
            Complete(*request, 0, {}, std::move(outcome.error));
    side.refused.clear();

    if (!side.thread) return;
    side.thread->TakeFinished(side.delivering);
    for (Outcome& outcome : side.delivering) {
        const auto request = outcome.request.lock();
        if (!request) continue;
        if (!outcome.error.empty()) Log::Warning("Download of \"" + request->url() + "\" failed: " + outcome.error);
        Complete(*request, outcome.status, std::move(outcome.body), std::move(outcome.error));
    }
    side.delivering.clear();
}

bool WebClient::AwaitInFlight(double maxSeconds) {
    const MainSide& side = Main();
    if (!side.thread) return true;
    if (!(maxSeconds > 0.0)) maxSeconds = 0.0;  // NaN and negative waits wait not at all
    return side.thread->AwaitInFlight(std::min(maxSeconds, double(kLongestWaitMs) / 1000.0));
}

void WebClient::Complete(WebRequest& request, long status, std::string&& body, std::string&& error) {
    request.status_ = status;
    request.body_ = std::move(body);
    request.error_ = std::move(error);
    request.done_ = true;
}

}  // namespace engine
