// The desktop transport of the web client: one worker thread drives every transfer at once through
// curl multi and posts each result for the main thread's next Poll.
#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "engine/Log.hpp"
#include "engine/WebCore.hpp"

namespace engine {
namespace {
constexpr long kMaxConnections = 8;  // transfers beyond this wait inside curl
// Longest the worker sleeps while it has nothing to do. Traffic on a socket or a curl timer that
// falls due also ends the sleep.
constexpr int kIdleWaitMs = 1000;    // milliseconds; Cancel and Get wake earlier
constexpr const char* kProtocols = "http,https";

void InitCurlOnce() {
    // Global curl setup belongs to the process, not to one core, so a second core skips it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

class CurlCore final : public WebRequest::Core {
public:
    CurlCore() {
        InitCurlOnce();
        multi_ = curl_multi_init();
        if (!multi_) {
            Debug::LogError("web: curl could not start; every request will fail");
            return;
        }
        curl_multi_setopt(multi_, CURLMOPT_MAX_TOTAL_CONNECTIONS, kMaxConnections);
    }
    // The thread's lambda shares ownership of the core, so with a running worker this is reached
    // only after Run has returned and taken its handles out of multi_.
    ~CurlCore() override {
        if (multi_) curl_multi_cleanup(multi_);
    }

    // The worker holds the core too, so it is started once the shared pointer exists.
    void StartWorker(const std::shared_ptr<CurlCore>& self) {
        if (multi_) worker_ = std::thread([self] { self->Run(); });
    }

    // False when curl gave no multi handle, since StartWorker then starts no thread, and false
    // again once Shutdown has joined it.
    bool Usable() const override { return worker_.joinable(); }
    bool ArrivesWhileWaiting() const override { return true; }

    void Start(Job job) override {
        {
            std::lock_guard lock(mutex);
            incoming_.push_back(std::move(job));
        }
        // The job is queued before the wake, so the woken worker finds it on its next pass instead
        // of going back to sleep.
        Wake();
    }

    void Wake() override {
        // curl allows this multi call from another thread while the worker is using multi_. The
        // other calls on a running multi_ stay on the worker.
        if (multi_) curl_multi_wakeup(multi_);
    }

    void Shutdown() override {
        {
            std::lock_guard lock(mutex);
            stopping_ = true;
        }
        Wake();
        // After the join no further result can be posted. A repeated call finds the thread not
        // joinable and skips the join, which would throw.
        if (worker_.joinable()) worker_.join();
    }

private:
    // One running transfer; owned by the worker alone.
    struct Transfer {
        std::shared_ptr<WebRequest> request;
        // Members are destroyed in reverse order, so declaring the list before the easy handle
        // makes it the later one to go.
        std::unique_ptr<curl_slist, SlistDeleter> headers;  // must outlive the easy handle
        std::unique_ptr<CURL, EasyDeleter> easy;
        std::string body;
        bool tooLarge = false;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    // The worker thread's whole life.
    void Run() {
        // Holds exactly the transfers that were added to multi_. Each is heap-allocated because
        // curl keeps pointers to its body and errorText, which must not move when the vector
        // grows.
        std::vector<std::unique_ptr<Transfer>> active;
        for (;;) {
            std::vector<Job> jobs;
            {
                std::lock_guard lock(mutex);
                // Checked before the queue is taken: jobs still waiting at shutdown are dropped
                // without a result.
                if (stopping_) break;
                jobs.swap(incoming_);
            }
            // Runs outside the lock because a failing Begin calls Post, which locks the same
            // non-recursive mutex; holding it here would deadlock.
            for (Job& job : jobs) Begin(std::move(job), active);
            DropCancelled(active);
            int running = 0;
            curl_multi_perform(multi_, &running);
            CollectFinished(active);
            // Sleeping comes last, so new jobs get their first step without delay. A wake sent
            // while the worker was busy above is remembered by curl and makes this call return at
            // once, so it is not lost.
            curl_multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
        }
        // Handles leave the multi before `active` goes out of scope and frees them.
        for (auto& transfer : active) curl_multi_remove_handle(multi_, transfer->easy.get());
    }

    void Begin(Job job, std::vector<std::unique_ptr<Transfer>>& active) {
        if (CancelRequested(*job.request)) {
            Post(std::move(job.request), WebFailure("cancelled"));
            return;
        }
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(job.request);
        if (!Configure(*transfer, job) || curl_multi_add_handle(multi_, transfer->easy.get()) != CURLM_OK) {
            Post(std::move(transfer->request), WebFailure("request setup failed"));
            return;
        }
        active.push_back(std::move(transfer));
    }

    static bool Configure(Transfer& transfer, const Job& job) {
        for (const auto& [name, value] : job.headers) {
            // "Name;" is curl's way to send an empty value ("Name:" would remove the header).
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            curl_slist* grown = curl_slist_append(transfer.headers.get(), line.c_str());
            if (!grown) return false;
            // Append returns the head of the list, which from the second header on is the pointer
            // already held. Without the release, reset would free the very list it is about to
            // keep. On failure the old list is untouched and still owned.
            transfer.headers.release();
            transfer.headers.reset(grown);
        }
        transfer.easy.reset(curl_easy_init());
        CURL* easy = transfer.easy.get();
        if (!easy) return false;
        bool ok = true;
        auto set = [&](CURLoption option, auto value) {
            // The first option curl refuses turns ok false, and the options after it are skipped.
            ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK;
        };
        set(CURLOPT_URL, job.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, kProtocols);
        set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        set(CURLOPT_FOLLOWLOCATION, 0L);
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        set(CURLOPT_NOSIGNAL, 1L);  // a worker thread must not get SIGALRM from DNS time-outs
        set(CURLOPT_HTTPGET, 1L);
        set(CURLOPT_TIMEOUT_MS, job.timeoutMs);  // 0 means no limit for curl too
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxWebBodyBytes));
        set(CURLOPT_HTTPHEADER, transfer.headers.get());
        set(CURLOPT_ERRORBUFFER, transfer.errorText);
        set(CURLOPT_WRITEFUNCTION, &WriteBody);
        set(CURLOPT_WRITEDATA, &transfer);
        return ok;
    }

    static size_t WriteBody(char* data, size_t size, size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // Counts the bytes that really arrive, which also covers answers that declare no length.
        // With 16,777,000 bytes held, a chunk of 1,000 would make 16,778,000, over the limit of
        // 16,777,216, and is refused; a body of exactly the limit passes.
        if (transfer.body.size() + bytes > kMaxWebBodyBytes) {
            transfer.tooLarge = true;
            return 0;  // makes curl stop with a write error
        }
        transfer.body.append(data, bytes);
        return bytes;
    }

    void DropCancelled(std::vector<std::unique_ptr<Transfer>>& active) {
        std::erase_if(active, [&](std::unique_ptr<Transfer>& transfer) {
            if (!CancelRequested(*transfer->request)) return false;
            curl_multi_remove_handle(multi_, transfer->easy.get());
            Post(std::move(transfer->request), WebFailure("cancelled"));
            return true;
        });
    }

    void CollectFinished(std::vector<std::unique_ptr<Transfer>>& active) {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;  // read before the handle is removed
            auto it = std::find_if(active.begin(), active.end(),
                                   [easy](const auto& transfer) { return transfer->easy.get() == easy; });
            if (it == active.end()) continue;
            Transfer& transfer = **it;
            WebResponse response = ResultOf(transfer, code);
            if (!response.ok) Debug::LogWarning("web: GET failed: " + response.error);
            // The order matters: the handle leaves the multi first, the request is moved out next,
            // and the erase then frees the handle and ends the life of `transfer`.
            curl_multi_remove_handle(multi_, easy);
            Post(std::move(transfer.request), std::move(response));
            active.erase(it);
        }
    }

    // Only curl's own error text goes out: it names the host at most, never a header.
    static WebResponse ResultOf(Transfer& transfer, CURLcode code) {
        if (code != CURLE_OK) {
            // Tested first, because a stop by WriteBody reaches here as a plain write error. The
            // other code is curl's own refusal when the size limit is exceeded.
            if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) return WebFailure("response too large");
            // The buffer starts empty and stays so when curl has no detail to add; the general
            // text for the code is used then.
            return WebFailure(transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code));
        }
        long status = 0;
        curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
        if (status <= 0) return WebFailure("no http status");
        WebResponse response;
        response.ok = true;
        response.status = status;
        response.body = std::move(transfer.body);
        return response;
    }

    CURLM* multi_ = nullptr;
    std::vector<Job> incoming_;  // main thread -> worker, under `mutex`
    bool stopping_ = false;      // under `mutex`
    std::thread worker_;
};
}  // namespace

std::shared_ptr<WebRequest::Core> WebRequest::Core::Make() {
    auto core = std::make_shared<CurlCore>();
    core->StartWorker(core);
    return core;
}

}  // namespace engine
