// The HTTP client on the real libcurl, against a TLS server the test runs on 127.0.0.1 with a
// certificate made for it: what a download and a report post meet on a real network.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "TlsTestServer.h"
#include "platform/CurlHttpClient.h"
#include "platform/UrlOpener.h"

namespace {

using engine::HttpLimits;
using engine::HttpRequest;

/// Moves the request on until it finishes (a few seconds at most).
void Finish(HttpRequest& request, std::vector<float>* progress = nullptr) {
    // The limit is real time, because the transfer runs over real sockets. The function returns
    // whether or not the request finished, so a caller that depends on the end has to check
    // isDone().
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Update comes first in the condition, so the request is moved on at least once. The progress
    // is sampled only after calls that left it unfinished, so the final value is not among the
    // samples.
    while (!request.Update(10) && std::chrono::steady_clock::now() < deadline) {
        if (progress) {
            progress->push_back(request.downloadProgress());
        }
    }
}

class HttpClientTest : public ::testing::Test {
  protected:
    // Must stay above the client, whose initialiser asks the running server for its certificate
    // file.
    TlsTestServer server;
    engine::CurlHttpClient client{VERDANIA_ASSETS_DIR, server.caFile()};
    // The second value is the time-out in seconds and the third the size cap in bytes. One
    // mebibyte leaves room for the 300,000-byte download below.
    HttpLimits limits{2, 5, 1 << 20};
};

TEST_F(HttpClientTest, ADownloadArrivesWholeWithItsProgress) {
    std::string body(300000, '\0');
    for (size_t i = 0; i < body.size(); ++i) {
        // Since 7 is odd, the pattern runs through all 256 byte values before it repeats, zero
        // included. Data cut at a zero byte or changed as text would therefore not match.
        body[i] = static_cast<char>(i * 7);
    }
    server.SetHandler([&](const auto&) {
        TlsTestServer::Answer answer;
        answer.body = body;
        // Pieces with pauses between them spread the answer over several calls of Update, so that
        // Finish can catch a progress strictly between 0 and 1. Sent in one go, the body might
        // arrive within a single call.
        answer.pieces = 6;
        answer.secondsBetweenPieces = 0.01;
        return answer;
    });
    auto request = client.Get(server.Url("/media/opening.mp4"), limits);
    std::vector<float> progress;
    Finish(*request, &progress);
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->networkError()) << request->error();
    EXPECT_FALSE(request->httpError());
    EXPECT_EQ(std::string(request->data().begin(), request->data().end()), body);
    EXPECT_FLOAT_EQ(request->downloadProgress(), 1);
    // Sorted samples mean that the progress never went back between two calls.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float p) {
        return p > 0 && p < 1;
    })) << "the progress moves while the answer arrives";
    EXPECT_EQ(server.requests().at(0).path, "/media/opening.mp4");
}

