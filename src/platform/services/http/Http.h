#pragma once

#include <functional>
#include <memory>
#include <string>

namespace services {

// What a transfer may bring: the body limit it is held to.
enum class BodyKind { Document, Picture };

// One HTTP GET, in flight or finished. The game keeps the shared handle while it waits and
// reads it once `done` is true; the service fills it in on the main thread, inside Poll.
struct HttpTransfer {
    std::string url;
    BodyKind kind = BodyKind::Document;
    bool done = false;
    // Empty after a successful transfer (a 2xx status, the whole body within its limit);
    // otherwise one line saying what went wrong, and `body` is empty.
    std::string error;
    long status = 0;  // the last HTTP status, 0 for file:// and when none came
    std::string body;

    bool ok() const { return done && error.empty(); }
};

// HTTP GET over http, https (certificates verified) and file addresses, never blocking a frame.
// At most 5 redirects; a connect timeout and a total timeout on every transfer; a body limit by
// kind (the settings give all of these). A status other than 2xx, a timeout, a body over its
// limit, a refused scheme, or the device being offline makes a failed transfer with an error
// text. Callbacks and handle updates happen only inside Poll, on the thread that calls it (the
// main loop calls it once a frame); a transfer started inside a callback is started at once.
class Http {
  public:
    using Done = std::function<void(const HttpTransfer&)>;
    virtual ~Http() = default;

    // Starts a GET. `done`, when given, runs once the transfer has finished either way.
    virtual std::shared_ptr<const HttpTransfer> Get(const std::string& url, BodyKind kind,
                                                    Done done = {}) = 0;
    // Moves every transfer on and finishes those that are done.
    virtual void Poll() = 0;
    // Transfers started and not finished yet.
    virtual int inFlight() const = 0;
};

// `relative` read against `base` as a browser reads a link in a page at `base`; `relative`
// itself when it is already absolute; empty when either cannot be read as an address.
std::string ResolveUrl(const std::string& base, const std::string& relative);

// The address of a local file, as file:///... with the path's special characters escaped.
std::string FileUrl(const std::string& absolutePath);

// The scheme of an address in lower case ("https"), empty when it has none.
std::string SchemeOf(const std::string& url);

}  // namespace services
