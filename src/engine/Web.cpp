#include "engine/Web.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "engine/Log.hpp"

namespace engine {
namespace {
constexpr size_t kMaxBodyBytes = 16u * 1024u * 1024u;  // bytes; a larger answer is an error
constexpr long kMaxConnections = 8;                    // transfers beyond this wait inside curl
constexpr int kIdleWaitMs = 1000;                      // milliseconds; Cancel and Get wake earlier
constexpr double kMaxTimeoutSeconds = 24.0 * 3600.0;
constexpr const char* kProtocols = "http,https";

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

WebResponse Failure(std::string error) {
    WebResponse response;
    response.error = std::move(error);
    return response;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) return false;
    }
    return true;
}

// http(s) only, and no spaces or control bytes that could end the request line early.
bool IsHttpUrl(const std::string& url) {
    const size_t schemeLength = StartsWithNoCase(url, "http://")    ? 7
                                : StartsWithNoCase(url, "https://") ? 8
                                                                    : 0;
    if (schemeLength == 0 || url.size() == schemeLength) return false;
    return std::all_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7F;
    });
}

// A header name is an HTTP token: no space, no colon, nothing that could start a second header.
bool IsHeaderName(const std::string& name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z'))
            return true;
        return c != '\0' && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
    });
}

// Printable ASCII only, which also rules out CR and LF.
bool IsHeaderValue(const std::string& value) {
    return std::all_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte <= 0x7E;
    });
}

long TimeoutMilliseconds(double seconds) {
    if (!(seconds > 0.0)) return 0;  // curl: 0 means no limit
    const double clamped = std::min(seconds, kMaxTimeoutSeconds);
    return std::max(1L, std::lround(clamped * 1000.0));
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
}  // namespace

// State shared by the client, its worker and (weakly) its requests.
struct WebRequest::Core {
    struct Job {
        std::shared_ptr<WebRequest> request;
        std::string url;
        std::vector<std::string> headerLines;  // "Name: value"
        long timeoutMs = 0;                    // milliseconds, 0 = no limit
    };
    struct Result {
        std::shared_ptr<WebRequest> request;
        WebResponse response;
    };
    // One running transfer; owned by the worker alone.
    struct Transfer {
        std::shared_ptr<WebRequest> request;
        std::unique_ptr<curl_slist, SlistDeleter> headers;  // must outlive the easy handle
        std::unique_ptr<CURL, EasyDeleter> easy;
        std::string body;
        bool tooLarge = false;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    CURLM* multi = nullptr;
    std::mutex mutex;              // guards the three fields below
    std::vector<Job> incoming;     // main thread -> worker
    std::vector<Result> finished;  // worker -> main thread (and early failures from Get)
    bool stopping = false;
    std::condition_variable posted;  // signalled whenever `finished` grows

    Core() {
        InitCurlOnce();
        multi = curl_multi_init();
        if (multi) curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, kMaxConnections);
    }
    ~Core() {
        if (multi) curl_multi_cleanup(multi);
    }
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    void Wake() {
        if (multi) curl_multi_wakeup(multi);
    }

    void Post(std::shared_ptr<WebRequest> request, WebResponse response) {
        {
            std::lock_guard lock(mutex);
            finished.push_back({std::move(request), std::move(response)});
        }
        posted.notify_all();
    }

