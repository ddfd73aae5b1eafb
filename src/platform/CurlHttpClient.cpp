/*
 * Downloads files and posts forms through libcurl without blocking the caller. CurlHttpClient
 * checks the address first and answers a refused one with a request that is already finished and
 * failed, so callers handle both kinds alike. An accepted one becomes a CurlRequest, which is
 * configured, started with Begin and then moved forward by repeated calls to Update. During those
 * calls curl runs the Write and Progress callbacks, and Finish turns curl's result into the flags
 * and the error text.
 */
#include "platform/CurlHttpClient.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/Log.h"
#include "platform/UrlOpener.h"

namespace engine {

namespace {

// curl's global setup has to come before its other calls. call_once runs it a single time and
// makes concurrent first callers wait for it.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

/// A request that failed before it began (a refused address).
class RefusedRequest : public HttpRequest {
  public:
    explicit RefusedRequest(std::string why) : error_(std::move(why)) {}
    // Done from the start, so a loop that polls until the end stops at its first call.
    bool Update(int /*waitMs*/) override { return true; }
    bool isDone() const override { return true; }
    float downloadProgress() const override { return 0; }
    bool networkError() const override { return true; }
    bool httpError() const override { return false; }
    const std::string& error() const override { return error_; }
    const std::vector<uint8_t>& data() const override { return data_; }

  private:
    std::string error_;
    std::vector<uint8_t> data_;
};

// One transfer on a multi handle of its own, which is what lets Update advance it in small steps.
// curl holds pointers to this object and its error buffer, so it must stay at one address while
// the handles live.
class CurlRequest : public HttpRequest {
  public:
    CurlRequest(const std::string& url, const HttpLimits& limits, const std::string& caFile,
                const char* protocols)
        : limits_(limits) {
        InitCurlOnce();
        easy_ = curl_easy_init();
        multi_ = curl_multi_init();
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        // The first address may use just the given protocol, and redirects are held to https, so a
        // server cannot redirect a download to a local file.
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, protocols);
        curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile.empty()) {
            curl_easy_setopt(easy_, CURLOPT_CAINFO, caFile.c_str());
        }
        // Keeps curl from using signals for its timeouts, which is unsuitable in a program with
        // several threads.
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(limits.connectTimeoutSeconds * 1000));
        // Covers the whole transfer, connecting included. curl takes 0 here as no limit.
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(limits.timeoutSeconds * 1000));
        // Turns down an answer whose announced length is too large before its body is read. Write
        // counts the bytes as well, for answers that announce no length.
        curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(limits.maxBytes));
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlRequest::Write);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &CurlRequest::Progress);
        curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
        // The progress callback is off by default, and this switches it on.
        curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    }

    // The easy handle must leave the multi handle before either is cleaned up. Destroying a
    // request that is still running abandons its transfer.
    ~CurlRequest() override {
        if (added_) {
            curl_multi_remove_handle(multi_, easy_);
        }
        curl_multi_cleanup(multi_);
        curl_easy_cleanup(easy_);
    }

    CURL* easy() { return easy_; }

    // Call once, after all options are set. The transfer itself advances in Update.
    void Begin() {
        curl_multi_add_handle(multi_, easy_);
        added_ = true;
    }

    // With waitMs at 0 this does what is possible now and returns. Otherwise it waits up to that
    // long for network activity and then handles what arrived. Once done, further calls change
    // nothing.
    bool Update(int waitMs) override {
        if (done_) {
            return true;
        }
        int running = 0;
        curl_multi_perform(multi_, &running);
        if (running > 0 && waitMs > 0) {
            curl_multi_poll(multi_, nullptr, 0, waitMs, nullptr);
            curl_multi_perform(multi_, &running);
        }
        int queued = 0;
        // The end of a transfer is reported through this queue, and the result has to be read from
        // there.
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                Finish(message->data.result);
            }
        }
        return done_;
    }

    bool isDone() const override { return done_; }
    float downloadProgress() const override { return progress_; }
    bool networkError() const override { return networkError_; }
    bool httpError() const override { return httpError_; }
    const std::string& error() const override { return error_; }
    const std::vector<uint8_t>& data() const override { return data_; }

  private:
    static size_t Write(char* bytes, size_t size, size_t count, void* self) {
        auto* request = static_cast<CurlRequest*>(self);
        const size_t n = size * count;
        // With a limit of 1000 bytes and 900 held, a block of 200 is refused whole and the 900
        // stay in data_. curl then reports a plain write error, so oversize_ records the real
        // reason for Finish.
        if (request->data_.size() + n > request->limits_.maxBytes) {
            request->oversize_ = true;
            return 0;  // curl stops the transfer
        }
        request->data_.insert(request->data_.end(), bytes, bytes + n);
        return n;
    }

    static int Progress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto* request = static_cast<CurlRequest*>(self);
        // The total is 0 while the length is unknown; progress then keeps its last value, and
        // Finish sets it to 1 on success.
        if (total > 0) {
            request->progress_ =
                std::min(1.0f, static_cast<float>(now) / static_cast<float>(total));
        }
        return 0;
    }

    // A finished request has networkError_ set, httpError_ set, or neither on success. A 404 is a
    // completed transfer to curl, so it arrives with CURLE_OK and is caught by its status; any
    // body it sent stays in data_.
    void Finish(CURLcode result) {
        done_ = true;
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        if (result != CURLE_OK) {
            networkError_ = true;
            error_ =
                oversize_ || result == CURLE_FILESIZE_EXCEEDED
                    ? "the answer is larger than " + std::to_string(limits_.maxBytes) + " bytes"
                    : std::string(curl_easy_strerror(result)) +
                          (errorBuffer_[0] ? std::string(": ") + errorBuffer_ : "");
        } else if (status != 0 && (status < 200 || status > 299)) {
            // A file:// transfer has no status; any other answer must be a success.
            httpError_ = true;
            error_ = "the server answered " + std::to_string(status);
        } else {
            progress_ = 1;
        }
    }

    HttpLimits limits_;
    CURL* easy_ = nullptr;
    CURLM* multi_ = nullptr;
    bool added_ = false;
    bool done_ = false;
    bool networkError_ = false;
    bool httpError_ = false;
    bool oversize_ = false;
    float progress_ = 0;
    std::string error_;
    std::vector<uint8_t> data_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

