/*
 * Runs libcurl's multi interface one step at a time for one easy handle, which the Session owns
 * from connect until disconnect. Each operation first sets the options it needs on that handle.
 * perform then adds the handle to the multi handle, steps it, waits in multi_poll, calls the pump
 * between steps, reads the result and removes the handle again. connect must come first, or the
 * other operations return NotConnected. changeDir stores the escaped folder, and retrieve puts it
 * before each file name.
 */
#include "updates/ftp_client.h"

#include "updates/curl_library.h"
#include "util/path_text.h"

#include <cstdio>
#include <stdexcept>

namespace verdalis::updates {

namespace {

// Caps each multi_poll wait, so the pump runs again within about this time even when no data
// arrives.
constexpr int pollMilliseconds = 50;

// Returns the full byte count, because libcurl treats any other return from a write callback as an
// error and ends the transfer.
size_t appendToString(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// fwrite counts whole items, so multiplying by size gives bytes. A short write returns fewer bytes
// than offered, libcurl ends the transfer with a write error, and statusOf turns that into Failed.
size_t writeToFile(char* data, size_t size, size_t count, void* target)
{
    return std::fwrite(data, size, count, static_cast<std::FILE*>(target)) * size;
}

size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// A URL path from a server folder: "/" separators, each part escaped.
std::string urlPathOf(CURL* curl, const std::string& folder)
{
    std::string path;
    std::string part;
    const std::string slashed = toSlashPath(folder);
    // Escapes only the part gathered since the last '/', so the slashes stay separators: "My
    // Dir/x" becomes "My%20Dir/x".
    auto flush = [&] {
        char* escaped = curlLibrary().easy_escape(curl, part.data(), static_cast<int>(part.size()));
        path += escaped;
        curlLibrary().free(escaped);
        part.clear();
    };
    for (const char c : slashed) {
        if (c == '/') {
            flush();
            path += '/';
        } else {
            part += c;
        }
    }
    flush();
    return path;
}

// Sorts libcurl codes into the few outcomes callers act on. Any code not listed, such as a write
// error, becomes Failed.
FtpStatus statusOf(CURLcode code)
{
    switch (code) {
    case CURLE_OK:
        return FtpStatus::Ok;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_LOGIN_DENIED:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_USE_SSL_FAILED:
    case CURLE_OPERATION_TIMEDOUT:
        return FtpStatus::NotConnected;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_QUOTE_ERROR:
    case CURLE_FTP_PORT_FAILED:
        return FtpStatus::Refused;
    case CURLE_ABORTED_BY_CALLBACK:
        return FtpStatus::Stopped;
    default:
        return FtpStatus::Failed;
    }
}

} // namespace

// The easy handle that keeps the connection and the multi handle that runs
// it in steps.
struct FtpClient::Session {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    curl_slist* prequote = nullptr;
    // Set as the error buffer on every perform and emptied first, so it only holds the message of
    // the latest operation.
    char errorText[CURL_ERROR_SIZE] = {};
    bool stopped = false;

