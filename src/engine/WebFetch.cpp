// The browser's transport of the web client: the page's own fetch (emscripten_fetch, an
// XMLHttpRequest underneath). Its answers arrive on the page's only thread between frames and are
// posted for the next Poll like the desktop worker's. The browser applies its own rules on top: it
// follows redirects itself and sends a header such as the time key to another site only when that
// site allows it (CORS).
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "engine/Log.hpp"
#include "engine/WebCore.hpp"

namespace engine {
namespace {

class FetchCore final : public WebRequest::Core {
public:
    bool Usable() const override { return true; }
    bool ArrivesWhileWaiting() const override { return false; }

    void Start(Job job) override {
        if (CancelRequested(*job.request)) {
            Post(std::move(job.request), WebFailure("cancelled"));
            return;
        }
        auto transfer = std::make_unique<Transfer>();
        transfer->core = this;
        transfer->request = std::move(job.request);
        transfer->timeoutMs = job.timeoutMs;
        for (const auto& [name, value] : job.headers) {
            transfer->headerTexts.push_back(name);
            transfer->headerTexts.push_back(value);
        }
        for (const std::string& text : transfer->headerTexts) transfer->headerList.push_back(text.c_str());
        transfer->headerList.push_back(nullptr);

        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned long>(job.timeoutMs);  // 0: no limit
        attr.requestHeaders = transfer->headerList.data();
        attr.userData = transfer.get();
        attr.onsuccess = &OnDone;
        attr.onerror = &OnDone;
        transfer->startedMs = emscripten_get_now();
        Transfer* raw = transfer.get();
        active_.push_back(std::move(transfer));
        raw->fetch = emscripten_fetch(&attr, job.url.c_str());
        if (!raw->fetch) Finish(*raw, WebFailure("request setup failed"));
    }

    // Cancelled requests end at once: the browser drops the transfer and its answer never comes.
    void Wake() override {
        std::vector<Transfer*> cancelled;
        for (auto& transfer : active_)
            if (CancelRequested(*transfer->request)) cancelled.push_back(transfer.get());
        for (Transfer* transfer : cancelled) {
            Abort(*transfer);
            Finish(*transfer, WebFailure("cancelled"));
        }
    }

    void Shutdown() override {
        for (auto& transfer : active_) Abort(*transfer);
        active_.clear();
    }

private:
    struct Transfer {
        FetchCore* core = nullptr;
        std::shared_ptr<WebRequest> request;
        emscripten_fetch_t* fetch = nullptr;
        std::vector<std::string> headerTexts;  // name, value, name, value ...
        std::vector<const char*> headerList;   // into headerTexts, ending in null
        double startedMs = 0;                  // milliseconds on the page's clock
        long timeoutMs = 0;
    };

    // Success (2xx) and failure both land here; a failure with an HTTP status is still an answer.
    static void OnDone(emscripten_fetch_t* fetch) {
        auto& transfer = *static_cast<Transfer*>(fetch->userData);
        transfer.core->Finish(transfer, ResultOf(transfer, *fetch));
    }

    static WebResponse ResultOf(const Transfer& transfer, const emscripten_fetch_t& fetch) {
        if (fetch.status == 0) {
            const double elapsedMs = emscripten_get_now() - transfer.startedMs;
            const bool timedOut =
                transfer.timeoutMs > 0 && elapsedMs + 1 >= static_cast<double>(transfer.timeoutMs);
            return WebFailure(timedOut ? "timed out" : "network error");
        }
        if (fetch.numBytes > kMaxWebBodyBytes) return WebFailure("response too large");
        WebResponse response;
        response.ok = true;
        response.status = fetch.status;
        if (fetch.data) response.body.assign(fetch.data, static_cast<size_t>(fetch.numBytes));
        return response;
    }

    // Stops the browser's request so that no callback of it ever runs again.
    static void Abort(Transfer& transfer) {
        if (!transfer.fetch) return;
        transfer.fetch->__attributes.onsuccess = nullptr;
        transfer.fetch->__attributes.onerror = nullptr;
        if (transfer.fetch->readyState != 4) {  // not DONE: the XMLHttpRequest is still going
            EM_ASM(
                {
                    if (Fetch.xhrs[$0 - 1]) Fetch.xhrs[$0 - 1].abort();
                },
                transfer.fetch->id);
        }
        emscripten_fetch_close(transfer.fetch);
        transfer.fetch = nullptr;
    }

    void Finish(Transfer& transfer, WebResponse response) {
        if (!response.ok && response.error != "cancelled")
            Debug::LogWarning("web: GET failed: " + response.error);
        Post(std::move(transfer.request), std::move(response));
        Abort(transfer);
        std::erase_if(active_, [&](const auto& t) { return t.get() == &transfer; });
    }

    std::vector<std::unique_ptr<Transfer>> active_;
};

}  // namespace

std::shared_ptr<WebRequest::Core> WebRequest::Core::Make() {
    return std::make_shared<FetchCore>();
}

}  // namespace engine
