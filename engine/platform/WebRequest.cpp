/*
 * Runs one HTTP GET through a libcurl loaded at run time, with no thread of its own. The
 * constructor sets up an easy handle inside a private multi handle; each Poll then lets curl work,
 * which calls OnBody and OnHeader to collect the answer. When curl reports the transfer done,
 * Finish turns the result and status code into Succeeded or Failed. Both ends release the handles,
 * while the body, code and error text stay readable.
 */
#include "engine/platform/WebRequest.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <string_view>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/render/Window.h"

namespace zx {
namespace {

// libcurl is opened at the first request, not linked: with the thirty libraries it needs, its
// loading would cost every start-up, and most sessions ask for nothing.
struct Curl {
    // True only when each function below was found and curl's global setup succeeded; the pointers
    // may be null otherwise, so check this before the first call.
    bool ready = false;
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_strerror) multi_strerror = nullptr;
};

// Returns a table with ready false when the library or one of its functions is missing, so callers
// need a single check.
Curl OpenCurl() {
    Curl c;
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return c;
    // One failed lookup turns this false for good, and the && below then keeps global_init from
    // being called through a null pointer.
    bool all = true;
    // The cast takes its target type from the field passed in, so each pointer keeps the signature
    // declared in curl's header.
    auto bind = [&](auto& function, const char* name) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        all = all && function != nullptr;
    };
    bind(c.global_init, "curl_global_init");
    bind(c.easy_init, "curl_easy_init");
    bind(c.easy_setopt, "curl_easy_setopt");
    bind(c.easy_getinfo, "curl_easy_getinfo");
    bind(c.easy_cleanup, "curl_easy_cleanup");
    bind(c.easy_strerror, "curl_easy_strerror");
    bind(c.multi_init, "curl_multi_init");
    bind(c.multi_add_handle, "curl_multi_add_handle");
    bind(c.multi_remove_handle, "curl_multi_remove_handle");
    bind(c.multi_cleanup, "curl_multi_cleanup");
    bind(c.multi_perform, "curl_multi_perform");
    bind(c.multi_poll, "curl_multi_poll");
    bind(c.multi_info_read, "curl_multi_info_read");
    bind(c.multi_strerror, "curl_multi_strerror");
    // The library stays open for the process: its handles may live until the end.
    c.ready = all && c.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return c;
}

// The static runs OpenCurl once, at the first call. A failure is kept too: later requests fail
// without trying to load the library again.
const Curl& Api() {
    static const Curl curl = OpenCurl();
    return curl;
}

bool CurlReady() {
    return Api().ready;
}

// The longest sleep between two moves of a completing transfer, in milliseconds.
constexpr int kCompleteSliceMs = 50;

// No engine or no window system counts as headless.
bool Windowed() {
    if (!Engine::HasCurrent())
        return false;
    const Window* window = Engine::Current().FindSystem<Window>();
    return window && window->windowed();
}

}  // namespace

