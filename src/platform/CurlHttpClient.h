#pragma once

#include <filesystem>

#include "platform/HttpClient.h"

namespace engine {

/// The HTTP client on libcurl. Each request runs on its own multi handle, moved on by Update
/// without blocking the frame. Certificates are always verified, against the system's trust
/// store or `caFile` when one is given.
class CurlHttpClient : public HttpClient {
  public:
    /// `assetsDir` holds the bundled files a file:// address may name.
    CurlHttpClient(std::filesystem::path assetsDir, std::filesystem::path caFile = {});

    std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpLimits& limits) override;
    std::unique_ptr<HttpRequest> PostForm(
        const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
        const HttpLimits& limits) override;

  private:
    std::filesystem::path assetsDir_;
    std::filesystem::path caFile_;
};

/// An https address with no user, password, query or fragment: what a report may be posted
/// to, so that nothing in the address itself leaves with it.
bool IsPlainHttpsUrl(const std::string& url);

}  // namespace engine