// An answer with an error status counts as an HTTP error; a request that gets no acceptable answer
// counts as a network error. No row expects both, and each must carry an error text.
TEST_F(HttpClientTest, FailuresAreReportedAsNetworkOrHttpErrors) {
    struct Case {
        const char* what;
        TlsTestServer::Answer answer;
        std::string url;  ///< empty: the server's
        bool networkError;
        bool httpError;
    };
    TlsTestServer::Answer notFound;
    notFound.status = 404;
    notFound.body = "gone";
    TlsTestServer::Answer slow;
    slow.body = std::string(1000, 'x');
    slow.pieces = 2;
    // The pause is longer than the 0.5 s time-out and also than the 2 s allowed at the end of the
    // loop, so a client that sat out the second piece would fail the row.
    slow.secondsBetweenPieces = 3;
    TlsTestServer::Answer oversize;
    oversize.body = std::string(5000, 'x');
    TlsTestServer::Answer toHttp;
    toHttp.status = 302;
    // Points at the same port but over plain http, so it is the change of scheme that is tested.
    // The line brings its own line ending, as a header needs.
    toHttp.extraHeaders = "Location: http://127.0.0.1:" + std::to_string(server.port()) + "/\r\n";
    // Nothing listens on this port, so the connection fails before TLS or HTTP play a part.
    const std::string refused =
        "https://127.0.0.1:" + std::to_string(TlsTestServer::ClosedPort()) + "/";
    const Case cases[] = {
        {"an HTTP error status", notFound, "", false, true},
        {"a refused connection", {}, refused, true, false},
        {"a server slower than the time-out", slow, "", true, false},
        {"an answer over the size cap", oversize, "", true, false},
        {"a redirect to plain http", toHttp, "", true, false},
        {"a plain http address",
         {},
         "http://127.0.0.1:" + std::to_string(server.port()) + "/",
         true,
         false},
        {"a file outside the game's own", {}, "file:///etc/passwd", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.SetHandler([&](const auto&) { return c.answer; });
        // Tight enough for two rows to run into it: the slow answer exceeds 0.5 s, and the
        // 5,000-byte body exceeds the cap of 2,000.
        HttpLimits tight{2, 0.5, 2000};
        auto request = client.Get(c.url.empty() ? server.Url("/") : c.url, tight);
        const auto started = std::chrono::steady_clock::now();
        Finish(*request);
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(request->networkError(), c.networkError) << request->error();
        EXPECT_EQ(request->httpError(), c.httpError) << request->error();
        EXPECT_FALSE(request->error().empty());
        // Finish alone would wait up to five seconds, so this bound shows that the client itself
        // ended the request in time.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    }
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyToHttpsAndCertificatesAreChecked) {
    server.SetHandler([&](const TlsTestServer::Request& request) {
        TlsTestServer::Answer answer;
        // The old path answers with a redirect to the new one on the same https server; any other
        // path gives the text, so receiving the text proves that the redirect was followed.
        if (request.path == "/old") {
            answer.status = 301;
            answer.extraHeaders = "Location: " + server.Url("/new") + "\r\n";
        } else {
            answer.body = "moved here";
        }
        return answer;
    });
    auto followed = client.Get(server.Url("/old"), limits);
    Finish(*followed);
    EXPECT_FALSE(followed->networkError()) << followed->error();
    EXPECT_EQ(std::string(followed->data().begin(), followed->data().end()), "moved here");

    // Without the test's certificate as trusted, the same server is refused.
    engine::CurlHttpClient untrusting(VERDANIA_ASSETS_DIR);
    // Asks for the new path directly, so no redirect is involved and the failure comes from the
    // certificate.
    auto refused = untrusting.Get(server.Url("/new"), limits);
    Finish(*refused);
    EXPECT_TRUE(refused->networkError());
}

TEST_F(HttpClientTest, TheBundledVideoComesThroughItsFileAddress) {
    const auto file = std::filesystem::path(VERDANIA_ASSETS_DIR) / "video" / "opening.mp4";
    // The file lies in the assets folder the client was given, unlike the file address that is
    // refused in the table of failures. Only the size is compared with the file on disk.
    auto request = client.Get(engine::FileUrl(file), limits);
    Finish(*request);
    EXPECT_FALSE(request->networkError()) << request->error();
    EXPECT_EQ(request->data().size(), std::filesystem::file_size(file));
}

TEST_F(HttpClientTest, AFormIsPostedUrlEncodedOnlyToAPlainHttpsAddress) {
    // The value holds characters that would break a form if sent as they are. The separators
    // become %26 and %3D, the space %20 and not a plus sign, the newline %0A, the percent sign
    // %25, and the accented letter its two UTF-8 bytes, C3 and A9.
    auto post = client.PostForm(server.Url("/api.php"), {{"str", "a&b=c d\n%é"}}, limits);
    Finish(*post);
    EXPECT_FALSE(post->networkError()) << post->error();
    // An assertion, because the lines below index the first request and must not run on an empty
    // list.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "POST");
    EXPECT_EQ(server.requests()[0].body, "str=a%26b%3Dc%20d%0A%25%C3%A9");

    // Each address breaks one rule for a post: it has a query, a user name and password, a
    // fragment, or no TLS.
    for (const std::string& address :
         {server.Url("/api.php?key=secret"),
          "https://user:pw@127.0.0.1:" + std::to_string(server.port()) + "/api.php",
          server.Url("/api.php#part"), "http://127.0.0.1:" + std::to_string(server.port()) + "/"}) {
        SCOPED_TRACE(address);
        auto refused = client.PostForm(address, {{"str", "x"}}, limits);
        Finish(*refused);
        EXPECT_TRUE(refused->networkError());
    }
    // A network error alone could also follow a form that had already been sent. The unchanged
    // count shows that the four were refused before sending.
    EXPECT_EQ(server.requests().size(), 1u) << "nothing reached the server";
}

}  // namespace
