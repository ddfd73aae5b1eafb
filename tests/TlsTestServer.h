/*
 * Serves HTTPS on a loopback port, so that a client can be tested through a real TLS handshake.
 * Construction writes a self-signed certificate to a fresh temporary folder, binds a port the
 * kernel picks and starts one thread. For each connection that thread reads one request, logs it,
 * asks the test's handler for the answer, sends it and closes. The test and the serving thread
 * share the handler and the request log under one mutex, and a stop flag that is atomic. Set the
 * handler before the client connects, since a request that finds none gets an empty 200.
 */
#pragma once

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

/// An HTTPS server on 127.0.0.1 for the tests of the game's HTTP client: a key and a
/// certificate for 127.0.0.1 made on the spot (the CA file the client is told to trust), one
/// connection at a time on a thread, answered as the test says. Nothing leaves the machine.
class TlsTestServer {
  public:
    struct Request {
        std::string method;
        std::string path;
        std::string body;
    };
    struct Answer {
        int status = 200;
        std::string body;
        std::string extraHeaders;  ///< each line ending in \r\n
        /// Sent in pieces this far apart (a slow server); 0 sends it at once.
        double secondsBetweenPieces = 0;
        size_t pieces = 1;
    };
    using Handler = std::function<Answer(const Request&)>;

