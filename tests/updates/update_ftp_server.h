// The update tests' FTP server: update_ftp_server.py on pyftpdlib, started
// on a free port of 127.0.0.1 for one test and ended with it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace verdalis::testing {

class UpdateFtpServer {
public:
    // Serves root; mode, extra listing lines and the file that logs the
    // client's commands as update_ftp_server.py takes them.
    explicit UpdateFtpServer(const std::filesystem::path& root, const std::string& mode = "normal",
                             const std::vector<std::string>& extraLines = {},
                             const std::filesystem::path& commandLog = {});
    ~UpdateFtpServer();
    UpdateFtpServer(const UpdateFtpServer&) = delete;
    UpdateFtpServer& operator=(const UpdateFtpServer&) = delete;

    int port() const { return port_; }

private:
    pid_t pid_ = 0;
    int port_ = 0;
};

} // namespace verdalis::testing
