/*
 * Loads libcurl at run time and hands out a table of its functions. The first call to curlLibrary
 * constructs a function-local static LoadedCurl, which opens the library, resolves each entry of
 * CurlLibrary by symbol name and then runs the global initialisation. A failure at any of these
 * steps raises. The static's construction then does not complete, and the next call tries again.
 * At process exit the destructor runs the global cleanup.
 */
#include "updates/curl_library.h"

#include <stdexcept>
#include <string>

#include <dlfcn.h>

namespace verdalis::updates {

namespace {

// The soname of libcurl 7 and 8, which keep one binary interface.
constexpr const char* kLibraryName = "libcurl.so.4";

[[noreturn]] void cannotLoad()
{
    // dlerror describes the last failure of dlopen or dlsym, and the message carries that text
    // when there is any.
    const char* reason = ::dlerror();
    throw std::runtime_error(std::string("Cannot load ") + kLibraryName + ", which updates need"
                             + (reason != nullptr ? std::string(": ") + reason : std::string()));
}

template <typename Function>
void bind(void* library, const char* name, Function& function)
{
    // dlsym gives a void pointer, which is cast to the exact pointer type of the field being
    // filled.
    function = reinterpret_cast<Function>(::dlsym(library, name));
    if (function == nullptr) {
        cannotLoad();
    }
}

// Opened once and kept for the life of the process, as a linked library is.
class LoadedCurl {
public:
    LoadedCurl()
    {
        // RTLD_NOW resolves every symbol while loading, so missing dependencies fail here rather
        // than at a later call; RTLD_LOCAL keeps libcurl's symbols out of the global lookup.
        void* library = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            cannotLoad();
        }
        bind(library, "curl_global_init", functions_.global_init);
        bind(library, "curl_global_cleanup", functions_.global_cleanup);
        bind(library, "curl_easy_init", functions_.easy_init);
        bind(library, "curl_easy_cleanup", functions_.easy_cleanup);
        bind(library, "curl_easy_setopt", functions_.easy_setopt);
        bind(library, "curl_easy_escape", functions_.easy_escape);
        bind(library, "curl_easy_strerror", functions_.easy_strerror);
        bind(library, "curl_free", functions_.free);
        bind(library, "curl_slist_append", functions_.slist_append);
        bind(library, "curl_slist_free_all", functions_.slist_free_all);
        bind(library, "curl_multi_init", functions_.multi_init);
        bind(library, "curl_multi_cleanup", functions_.multi_cleanup);
        bind(library, "curl_multi_add_handle", functions_.multi_add_handle);
        bind(library, "curl_multi_remove_handle", functions_.multi_remove_handle);
        bind(library, "curl_multi_perform", functions_.multi_perform);
        bind(library, "curl_multi_poll", functions_.multi_poll);
        bind(library, "curl_multi_info_read", functions_.multi_info_read);
        // Called through the bound pointer, so it can only run after every binding has succeeded.
        if (functions_.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            throw std::runtime_error("libcurl could not be initialised");
        }
    }
    ~LoadedCurl() { functions_.global_cleanup(); }
    LoadedCurl(const LoadedCurl&) = delete;
    LoadedCurl& operator=(const LoadedCurl&) = delete;

    const CurlLibrary& functions() const { return functions_; }

private:
    CurlLibrary functions_{};
};

} // namespace

const CurlLibrary& curlLibrary()
{
    // A function-local static is initialised once even across threads; if the constructor throws,
    // the next call runs it again.
    static const LoadedCurl loaded;
    return loaded.functions();
}

} // namespace verdalis::updates
