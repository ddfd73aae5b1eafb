// The parts of libcurl the HTTP client uses, opened with the first request.
#include <curl/curl.h>

#include <cstdarg>

#include "platform/SharedLibrary.h"

namespace {

// The two variadic wrappers and the lazy functions below find their symbols through this one
// object.
engine::SharedLibrary curl(VERDANIA_SONAME_CURL);

}  // namespace

// Each takes one value after the option, of the kind the option's number says, as libcurl
// itself reads it.
#undef curl_easy_setopt
#undef curl_easy_getinfo

// Variadic arguments cannot be passed on as they came, so the value is taken out with its own type
// and handed over as a single argument. libcurl numbers its options in bands of 10000 by kind of
// value, and the tests climb through the bands, so each needs just its upper bound.
// CURLOPT_TIMEOUT (13) is read as a long, CURLOPT_URL (10002) as a pointer,
// CURLOPT_MAXFILESIZE_LARGE (30117) as a curl_off_t.
extern "C" CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    // Looked up on the first call and kept. Inside decltype the name serves for its type alone, so
    // this does not call the wrapper itself.
    static const auto real =
        reinterpret_cast<decltype(&curl_easy_setopt)>(curl.Function("curl_easy_setopt"));
    va_list values;
    va_start(values, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        // The caller must pass a true long: va_arg reads a long here, and a plain int would be
        // undefined behaviour where the two differ in size.
        result = real(handle, option, va_arg(values, long));
    } else if (option < CURLOPTTYPE_OFF_T) {
        // Objects, strings, lists and callbacks alike travel as pointers.
        result = real(handle, option, va_arg(values, void*));
    } else if (option < CURLOPTTYPE_BLOB) {
        // curl_off_t has 64 bits even where long has 32, so this band cannot share the first
        // branch.
        result = real(handle, option, va_arg(values, curl_off_t));
    } else {
        result = real(handle, option, va_arg(values, void*));
    }
    va_end(values);
    return result;
}

// What follows the info is a pointer to where the answer goes, whatever its type, so one void*
// serves for them all and no choice by number is needed.
extern "C" CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    static const auto real =
        reinterpret_cast<decltype(&curl_easy_getinfo)>(curl.Function("curl_easy_getinfo"));
    va_list values;
    va_start(values, info);
    const CURLcode result = real(handle, info, va_arg(values, void*));
    va_end(values);
    return result;
}

// These have fixed parameters, so the types and the names to pass on are listed once each, in the
// same order.
VERDANIA_LAZY_FUNCTION(curl, CURLcode, curl_global_init, (long flags), (flags))
VERDANIA_LAZY_FUNCTION(curl, CURL*, curl_easy_init, (void), ())
VERDANIA_LAZY_FUNCTION(curl, void, curl_easy_cleanup, (CURL * handle), (handle))
VERDANIA_LAZY_FUNCTION(curl, const char*, curl_easy_strerror, (CURLcode code), (code))
VERDANIA_LAZY_FUNCTION(curl, char*, curl_easy_escape,
                       (CURL * handle, const char* string, int length), (handle, string, length))
VERDANIA_LAZY_FUNCTION(curl, void, curl_free, (void* pointer), (pointer))
VERDANIA_LAZY_FUNCTION(curl, CURLM*, curl_multi_init, (void), ())
VERDANIA_LAZY_FUNCTION(curl, CURLMcode, curl_multi_cleanup, (CURLM * multi), (multi))
VERDANIA_LAZY_FUNCTION(curl, CURLMcode, curl_multi_add_handle, (CURLM * multi, CURL* handle),
                       (multi, handle))
VERDANIA_LAZY_FUNCTION(curl, CURLMcode, curl_multi_remove_handle, (CURLM * multi, CURL* handle),
                       (multi, handle))
VERDANIA_LAZY_FUNCTION(curl, CURLMcode, curl_multi_perform, (CURLM * multi, int* running),
                       (multi, running))
VERDANIA_LAZY_FUNCTION(curl, CURLMcode, curl_multi_poll,
                       (CURLM * multi, struct curl_waitfd extra_fds[], unsigned int extra_nfds,
                        int timeout_ms, int* numfds),
                       (multi, extra_fds, extra_nfds, timeout_ms, numfds))
VERDANIA_LAZY_FUNCTION(curl, CURLMsg*, curl_multi_info_read, (CURLM * multi, int* msgs_in_queue),
                       (multi, msgs_in_queue))
VERDANIA_LAZY_FUNCTION(curl, CURLU*, curl_url, (void), ())
VERDANIA_LAZY_FUNCTION(curl, void, curl_url_cleanup, (CURLU * handle), (handle))
VERDANIA_LAZY_FUNCTION(curl, CURLUcode, curl_url_get,
                       (CURLU * handle, CURLUPart what, char** part, unsigned int flags),
                       (handle, what, part, flags))
VERDANIA_LAZY_FUNCTION(curl, CURLUcode, curl_url_set,
                       (CURLU * handle, CURLUPart what, const char* part, unsigned int flags),
                       (handle, what, part, flags))
