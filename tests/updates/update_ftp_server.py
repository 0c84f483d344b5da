#!/usr/bin/python3
"""An FTP server on 127.0.0.1 for the update tests, on pyftpdlib.

It serves ROOT to the user the update runs log in with and writes folder
listings in the DOS style of the update server:

    03-15-24  10:30AM       <DIR>          AutoUpdate
    03-15-24  10:30AM               123456 TambZorvUpdate.exe

It binds a free port, prints "PORT <n>" and serves until it is terminated.
--mode makes it misbehave the way a test needs: refuse CWD, LIST or RETR,
cut a transfer in the middle, or accept connections and never answer.
--extra-line adds a line to every listing (names that must be refused);
--command-log names a file that receives every command the client sends.
"""
import argparse
import logging
import socket
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import FTPServer


def dos_line(name, stat):
    stamp = time.strftime("%m-%d-%y  %I:%M%p", time.localtime(stat.st_mtime))
    if (stat.st_mode & 0o170000) == 0o040000:
        return "%s       <DIR>          %s" % (stamp, name)
    return "%s %20d %s" % (stamp, stat.st_size, name)


class DosListingFS(AbstractedFS):
    extra_lines = []

    def format_list(self, basedir, listing, ignore_err=True):
        for name in listing:
            stat = self.lstat(self.ftp2fs(self.fs2ftp(basedir) + "/" + name))
            yield (dos_line(name, stat) + "\r\n").encode("utf8")
        for line in self.extra_lines:
            yield (line + "\r\n").encode("utf8")


class MisbehavingHandler(FTPHandler):
    mode = "normal"
    command_log = None
    cutting = False

    def pre_process_command(self, line, cmd, arg):
        if self.command_log:
            with open(self.command_log, "a") as log:
                log.write(line + "\n")
        return FTPHandler.pre_process_command(self, line, cmd, arg)

    def ftp_CWD(self, path):
        if self.mode == "refuse-cwd":
            self.respond("550 No such directory.")
            return
        return FTPHandler.ftp_CWD(self, path)

    def ftp_LIST(self, path):
        if self.mode == "refuse-list":
            self.respond("550 Listing refused.")
            return
        return FTPHandler.ftp_LIST(self, path)

    def ftp_RETR(self, file):
        if self.mode == "refuse-retr":
            self.respond("550 Download refused.")
            return
        if self.mode == "cut":
            with open(file, "rb") as source:
                data = source.read()
            self.cutting = True
            self.push_dtp_data(data[: len(data) // 2], isproducer=False, cmd="RETR")
            return
        return FTPHandler.ftp_RETR(self, file)

    def respond(self, resp, logfun=None):
        # The cut transfer never completes: the connection drops instead
        # of "226 Transfer complete".
        if self.cutting and resp.startswith("226"):
            self.cutting = False
            self.close()
            return
        if logfun is None:
            return FTPHandler.respond(self, resp)
        return FTPHandler.respond(self, resp, logfun)


def serve_silence():
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    print("PORT %d" % listener.getsockname()[1], flush=True)
    held = []
    while True:
        connection, _ = listener.accept()
        held.append(connection)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--mode", default="normal",
                        choices=["normal", "refuse-cwd", "refuse-list", "refuse-retr", "cut", "silent"])
    parser.add_argument("--extra-line", action="append", default=[])
    parser.add_argument("--command-log")
    parser.add_argument("--user", default="mentors")
    parser.add_argument("--password", default="rok4mile")
    args = parser.parse_args()

    if args.mode == "silent":
        serve_silence()
        return

    config_logging(level=logging.WARNING)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elr")
    DosListingFS.extra_lines = args.extra_line
    MisbehavingHandler.mode = args.mode
    MisbehavingHandler.command_log = args.command_log
    MisbehavingHandler.authorizer = authorizer
    MisbehavingHandler.abstracted_fs = DosListingFS
    MisbehavingHandler.banner = "Update server ready."
    server = FTPServer(("127.0.0.1", 0), MisbehavingHandler)
    print("PORT %d" % server.address[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    sys.exit(main())
