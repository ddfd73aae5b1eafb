#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// One request in flight. It moves on when it is updated (once per frame, or in a loop that
/// waits), never on a thread of its own.
class HttpRequest {
  public:
    virtual ~HttpRequest() = default;

    /// Moves the transfer on, waiting up to `waitMs` for the network; true once it has finished.
    virtual bool Update(int waitMs = 0) = 0;
    virtual bool isDone() const = 0;
    /// 0 to 1; 0 while the size of the answer is unknown.
    virtual float downloadProgress() const = 0;
    /// The transfer failed: no connection, a refused certificate, a time-out, a refused address
    /// or redirect, an answer over the size cap.
    virtual bool networkError() const = 0;
    /// The server answered with a status other than 2xx.
    virtual bool httpError() const = 0;
    /// What went wrong, for the log; empty on success.
    virtual const std::string& error() const = 0;
    /// The answer's body (complete once done without an error).
    virtual const std::vector<uint8_t>& data() const = 0;
};

/// What a request may do. Downloads accept only https addresses (and file:// addresses inside
/// the bundled assets), follow only https redirects, verify certificates, give up after
/// `timeoutSeconds` and stop past `maxBytes`.
struct HttpLimits {
    double connectTimeoutSeconds = 15;
    double timeoutSeconds = 120;
    uint64_t maxBytes = 64ull << 20;
};

/// GET into memory and POST of a form.
class HttpClient {
  public:
    virtual ~HttpClient() = default;
    virtual std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpLimits& limits) = 0;
    /// POSTs `fields` as an application/x-www-form-urlencoded body (each name and value
    /// percent-encoded). Only https addresses.
    virtual std::unique_ptr<HttpRequest> PostForm(
        const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
        const HttpLimits& limits) = 0;
};

}  // namespace engine
