#include "platform/curlapi.h"

#include <dlfcn.h>

#include <mutex>

namespace {

template <typename F>
bool find(void *library, const char *name, F &f, QString *error)
{
    f = reinterpret_cast<F>(dlsym(library, name));
    if (!f && error)
        *error = QStringLiteral("%1 not found in the mail library").arg(QString::fromLatin1(name));
    return f;
}

} // namespace

std::unique_ptr<CurlApi> CurlApi::load(const char *file, QString *error)
{
    void *library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        if (error) {
            const char *why = dlerror();
            *error = why ? QString::fromLocal8Bit(why) : QStringLiteral("%1 could not be loaded").arg(QString::fromLocal8Bit(file));
        }
        return nullptr;
    }
    auto api = std::make_unique<CurlApi>();
    const bool all = find(library, "curl_global_init", api->global_init, error)
        && find(library, "curl_easy_init", api->easy_init, error)
        && find(library, "curl_easy_setopt", api->easy_setopt, error)
        && find(library, "curl_easy_perform", api->easy_perform, error)
        && find(library, "curl_easy_getinfo", api->easy_getinfo, error)
        && find(library, "curl_easy_strerror", api->easy_strerror, error)
        && find(library, "curl_easy_cleanup", api->easy_cleanup, error)
        && find(library, "curl_slist_append", api->slist_append, error)
        && find(library, "curl_slist_free_all", api->slist_free_all, error)
        && find(library, "curl_mime_init", api->mime_init, error)
        && find(library, "curl_mime_addpart", api->mime_addpart, error)
        && find(library, "curl_mime_data", api->mime_data, error)
        && find(library, "curl_mime_filedata", api->mime_filedata, error)
        && find(library, "curl_mime_filename", api->mime_filename, error)
        && find(library, "curl_mime_type", api->mime_type, error)
        && find(library, "curl_mime_encoder", api->mime_encoder, error)
        && find(library, "curl_mime_free", api->mime_free, error);
    // The library stays loaded whether or not it had every function: a
    // library whose start-up ran cannot always be taken away safely.
    if (!all)
        return nullptr;
    return api;
}

const CurlApi *CurlApi::system()
{
    static std::once_flag once;
    static std::unique_ptr<CurlApi> api;
    std::call_once(once, [] {
        api = load("libcurl.so.4");
        if (api)
            api->global_init(CURL_GLOBAL_DEFAULT);
    });
    return api.get();
}