// Curl holds the address of this object and of curlError, so an Impl must stay where it was
// allocated while its handles exist. Past Start, both handles are set exactly while state is
// Running.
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
    // Tells a body refused by OnBody apart from other write errors, which curl reports with the
    // same code.
    bool tooLarge = false;
    char curlError[CURL_ERROR_SIZE] = {};

    // Runs before the members are destroyed, so curl lets go of curlError and the callback target
    // while they still exist.
    ~Impl() { Release(); }

    // The easy handle leaves the multi handle before either is freed, the order libcurl asks for.
    // Clearing the pointers lets the destructor call this again after Fail or Finish.
    void Release() {
        if (multi && easy)
            Api().multi_remove_handle(multi, easy);
        if (easy)
            Api().easy_cleanup(easy);
        if (multi)
            Api().multi_cleanup(multi);
        easy = nullptr;
        multi = nullptr;
    }

    // Leaves body and code as they are, so an error answer can still be read. Must not be called
    // from OnBody or OnHeader, because curl handles cannot be freed inside their own callbacks.
    void Fail(std::string why) {
        state = WebRequestState::Failed;
        error = std::move(why);
        Release();
    }

    // Curl calls this for each piece of the body, and returning a count other than n aborts the
    // transfer. With the default limit of 1048576 bytes, 1048000 held plus 1000 new gives 1049000,
    // so the whole piece is refused; a body of exactly 1048576 passes.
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

    // Curl passes one header line at a time, without a terminating null, hence the view with an
    // explicit length.
    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto& r = *static_cast<Impl*>(self);
        size_t n = size * count;
        std::string_view line(data, n);
        // Each response of a redirect chain starts with its status line; keep the last.
        if (line.starts_with("HTTP/")) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
                line.remove_suffix(1);
            r.statusLine = std::string(line);
            // Drops anything an earlier response delivered, so the text and the size limit count
            // the latest one only.
            r.body.clear();
        }
        return n;
    }

    // A failure here is kept in state and error, for the caller to find as with any later one. On
    // success state simply remains Running, and the transfer moves at the first Poll.
    void Start() {
        if (url.empty())
            return Fail("No address to request");
        if (!CurlReady())
            return Fail("The web layer could not start");
        multi = Api().multi_init();
        easy = Api().easy_init();
        if (!multi || !easy)
            return Fail("The web layer could not start");
        Api().easy_setopt(easy, CURLOPT_URL, url.c_str());
        Api().easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        Api().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        Api().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        Api().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        Api().easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        Api().easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        Api().easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps curl from using signals for its timeouts, which would touch the whole process.
        Api().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        Api().easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.timeoutMs);
        Api().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
        // Lets curl stop early when the server declares a larger size; OnBody catches bodies whose
        // size was not announced.
        Api().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                          static_cast<curl_off_t>(options.maxBytes));
        Api().easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        Api().easy_setopt(easy, CURLOPT_USERAGENT, "Zandrix");
        // Curl writes into this buffer without copying it, unlike the strings set above.
        Api().easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError);
        Api().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
        Api().easy_setopt(easy, CURLOPT_WRITEDATA, this);
        Api().easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
        Api().easy_setopt(easy, CURLOPT_HEADERDATA, this);
        if (Api().multi_add_handle(multi, easy) != CURLM_OK)
            Fail("The web layer could not start");
    }

    // The code is read first because both outcomes release the easy handle. Curl counts a 404 as a
    // successful transfer, so the status range is tested here: the error becomes the status line,
    // or "HTTP 404" when there is none.
    void Finish(CURLcode result) {
        Api().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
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
        std::string why = Api().easy_strerror(result);
        if (curlError[0] != '\0')
            why += std::string(": ") + curlError;
        Fail(why);
    }

    void Poll() {
        // A finished request has no handles left to give to curl.
        if (state != WebRequestState::Running)
            return;
        int running = 0;
        CURLMcode mc = Api().multi_perform(multi, &running);
        if (mc != CURLM_OK)
            return Fail(Api().multi_strerror(mc));
        int left = 0;
        while (CURLMsg* msg = Api().multi_info_read(multi, &left)) {
            // Finish frees the multi handle, and the message with it, so the loop must end here;
            // the result is passed by value beforehand.
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy)
                return Finish(msg->data.result);
        }
    }

    // Sleeps on the sockets between moves; curl's own timeouts end the transfer.
    void Complete() {
        for (Poll(); state == WebRequestState::Running; Poll()) {
            // Wakes early on socket activity and also sleeps while curl has no socket yet, so the
            // loop does not spin.
            CURLMcode mc = Api().multi_poll(multi, nullptr, 0, kCompleteSliceMs, nullptr);
            if (mc != CURLM_OK)
                return Fail(Api().multi_strerror(mc));
        }
    }
};

WebRequest::WebRequest(std::string url, WebRequestOptions options)
    : impl_(std::make_unique<Impl>()) {
    impl_->url = std::move(url);
    impl_->options = options;
    // Comes last because it reads the url and options set above.
    impl_->Start();
}

// Defaulted here, where Impl is complete, as unique_ptr needs to delete it.
WebRequest::~WebRequest() = default;
// Only the pointer moves, so the addresses given to curl stay valid in mid-transfer. The
// moved-from request has no Impl and may only be destroyed or assigned to.
WebRequest::WebRequest(WebRequest&&) noexcept = default;
WebRequest& WebRequest::operator=(WebRequest&&) noexcept = default;

bool WebRequest::Poll() {
    impl_->Poll();
    return isDone();
}

void WebRequest::Complete() {
    impl_->Complete();
}

// A finished request keeps its outcome. An aborted one reports code 0, since only Finish reads the
// code.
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
    if (!Windowed())
        request.Complete();
    // After Complete the first Poll returns true, so a headless wait ends without giving up a
    // frame.
    while (!request.Poll())
        co_await NextFrame{};
}

}  // namespace zx
