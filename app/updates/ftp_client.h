// The FTP client of update runs, on libcurl's multi interface: every
// operation runs on the calling thread in short steps, and between steps
// the caller's pump lets the window handle its messages (the progress bar
// moves, the dialog can be closed) and may stop the operation. One
// connection serves the whole run; libcurl keeps it between operations.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace verdalis::updates {

enum class FtpSecurity {
    Off,       // plain FTP
    WhenOffered, // explicit TLS when the server offers it, plain otherwise
    Required,  // explicit TLS or no connection
};

struct FtpEndpoint {
    std::string host;
    int port = 21;
    std::string user;
    std::string password;
    // Passive data connections; the update server expects active ones.
    bool passive = false;
    FtpSecurity security = FtpSecurity::WhenOffered;
};

enum class FtpStatus {
    Ok,
    NotConnected,  // the connection or the login failed
    Refused,       // the server refused the command
    Failed,        // the transfer broke off or its data could not be stored
    Stopped,       // the pump asked to stop
};

struct FtpResult {
    FtpStatus status = FtpStatus::Ok;
    // libcurl's explanation, for logs and tests.
    std::string detail;

    bool ok() const { return status == FtpStatus::Ok; }
};

class FtpClient {
public:
    // Called between the steps of an operation, at least every 50 ms;
    // false stops the operation.
    using Pump = std::function<bool()>;
    // Bytes received so far of the file being fetched.
    using Progress = std::function<void(uint64_t received)>;

    FtpClient(FtpEndpoint endpoint, Pump pump);
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Connects and logs in. Raises std::runtime_error, saying why, when
    // libcurl cannot be loaded or started.
    FtpResult connect();
    bool connected() const { return connected_; }
    // Changes to the folder ("Tamb\AutoUpdate" or "Tamb/AutoUpdate").
    FtpResult changeDir(const std::string& folder);
    // The LIST output of the current folder.
    FtpResult list(std::string& listing);
    // Fetches a file of the current folder as binary ("TYPE L 8") into
    // target; the file is complete when the result is Ok.
    FtpResult retrieve(const std::string& name, const std::filesystem::path& target, const Progress& progress);
    // Ends the connection (QUIT), or drops it when the server does not answer.
    void disconnect();

private:
    struct Session;

    FtpResult perform(const std::string& path, bool noBody);

    FtpEndpoint endpoint_;
    Pump pump_;
    std::unique_ptr<Session> session_;
    std::string folder_;
    bool connected_ = false;
};

} // namespace verdalis::updates
