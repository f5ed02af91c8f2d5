/*
 * Runs GET requests through one libcurl multi handle and turns each outcome into a finished
 * HttpTransfer. Get either hands a configured easy handle to libcurl or records why it cannot
 * start. Poll lets libcurl work, while Gather fills the body the caller's handle shares, then
 * closes what ended through Finish and runs the callbacks. So even a request refused in Get is
 * reported only by a later Poll.
 */
#include "platform/services/http/CurlHttp.h"

#include <algorithm>
#include <cstdio>

#include "platform/services/device/Connectivity.h"
#include "platform/services/http/CurlLibrary.h"
#include "platform/services/settings/Settings.h"

namespace services {

// While `easy` is set, libcurl holds raw pointers to this object and to errorText, so it must
// neither move nor be freed before that handle is cleaned up.
struct CurlHttp::Running {
    std::shared_ptr<HttpTransfer> transfer;
    Done done;
    CURL* easy = nullptr;
    std::size_t limit = 0;
    bool overLimit = false;
    std::string failure;  // known to fail before it starts (scheme, offline)
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

// Returning anything but the `n` bytes offered makes libcurl abort, and overLimit tells Poll why.
// With a limit of 100 and 90 bytes held, a chunk of 10 is kept and one of 11 ends the transfer.
std::size_t Gather(char* data, std::size_t size, std::size_t count, void* user) {
    auto* r = static_cast<CurlHttp::Running*>(user);
    const std::size_t n = size * count;
    std::string& body = r->transfer->body;
    if (body.size() + n > r->limit) {
        r->overLimit = true;
        return 0;  // ends the transfer
    }
    body.append(data, n);
    return n;
}

std::string LimitText(std::size_t limit) {
    return "the body is longer than its limit of " + std::to_string(limit) + " bytes";
}

}  // namespace

CurlHttp::CurlHttp(const Settings& settings, Connectivity* connectivity)
    : settings_(settings), connectivity_(connectivity) {}

// Transfers still in the list end without their callbacks, and their shared results stay at done
// == false. Each easy handle leaves the multi handle before either is cleaned up, as libcurl
// requires.
CurlHttp::~CurlHttp() {
    if (!multi_) return;
    const CurlLibrary& curl = *CurlLibrary::Get();
    for (auto& r : transfers_) {
        if (r->easy) {
            curl.multi_remove_handle(static_cast<CURLM*>(multi_), r->easy);
            curl.easy_cleanup(r->easy);
        }
    }
    curl.multi_cleanup(static_cast<CURLM*>(multi_));
}

const CurlLibrary* CurlHttp::Curl() {
    const CurlLibrary* curl = CurlLibrary::Get();
    if (curl && !multi_) multi_ = curl->multi_init();
    return multi_ ? curl : nullptr;
}

std::shared_ptr<const HttpTransfer> CurlHttp::Get(const std::string& url, BodyKind kind,
                                                  Done done) {
    auto r = std::make_unique<Running>();
    r->transfer = std::make_shared<HttpTransfer>();
    r->transfer->url = url;
    r->transfer->kind = kind;
    r->done = std::move(done);
    r->limit = static_cast<std::size_t>(kind == BodyKind::Picture ? settings_.pictureLimitBytes
                                                                  : settings_.documentLimitBytes);
    std::shared_ptr<const HttpTransfer> handle = r->transfer;

    const std::string scheme = SchemeOf(url);
    // libcurl is loaded only once a request is online and its scheme accepted. Failures are just
    // recorded here, because callbacks may run only inside Poll.
    if (connectivity_ && !connectivity_->Reachable()) {
        r->failure = "the device is offline";
    } else if (scheme != "http" && scheme != "https" && scheme != "file") {
        r->failure = "refused address \"" + url + "\": only http, https and file are fetched";
    } else if (const CurlLibrary* curl = Curl(); CURL* easy = curl ? curl->easy_init() : nullptr) {
        r->easy = easy;
        const auto setopt = curl->easy_setopt;
        setopt(easy, CURLOPT_URL, url.c_str());
        setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // A server may send the game elsewhere on the web, never into the machine's files.
        setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        setopt(easy, CURLOPT_MAXREDIRS, 5L);
        setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
               static_cast<long>(settings_.connectTimeoutSeconds * 1000));
        setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings_.totalTimeoutSeconds * 1000));
        // Refuses a body whose announced size is too large; Gather holds the bytes that arrive to
        // the same limit, for answers that announce none.
        setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r->limit));
        setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        setopt(easy, CURLOPT_NOSIGNAL, 1L);
        setopt(easy, CURLOPT_USERAGENT, "Slipstream/1.0");
        setopt(easy, CURLOPT_WRITEFUNCTION, Gather);
        // This address survives the move into transfers_, since only the unique_ptr moves.
        // CURLOPT_PRIVATE below carries it too, so that Poll can get from a finished easy handle
        // back to its Running.
        setopt(easy, CURLOPT_WRITEDATA, r.get());
        setopt(easy, CURLOPT_ERRORBUFFER, r->errorText);
        setopt(easy, CURLOPT_PRIVATE, r.get());
        if (curl->multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
            curl->easy_cleanup(easy);
            r->easy = nullptr;
            r->failure = "cannot start the transfer";
        }
    } else {
        r->failure = "cannot start the transfer";
    }
    transfers_.push_back(std::move(r));
    return handle;
}