    // The worker thread's whole life.
    void Run() {
        std::vector<std::unique_ptr<Transfer>> active;
        for (;;) {
            std::vector<Job> jobs;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                jobs.swap(incoming);
            }
            for (Job& job : jobs) Start(std::move(job), active);
            DropCancelled(active);
            int running = 0;
            curl_multi_perform(multi, &running);
            CollectFinished(active);
            curl_multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr);
        }
        for (auto& transfer : active) curl_multi_remove_handle(multi, transfer->easy.get());
    }

    void Start(Job job, std::vector<std::unique_ptr<Transfer>>& active) {
        if (job.request->cancelRequested_) {
            Post(std::move(job.request), Failure("cancelled"));
            return;
        }
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(job.request);
        if (!Configure(*transfer, job) ||
            curl_multi_add_handle(multi, transfer->easy.get()) != CURLM_OK) {
            Post(std::move(transfer->request), Failure("request setup failed"));
            return;
        }
        active.push_back(std::move(transfer));
    }

    static bool Configure(Transfer& transfer, const Job& job) {
        for (const std::string& line : job.headerLines) {
            curl_slist* grown = curl_slist_append(transfer.headers.get(), line.c_str());
            if (!grown) return false;
            transfer.headers.release();
            transfer.headers.reset(grown);
        }
        transfer.easy.reset(curl_easy_init());
        CURL* easy = transfer.easy.get();
        if (!easy) return false;
        bool ok = true;
        auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK; };
        set(CURLOPT_URL, job.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, kProtocols);
        set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        set(CURLOPT_FOLLOWLOCATION, 0L);
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        set(CURLOPT_NOSIGNAL, 1L);  // a worker thread must not get SIGALRM from DNS time-outs
        set(CURLOPT_HTTPGET, 1L);
        set(CURLOPT_TIMEOUT_MS, job.timeoutMs);
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
        set(CURLOPT_HTTPHEADER, transfer.headers.get());
        set(CURLOPT_ERRORBUFFER, transfer.errorText);
        set(CURLOPT_WRITEFUNCTION, &WriteBody);
        set(CURLOPT_WRITEDATA, &transfer);
        return ok;
    }

    static size_t WriteBody(char* data, size_t size, size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (transfer.body.size() + bytes > kMaxBodyBytes) {
            transfer.tooLarge = true;
            return 0;  // makes curl stop with a write error
        }
        transfer.body.append(data, bytes);
        return bytes;
    }

    void DropCancelled(std::vector<std::unique_ptr<Transfer>>& active) {
        std::erase_if(active, [&](std::unique_ptr<Transfer>& transfer) {
            if (!transfer->request->cancelRequested_) return false;
            curl_multi_remove_handle(multi, transfer->easy.get());
            Post(std::move(transfer->request), Failure("cancelled"));
            return true;
        });
    }

    void CollectFinished(std::vector<std::unique_ptr<Transfer>>& active) {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;  // read before the handle is removed
            auto it = std::find_if(active.begin(), active.end(),
                                   [easy](const auto& transfer) { return transfer->easy.get() == easy; });
            if (it == active.end()) continue;
            Transfer& transfer = **it;
            WebResponse response = ResultOf(transfer, code);
            if (!response.ok) Debug::LogWarning("web: GET failed: " + response.error);
            curl_multi_remove_handle(multi, easy);
            Post(std::move(transfer.request), std::move(response));
            active.erase(it);
        }
    }

    // Only curl's own error text goes out: it names the host at most, never a header.
    static WebResponse ResultOf(Transfer& transfer, CURLcode code) {
        if (code != CURLE_OK) {
            if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) return Failure("response too large");
            return Failure(transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code));
        }
        long status = 0;
        curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
        if (status <= 0) return Failure("no http status");
        WebResponse response;
        response.ok = true;
        response.status = status;
        response.body = std::move(transfer.body);
        return response;
    }
};

WebRequest::WebRequest(Token, std::function<void(const WebResponse&)> onDone) : onDone_(std::move(onDone)) {}

bool WebRequest::IsDone() const { return done_; }

void WebRequest::Cancel() {
    if (done_) return;
    cancelRequested_ = true;
    if (auto core = core_.lock()) core->Wake();
}

const WebResponse& WebRequest::Response() const { return response_; }

WebClient::WebClient() : core_(std::make_shared<WebRequest::Core>()) {
    if (!core_->multi) {
        Debug::LogError("web: curl could not start; every request will fail");
        return;
    }
    worker_ = std::thread([core = core_] { core->Run(); });
}

WebClient::~WebClient() {
    {
        std::lock_guard lock(core_->mutex);
        core_->stopping = true;
    }
    core_->Wake();
    if (worker_.joinable()) worker_.join();
}

std::shared_ptr<WebRequest> WebClient::Get(const std::string& url, const WebHeaders& headers, double timeoutSeconds,
                                           std::function<void(const WebResponse&)> onDone) {
    auto request = std::make_shared<WebRequest>(WebRequest::Token{}, std::move(onDone));
    request->core_ = core_;
    ++pending_;
    // Early failures still go through Poll, so a caller sees one way of finishing.
    if (!worker_.joinable()) {
        core_->Post(request, Failure("web unavailable"));
        return request;
    }
    if (!IsHttpUrl(url)) {
        core_->Post(request, Failure("unsupported url"));
        return request;
    }
    WebRequest::Core::Job job{request, url, {}, TimeoutMilliseconds(timeoutSeconds)};
    for (const auto& [name, value] : headers) {
        if (!IsHeaderName(name) || !IsHeaderValue(value)) {
            core_->Post(request, Failure("invalid header"));
            return request;
        }
        // "Name;" is curl's way to send an empty value ("Name:" would remove the header).
        job.headerLines.push_back(value.empty() ? name + ";" : name + ": " + value);
    }
    {
        std::lock_guard lock(core_->mutex);
        core_->incoming.push_back(std::move(job));
    }
    core_->Wake();
    return request;
}

void WebClient::Poll() {
    std::vector<WebRequest::Core::Result> batch;
    {
        std::lock_guard lock(core_->mutex);
        batch.swap(core_->finished);
    }
    for (auto& [request, response] : batch) {
        // A cancel that raced a finished transfer still wins: the caller asked not to use it.
        request->response_ = request->cancelRequested_ ? Failure("cancelled") : std::move(response);
        request->done_ = true;
        --pending_;
        if (request->onDone_) {
            auto onDone = std::move(request->onDone_);
            onDone(request->response_);
        }
    }
}

size_t WebClient::Pending() const { return pending_; }

bool WebClient::WaitForResults(size_t count, double timeoutSeconds) const {
    std::unique_lock lock(core_->mutex);
    return core_->posted.wait_for(lock, std::chrono::duration<double>(std::max(0.0, timeoutSeconds)),
                                  [&] { return core_->finished.size() >= count; });
}

}  // namespace engine