    Session()
    {
        easy = curlLibrary().easy_init();
        multi = curlLibrary().multi_init();
        if (easy == nullptr || multi == nullptr) {
            throw std::runtime_error("libcurl could not be initialised");
        }
        prequote = curlLibrary().slist_append(nullptr, "TYPE L 8");
    }
    ~Session()
    {
        curlLibrary().slist_free_all(prequote);
        curlLibrary().multi_cleanup(multi);
        curlLibrary().easy_cleanup(easy);
    }
};

FtpClient::FtpClient(FtpEndpoint endpoint, Pump pump) : endpoint_(std::move(endpoint)), pump_(std::move(pump)) {}

FtpClient::~FtpClient()
{
    disconnect();
}

FtpResult FtpClient::perform(const std::string& path, bool noBody)
{
    Session& session = *session_;
    CURL* curl = session.easy;
    const std::string url =
        "ftp://" + endpoint_.host + ":" + std::to_string(endpoint_.port) + "/" + path;
    curlLibrary().easy_setopt(curl, CURLOPT_URL, url.c_str());
    curlLibrary().easy_setopt(curl, CURLOPT_NOBODY, noBody ? 1L : 0L);
    curlLibrary().easy_setopt(curl, CURLOPT_ERRORBUFFER, session.errorText);
    session.errorText[0] = '\0';

    session.stopped = false;
    curlLibrary().multi_add_handle(session.multi, curl);
    // running starts at 1 so at least one step runs. multi_perform then sets it to the number of
    // transfers still going, which is 0 once this one is done.
    int running = 1;
    while (running > 0) {
        if (curlLibrary().multi_perform(session.multi, &running) != CURLM_OK) {
            break;
        }
        if (running > 0) {
            curlLibrary().multi_poll(session.multi, nullptr, 0, pollMilliseconds, nullptr);
        }
        // The pump runs after every step, and a false answer leaves the transfer unfinished.
        if (pump_ && !pump_()) {
            session.stopped = true;
            break;
        }
    }
    // CURLE_OK stays unless a finished-transfer message is read. All queued messages are drained
    // so none carry over to the next perform.
    CURLcode code = CURLE_OK;
    int queued = 0;
    while (CURLMsg* message = curlLibrary().multi_info_read(session.multi, &queued)) {
        if (message->msg == CURLMSG_DONE) {
            code = message->data.result;
        }
    }
    // The handle leaves the multi handle after every perform, finished or not, so the next
    // operation can add it again with new options.
    curlLibrary().multi_remove_handle(session.multi, curl);
    if (session.stopped) {
        // Removing a handle in mid-transfer closes its connection.
        connected_ = false;
        return {FtpStatus::Stopped, "stopped"};
    }
    const FtpStatus status = statusOf(code);
    // Login, connect and timeout failures leave no usable connection, so later operations return
    // NotConnected until connect runs again.
    if (status == FtpStatus::NotConnected) {
        connected_ = false;
    }
    return {status, session.errorText[0] != '\0' ? session.errorText : curlLibrary().easy_strerror(code)};
}

FtpResult FtpClient::connect()
{
    disconnect();
    session_ = std::make_unique<Session>();
    CURL* curl = session_->easy;
    curlLibrary().easy_setopt(curl, CURLOPT_USERNAME, endpoint_.user.c_str());
    curlLibrary().easy_setopt(curl, CURLOPT_PASSWORD, endpoint_.password.c_str());
    curlLibrary().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // SINGLECWD makes libcurl send one CWD with the whole folder path, rather than one CWD per
    // path part.
    curlLibrary().easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    if (endpoint_.passive) {
        curlLibrary().easy_setopt(curl, CURLOPT_FTPPORT, nullptr);
    } else {
        // Active: the server connects back to the address of the control
        // connection.
        curlLibrary().easy_setopt(curl, CURLOPT_FTPPORT, "-");
    }
    switch (endpoint_.security) {
    case FtpSecurity::Off:
        curlLibrary().easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
        break;
    case FtpSecurity::WhenOffered:
        curlLibrary().easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
        break;
    case FtpSecurity::Required:
        curlLibrary().easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        break;
    }
    curlLibrary().easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    connected_ = true;
    // An empty path with no body makes libcurl connect and log in without transferring anything,
    // which checks the endpoint. connected_ then keeps only the outcome of that check.
    FtpResult result = perform("", /*noBody=*/true);
    connected_ = result.ok();
    folder_.clear();
    return result;
}

FtpResult FtpClient::changeDir(const std::string& folder)
{
    if (!connected_) {
        return {FtpStatus::NotConnected, "not connected"};
    }
    const std::string path = urlPathOf(session_->easy, folder);
    curlLibrary().easy_setopt(session_->easy, CURLOPT_WRITEFUNCTION, discard);
    // A trailing '/' makes libcurl treat the URL as a folder, so with no body it only changes into
    // it. The folder is stored only once the server accepted it; "Tamb/AutoUpdate" is stored as
    // "Tamb/AutoUpdate/".
    FtpResult result = perform(path.empty() || path.back() == '/' ? path : path + "/", /*noBody=*/true);
    if (result.ok()) {
        folder_ = path.empty() || path.back() == '/' ? path : path + "/";
    }
    return result;
}

FtpResult FtpClient::list(std::string& listing)
{
    if (!connected_) {
        return {FtpStatus::NotConnected, "not connected"};
    }
    listing.clear();
    curlLibrary().easy_setopt(session_->easy, CURLOPT_WRITEFUNCTION, appendToString);
    curlLibrary().easy_setopt(session_->easy, CURLOPT_WRITEDATA, &listing);
    curlLibrary().easy_setopt(session_->easy, CURLOPT_DIRLISTONLY, 0L);
    FtpResult result = perform(folder_, /*noBody=*/false);
    // Restored at once, because listing is the caller's string and must not receive data from a
    // later transfer.
    curlLibrary().easy_setopt(session_->easy, CURLOPT_WRITEFUNCTION, discard);
    return result;
}

FtpResult FtpClient::retrieve(const std::string& name, const std::filesystem::path& target, const Progress& progress)
{
    if (!connected_) {
        return {FtpStatus::NotConnected, "not connected"};
    }
    std::FILE* file = std::fopen(target.c_str(), "wb");
    if (file == nullptr) {
        return {FtpStatus::Failed, "cannot write " + target.string()};
    }
    CURL* curl = session_->easy;
    char* escaped = curlLibrary().easy_escape(curl, name.data(), static_cast<int>(name.size()));
    const std::string path = folder_ + escaped;
    curlLibrary().free(escaped);

    using ProgressFunction = int (*)(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    // A lambda without captures converts to the plain function pointer libcurl needs. It always
    // returns 0, so stopping goes through the pump and never through this callback.
    const ProgressFunction onProgress = [](void* client, curl_off_t, curl_off_t received, curl_off_t,
                                           curl_off_t) -> int {
        const auto& report = *static_cast<const Progress*>(client);
        if (report) {
            report(static_cast<uint64_t>(received));
        }
        return 0;
    };
    curlLibrary().easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToFile);
    curlLibrary().easy_setopt(curl, CURLOPT_WRITEDATA, file);
    curlLibrary().easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    curlLibrary().easy_setopt(curl, CURLOPT_PREQUOTE, session_->prequote);
    curlLibrary().easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curlLibrary().easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
    curlLibrary().easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    FtpResult result = perform(path, /*noBody=*/false);

    // Undone at once: the file is closed below and progress is a reference that ends with this
    // call, so no later transfer may reach either.
    curlLibrary().easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
    curlLibrary().easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, nullptr);
    curlLibrary().easy_setopt(curl, CURLOPT_PREQUOTE, nullptr);
    curlLibrary().easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    // Closing flushes buffered data, so a failed close means the file is incomplete even when the
    // transfer succeeded.
    const bool written = std::fclose(file) == 0;
    if (result.ok() && !written) {
        return {FtpStatus::Failed, "cannot write " + target.string()};
    }
    return result;
}

void FtpClient::disconnect()
{
    // Cleaning up the handles sends QUIT on a connection that is still open
    // and drops it otherwise.
    session_.reset();
    connected_ = false;
    folder_.clear();
}

} // namespace verdalis::updates