// Uses curl's own parser, so the parts judged here are split as curl splits them. Text that does
// not parse, including an address without a scheme, gives false.
bool IsPlainHttpsUrl(const std::string& url) {
    InitCurlOnce();
    CURLU* parsed = curl_url();
    bool plain = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    auto has = [&](CURLUPart part) {
        char* value = nullptr;
        // curl answers with an error code for a part the address does not have.
        const bool present = curl_url_get(parsed, part, &value, 0) == CURLUE_OK && value;
        curl_free(value);
        return present;
    };
    if (plain) {
        char* scheme = nullptr;
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
        plain = scheme && std::string(scheme) == "https";
        curl_free(scheme);
    }
    plain = plain && !has(CURLUPART_USER) && !has(CURLUPART_PASSWORD) && !has(CURLUPART_QUERY) &&
            !has(CURLUPART_FRAGMENT);
    curl_url_cleanup(parsed);
    return plain;
}

CurlHttpClient::CurlHttpClient(std::filesystem::path assetsDir, std::filesystem::path caFile)
    : assetsDir_(std::move(assetsDir)), caFile_(std::move(caFile)) {
    // libcurl starts with the first request, so that a game that fetches nothing never loads it.
}

std::unique_ptr<HttpRequest> CurlHttpClient::Get(const std::string& url, const HttpLimits& limits) {
    // A bundled file by its file:// address, or an https address: nothing else is fetched.
    const bool bundled = StartsWith(url, "file://") && IsOpenableUrl(url, assetsDir_);
    if (!bundled && !StartsWith(url, "https://")) {
        return std::make_unique<RefusedRequest>(
            "only https addresses and the game's own files are downloaded");
    }
    auto request =
        std::make_unique<CurlRequest>(url, limits, caFile_.string(), bundled ? "file" : "https");
    request->Begin();
    return request;
}

std::unique_ptr<HttpRequest> CurlHttpClient::PostForm(
    const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
    const HttpLimits& limits) {
    if (!IsPlainHttpsUrl(url)) {
        return std::make_unique<RefusedRequest>(
            "a form is posted only to an https address without a user, password or query");
    }
    // Built before the body because the escaping below needs its easy handle.
    auto request = std::make_unique<CurlRequest>(url, limits, caFile_.string(), "https");
    std::string body;
    for (const auto& [name, value] : fields) {
        // Escaping keeps separators inside a field from splitting it: name "a b" with value "1&2"
        // becomes a%20b=1%262. For an empty field the length 0 makes curl measure the text itself,
        // which gives an empty result again.
        char* n = curl_easy_escape(request->easy(), name.data(), static_cast<int>(name.size()));
        char* v = curl_easy_escape(request->easy(), value.data(), static_cast<int>(value.size()));
        body += (body.empty() ? "" : "&") + std::string(n) + "=" + v;
        curl_free(n);
        curl_free(v);
    }
    // The size must be set before the body, since COPYPOSTFIELDS uses it to know how much to copy.
    // The copy is needed because body ends with this function while the transfer runs on.
    curl_easy_setopt(request->easy(), CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(request->easy(), CURLOPT_COPYPOSTFIELDS, body.c_str());
    request->Begin();
    return request;
}

}  // namespace engine