void CurlHttp::Finish(Running& r, const std::string& error) {
    HttpTransfer& t = *r.transfer;
    t.done = true;
    t.error = error;
    if (!error.empty()) t.body.clear();
    if (r.easy) {
        const CurlLibrary& curl = *CurlLibrary::Get();
        curl.multi_remove_handle(static_cast<CURLM*>(multi_), r.easy);
        curl.easy_cleanup(r.easy);
        r.easy = nullptr;
    }
}

void CurlHttp::Poll() {
    if (transfers_.empty()) return;
    CURLM* multi = static_cast<CURLM*>(multi_);
    const bool offline = connectivity_ && !connectivity_->Reachable();
    if (!offline && multi) {
        const CurlLibrary& curl = *CurlLibrary::Get();
        int running = 0;
        curl.multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl.multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Running* r = nullptr;
            curl.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &r);
            if (!r) continue;
            HttpTransfer& t = *r->transfer;
            long status = 0;
            curl.easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            t.status = status;
            // The message must be read before Finish, because removing the easy handle from the
            // multi handle invalidates it.
            const CURLcode code = msg->data.result;
            std::string error;
            // The limit is tested first, or Gather's abort would show as a plain write error. File
            // addresses have no HTTP status to check; for the others a 404 gives the error "HTTP
            // status 404" plus the address, and `status` keeps 404.
            if (r->overLimit || code == CURLE_FILESIZE_EXCEEDED) {
                error = LimitText(r->limit);
            } else if (code != CURLE_OK) {
                error = r->errorText[0] ? r->errorText : curl.easy_strerror(code);
            } else if (SchemeOf(t.url) != "file" && (status < 200 || status > 299)) {
                error = "HTTP status " + std::to_string(status);
            }
            Finish(*r, error.empty() ? "" : error + " (" + t.url + ")");
        }
    }
    // Those done leave the list before any callback runs, so a callback may start new ones.
    std::vector<std::unique_ptr<Running>> finished;
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        Running& r = **it;
        // Covers what libcurl does not report: requests that failed in Get and, when offline, all
        // that remain, file addresses included. Being offline replaces a recorded reason.
        if (!r.transfer->done && (offline || !r.failure.empty())) {
            Finish(r, offline ? "the device is offline" : r.failure);
        }
        if (r.transfer->done) {
            finished.push_back(std::move(*it));
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& r : finished) {
        if (!r->transfer->error.empty())
            std::fprintf(stderr, "http: %s\n", r->transfer->error.c_str());
        if (r->done) r->done(*r->transfer);
    }
}

// Text before the first colon counts only if it could be a scheme: "HTTPS:" gives "https", but
// "a/b:c" gives nothing because of the slash, and "1a:b" nothing because of the leading digit.
std::string SchemeOf(const std::string& url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return "";
        c = static_cast<char>(std::tolower(u));
    }
    return std::isalpha(static_cast<unsigned char>(scheme[0])) ? scheme : "";
}

// Setting a relative address on a CURLU that already holds one resolves it there: base path /b/c
// with "d" gives /b/d. An absolute `relative` skips the base, which may then be unreadable.
std::string ResolveUrl(const std::string& base, const std::string& relative) {
    const CurlLibrary* curl = CurlLibrary::Get();
    CURLU* u = curl ? curl->url() : nullptr;
    if (!u) return "";
    std::string out;
    const bool absolute = !SchemeOf(relative).empty();
    if ((absolute || curl->url_set(u, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK) &&
        curl->url_set(u, CURLUPART_URL, relative.c_str(), 0) == CURLUE_OK) {
        char* text = nullptr;
        if (curl->url_get(u, CURLUPART_URL, &text, 0) == CURLUE_OK && text) out = text;
        curl->free(text);
    }
    curl->url_cleanup(u);
    return out;
}

std::string FileUrl(const std::string& absolutePath) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    // Escapes byte by byte, high four bits first: a space (0x20) becomes %20. A percent sign
    // (0x25) becomes %25, so the path must arrive unescaped.
    for (unsigned char c : absolutePath) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace services
