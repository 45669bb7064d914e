// The curl entry points HttpClient calls, forwarded to the library opened with the first
// request: the frame loop polls an HTTP client every frame, but most sessions send nothing, and
// curl with its TLS, name and login libraries is the largest part of the program's start-up.
// Without the library every call fails as curl fails when it cannot start.
#include <cstdarg>
#include <curl/curl.h>
#include "engine/base/SharedLibrary.h"

namespace {

eng::SharedLibrary& curlLibrary()
{
    static eng::SharedLibrary library(TESS_CURL_LIBRARY);
    return library;
}

template <auto Own>
auto* curl(const char* name)
{
    return eng::realFunction<curlLibrary, Own>(name);
}

} // namespace

// The parentheses keep curl's type-checking macros of the same names out of the definitions.
CURLcode(curl_global_init)(long flags)
{
    auto* real = curl<&curl_global_init>("curl_global_init");
    return real ? real(flags) : CURLE_FAILED_INIT;
}

CURLM*(curl_multi_init)()
{
    auto* real = curl<&curl_multi_init>("curl_multi_init");
    return real ? real() : nullptr;
}

CURLMcode(curl_multi_cleanup)(CURLM* multi)
{
    auto* real = curl<&curl_multi_cleanup>("curl_multi_cleanup");
    return real ? real(multi) : CURLM_BAD_HANDLE;
}

CURLMcode(curl_multi_add_handle)(CURLM* multi, CURL* easy)
{
    auto* real = curl<&curl_multi_add_handle>("curl_multi_add_handle");
    return real ? real(multi, easy) : CURLM_BAD_HANDLE;
}

CURLMcode(curl_multi_remove_handle)(CURLM* multi, CURL* easy)
{
    auto* real = curl<&curl_multi_remove_handle>("curl_multi_remove_handle");
    return real ? real(multi, easy) : CURLM_BAD_HANDLE;
}

CURLMcode(curl_multi_perform)(CURLM* multi, int* running)
{
    auto* real = curl<&curl_multi_perform>("curl_multi_perform");
    return real ? real(multi, running) : CURLM_BAD_HANDLE;
}

CURLMsg*(curl_multi_info_read)(CURLM* multi, int* queued)
{
    auto* real = curl<&curl_multi_info_read>("curl_multi_info_read");
    return real ? real(multi, queued) : nullptr;
}

CURL*(curl_easy_init)()
{
    auto* real = curl<&curl_easy_init>("curl_easy_init");
    return real ? real() : nullptr;
}

void(curl_easy_cleanup)(CURL* easy)
{
    auto* real = curl<&curl_easy_cleanup>("curl_easy_cleanup");
    if (real) real(easy);
}

const char*(curl_easy_strerror)(CURLcode code)
{
    auto* real = curl<&curl_easy_strerror>("curl_easy_strerror");
    return real ? real(code) : "the HTTP library could not be loaded";
}

curl_slist*(curl_slist_append)(curl_slist* list, const char* text)
{
    auto* real = curl<&curl_slist_append>("curl_slist_append");
    return real ? real(list, text) : nullptr;
}

void(curl_slist_free_all)(curl_slist* list)
{
    auto* real = curl<&curl_slist_free_all>("curl_slist_free_all");
    if (real && list) real(list);
}

// curl's own signatures put an enum before the "...": clang calls va_start on it undefined, but
// the declarations must stay curl's, and the enum is passed as an int on every target we build.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif

// The option's number says the type of its one argument, as curl itself reads it.
CURLcode(curl_easy_setopt)(CURL* easy, CURLoption option, ...)
{
    auto* real = curl<&curl_easy_setopt>("curl_easy_setopt");
    if (!real) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT) result = real(easy, option, va_arg(args, long));
    else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
        result = real(easy, option, va_arg(args, curl_off_t));
    else result = real(easy, option, va_arg(args, void*));
    va_end(args);
    return result;
}

// Every piece of information is written through one pointer.
CURLcode(curl_easy_getinfo)(CURL* easy, CURLINFO info, ...)
{
    auto* real = curl<&curl_easy_getinfo>("curl_easy_getinfo");
    if (!real) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    const CURLcode result = real(easy, info, va_arg(args, void*));
    va_end(args);
    return result;
}

#ifdef __clang__
#pragma clang diagnostic pop
#endif
