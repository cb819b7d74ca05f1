#include "engine/platform/WebRequest.h"

#include <curl/curl.h>

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/render/Window.h"

namespace zx {
namespace {

bool CurlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// The longest sleep between two moves of a completing transfer, in milliseconds.
constexpr int kCompleteSliceMs = 50;

bool WindowOpen() {
    if (!Engine::HasCurrent())
        return false;
    const Window* window = Engine::Current().FindSystem<Window>();
    return window && window->isOpen();
}

}  // namespace

struct WebRequest::Impl {
    std::string url;
    WebRequestOptions options;
    WebRequestState state = WebRequestState::Running;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    std::string body;
    std::string statusLine;
    std::string error;
    long code = 0;
    bool tooLarge = false;
    char curlError[CURL_ERROR_SIZE] = {};

    ~Impl() { Release(); }

    void Release() {
        if (multi && easy)
            curl_multi_remove_handle(multi, easy);
        if (easy)
            curl_easy_cleanup(easy);
        if (multi)
            curl_multi_cleanup(multi);
        easy = nullptr;
        multi = nullptr;
    }

    void Fail(std::string why) {
        state = WebRequestState::Failed;
        error = std::move(why);
        Release();
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto& r = *static_cast<Impl*>(self);
        size_t n = size * count;
        if (r.body.size() + n > r.options.maxBytes) {
            r.tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        r.body.append(data, n);
        return n;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto& r = *static_cast<Impl*>(self);
        size_t n = size * count;
        std::string_view line(data, n);
        // Each response of a redirect chain starts with its status line; keep the last.
        if (line.starts_with("HTTP/")) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
                line.remove_suffix(1);
            r.statusLine = std::string(line);
            r.body.clear();
        }
        return n;
    }

    void Start() {
        if (url.empty())
            return Fail("No address to request");
        if (!CurlReady())
            return Fail("The web layer could not start");
        multi = curl_multi_init();
        easy = curl_easy_init();
        if (!multi || !easy)
            return Fail("The web layer could not start");
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.timeoutMs);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(options.maxBytes));
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Zandrix");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        if (curl_multi_add_handle(multi, easy) != CURLM_OK)
            Fail("The web layer could not start");
    }

    void Finish(CURLcode result) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        if (result == CURLE_OK) {
            if (code >= 200 && code <= 299) {
                state = WebRequestState::Succeeded;
                Release();
                return;
            }
            return Fail(statusLine.empty() ? "HTTP " + std::to_string(code) : statusLine);
        }
        if (tooLarge || result == CURLE_FILESIZE_EXCEEDED)
            return Fail("Response larger than " + std::to_string(options.maxBytes) + " bytes");
        if (result == CURLE_OPERATION_TIMEDOUT)
            return Fail("Request timeout");
        std::string why = curl_easy_strerror(result);
        if (curlError[0] != '\0')
            why += std::string(": ") + curlError;
        Fail(why);
    }

    void Poll() {
        if (state != WebRequestState::Running)
            return;
        int running = 0;
        CURLMcode mc = curl_multi_perform(multi, &running);
        if (mc != CURLM_OK)
            return Fail(curl_multi_strerror(mc));
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy)
                return Finish(msg->data.result);
        }
    }

    // Sleeps on the sockets between moves; curl's own timeouts end the transfer.
    void Complete() {
        for (Poll(); state == WebRequestState::Running; Poll()) {
            CURLMcode mc = curl_multi_poll(multi, nullptr, 0, kCompleteSliceMs, nullptr);
            if (mc != CURLM_OK)
                return Fail(curl_multi_strerror(mc));
        }
    }
};

WebRequest::WebRequest(std::string url, WebRequestOptions options)
    : impl_(std::make_unique<Impl>()) {
    impl_->url = std::move(url);
    impl_->options = options;
    impl_->Start();
}

WebRequest::~WebRequest() = default;
WebRequest::WebRequest(WebRequest&&) noexcept = default;
WebRequest& WebRequest::operator=(WebRequest&&) noexcept = default;

bool WebRequest::Poll() {
    impl_->Poll();
    return isDone();
}

void WebRequest::Complete() {
    impl_->Complete();
}

void WebRequest::Abort() {
    if (impl_->state == WebRequestState::Running)
        impl_->Fail("Request aborted");
}

WebRequestState WebRequest::state() const {
    return impl_->state;
}
long WebRequest::responseCode() const {
    return impl_->code;
}
const std::string& WebRequest::text() const {
    return impl_->body;
}
const std::string& WebRequest::error() const {
    return impl_->error;
}
const std::string& WebRequest::url() const {
    return impl_->url;
}

Routine WaitForRequest(WebRequest& request) {
    // Headless frames are fixed and run as fast as the machine can: polled once a frame, the
    // request would be outrun by them.
    if (!WindowOpen())
        request.Complete();
    while (!request.Poll())
        co_await NextFrame{};
}

}  // namespace zx
