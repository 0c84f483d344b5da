// libcurl, opened when an update first needs it rather than when the
// program starts: loading it and the libraries it needs in turn cost every
// start of the program (every verdalis-cli command) about 6 ms, and only
// updates use it.
#pragma once

#include <curl/curl.h>

namespace verdalis::updates {

struct CurlLibrary {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_global_cleanup) global_cleanup;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_escape) easy_escape;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_free) free;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_info_read) multi_info_read;
};

// The library, loaded and initialised on the first call. Raises
// std::runtime_error naming it when it cannot be loaded.
const CurlLibrary& curlLibrary();

} // namespace verdalis::updates
