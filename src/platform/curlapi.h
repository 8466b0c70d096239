#pragma once
// The mail library's functions that sending mail calls, found in the
// library when mail is first sent. The program does not link the library:
// it and the libraries it needs (TLS, SSH, LDAP, Kerberos, ...) took over
// 4 MB of the program's resident memory from start-up on, and only the
// e-mail of a service plan uses them. Where the library cannot be loaded,
// mail reports that it could not start; nothing else depends on it.
#include <curl/curl.h>

#include <QString>

#include <memory>

struct CurlApi
{
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_mime_init) mime_init = nullptr;
    decltype(&curl_mime_addpart) mime_addpart = nullptr;
    decltype(&curl_mime_data) mime_data = nullptr;
    decltype(&curl_mime_filedata) mime_filedata = nullptr;
    decltype(&curl_mime_filename) mime_filename = nullptr;
    decltype(&curl_mime_type) mime_type = nullptr;
    decltype(&curl_mime_encoder) mime_encoder = nullptr;
    decltype(&curl_mime_free) mime_free = nullptr;

    // The system's library (libcurl.so.4), loaded and started
    // (curl_global_init) by the first call, which is made on the program's
    // main thread; null when it cannot be loaded or started.
    static const CurlApi *system();

    // Loads `file` and finds every function above in it; null, with the
    // reason in `error`, when the file cannot be loaded or lacks one. The
    // library stays loaded for the rest of the process.
    static std::unique_ptr<CurlApi> load(const char *file, QString *error = nullptr);
};