    TlsTestServer() : folder_(MakeFolder()) {
        // A client that hangs up early must not end the test process.
        std::signal(SIGPIPE, SIG_IGN);
        // Must come before the thread starts, because Handle makes each connection's SSL object
        // from context_.
        MakeCertificate();
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // sin_port is still zero here, so the kernel picks a free port and test programs running
        // side by side do not collide.
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 8) != 0) {
            throw std::runtime_error("the test server cannot listen on 127.0.0.1");
        }
        // Reads back the port the kernel chose, which Url and port() hand to the test.
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last: the thread reads listener_ and context_ without a lock, so both must have
        // their final values by now.
        thread_ = std::thread([this] { Serve(); });
    }

    // Joins before closing and freeing, because the thread uses the listener and the context until
    // it ends. An idle thread sees the flag within about 20 ms, while one blocked in a read may
    // first wait out the two-second receive limit.
    ~TlsTestServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
        SSL_CTX_free(context_);
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::filesystem::path caFile() const { return folder_ / "ca.pem"; }

    void SetHandler(Handler handler) {
        std::lock_guard lock(mutex_);
        handler_ = std::move(handler);
    }
    std::vector<Request> requests() const {
        // The log is copied under the lock, so the caller can walk it while the thread appends
        // more requests.
        std::lock_guard lock(mutex_);
        return requests_;
    }

    /// A port on 127.0.0.1 where nothing listens.
    static int ClosedPort() {
        // Binding to port zero reserves a free port, and closing the socket without a listen gives
        // it back. Connections are then refused for as long as no other program takes that port.
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        close(s);
        return ntohs(address.sin_port);
    }

  private:
    static std::filesystem::path MakeFolder() {
        // mkdtemp replaces the six X's in place, so afterwards this same string holds the folder's
        // real name.
        std::string pattern = std::filesystem::temp_directory_path() / "verdania-tls-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make the test server's folder");
        }
        return pattern;
    }

    void MakeCertificate() {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        // The field counts from zero, so 2 means X.509 version 3, the version that has extensions.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from a minute ago until an hour from now. The early start keeps a client from
        // finding the certificate not yet valid.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, so the one certificate is both the server's own
        // and the CA that vouches for it.
        X509_set_issuer_name(cert, name);
        X509V3_CTX v3;
        X509V3_set_ctx_nodb(&v3);
        X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
        // The alternative name carries the IP address that a client compares with the host in the
        // URL, and CA:TRUE lets the file act as a trust anchor.
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &v3, nid, value);
            X509_add_ext(cert, extension, -1);
            X509_EXTENSION_free(extension);
        }
        // Signing comes after the last extension, because the signature covers them.
        X509_sign(cert, key, EVP_sha256());
        if (FILE* out = std::fopen(caFile().c_str(), "w")) {
            PEM_write_X509(out, cert);
            std::fclose(out);
        }
        context_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(context_, cert);
        SSL_CTX_use_PrivateKey(context_, key);
        // The context holds its own references to both, so these can be dropped.
        X509_free(cert);
        EVP_PKEY_free(key);
    }

    bool Stopping() const { return stop_; }

    void Serve() {
        while (!stop_) {
            // The 20 ms limit brings the loop back to stop_. A blocking accept would leave the
            // destructor waiting in join.
            pollfd waiting{listener_, POLLIN, 0};
            if (poll(&waiting, 1, 20) <= 0) {
                continue;
            }
            const int connection = accept(listener_, nullptr, nullptr);
            if (connection >= 0) {
                Handle(connection);
                close(connection);
            }
        }
    }

    void Handle(int connection) {
        // A client that connects and then stays silent would otherwise hold the only thread for
        // good.
        timeval limit{2, 0};
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        SSL* ssl = SSL_new(context_);
        SSL_set_fd(ssl, connection);
        // A client that rejects the certificate ends here, so its attempt does not show up in
        // requests().
        if (SSL_accept(ssl) == 1) {
            if (auto request = ReadRequest(ssl)) {
                Handler handler;
                {
                    // The handler is copied under the lock but called outside it, so it may call
                    // requests() or SetHandler without a deadlock. The request is logged before
                    // the answer goes out, so a test that has its answer also finds the request.
                    std::lock_guard lock(mutex_);
                    requests_.push_back(*request);
                    handler = handler_;
                }
                Send(ssl, handler ? handler(*request) : Answer{});
            }
            SSL_shutdown(ssl);
        }
        SSL_free(ssl);
    }

    // Gives nothing when the peer closes or times out before the blank line after the headers. A
    // body cut short is returned as far as it came.
    static std::optional<Request> ReadRequest(SSL* ssl) {
        std::string text;
        char buffer[4096];
        size_t headerEnd = std::string::npos;
        // Searches the whole text after each read, since the blank line may be split between two
        // reads.
        while ((headerEnd = text.find("\r\n\r\n")) == std::string::npos) {
            const int n = SSL_read(ssl, buffer, sizeof buffer);
            if (n <= 0) {
                return std::nullopt;
            }
            text.append(buffer, static_cast<size_t>(n));
        }
        Request request;
        const size_t space = text.find(' ');
        request.method = text.substr(0, space);
        // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 6 - 3 - 1 = 2
        // characters from 4, "/a".
        request.path = text.substr(space + 1, text.find(' ', space + 1) - space - 1);
        size_t length = 0;
        for (const char* header : {"Content-Length: ", "content-length: "}) {
            // A match beyond headerEnd belongs to the body and is ignored. With no match the
            // length stays 0 and no more is read.
            if (const size_t at = text.find(header); at != std::string::npos && at < headerEnd) {
                length = std::stoul(text.substr(at + std::strlen(header)));
            }
        }
        // The last read may have brought part of the body along with the headers.
        request.body = text.substr(headerEnd + 4);
        while (request.body.size() < length) {
            const int n = SSL_read(ssl, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            request.body.append(buffer, static_cast<size_t>(n));
        }
        return request;
    }

    void Send(SSL* ssl, const Answer& answer) {
        // The client is told the connection closes, because one connection serves one request.
        const std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " Answer\r\n" +
                                 "Content-Length: " + std::to_string(answer.body.size()) +
                                 "\r\nConnection: close\r\n" + answer.extraHeaders + "\r\n";
        SSL_write(ssl, head.data(), static_cast<int>(head.size()));
        // Ten bytes in 3 pieces give 10 / 3 + 1 = 4, sent as 4, 4 and 2. The division rounds down,
        // so pieces is an upper bound: ten bytes in 5 pieces go out as 3, 3, 3 and 1. The max
        // avoids a division by zero, and the + 1 keeps the step above zero when the body is
        // shorter than the number of pieces.
        const size_t piece = answer.body.size() / std::max<size_t>(1, answer.pieces) + 1;
        for (size_t at = 0; at < answer.body.size() && !stop_; at += piece) {
            if (at > 0 && answer.secondsBetweenPieces > 0) {
                const auto until = std::chrono::steady_clock::now() +
                                   std::chrono::duration<double>(answer.secondsBetweenPieces);
                // A client that gave up closes its end, which reads as readable.
                pollfd peer{SSL_get_fd(ssl), POLLIN, 0};
                // Waits in steps of 5 ms, so that a stop or a client hanging up ends the pause
                // early.
                while (!stop_ && std::chrono::steady_clock::now() < until &&
                       poll(&peer, 1, 5) == 0) {
                }
                if (peer.revents != 0) {
                    return;
                }
            }
            const size_t n = std::min(piece, answer.body.size() - at);
            if (SSL_write(ssl, answer.body.data() + at, static_cast<int>(n)) <= 0) {
                break;
            }
        }
    }

    std::filesystem::path folder_;
    SSL_CTX* context_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    // Written by the destructor on one thread and read by Serve and Send on another, without the
    // mutex.
    std::atomic<bool> stop_{false};
    std::thread thread_;
    // Guards handler_ and requests_. It is mutable so that the const requests() can lock it.
    mutable std::mutex mutex_;
    Handler handler_;
    std::vector<Request> requests_;
};
