/*
 * Answers HTTP requests from a background thread so that a test can talk to a real socket. The
 * constructor binds and listens before it starts the thread, so a client can connect as soon as
 * the object exists. Serve then reads a request, stores it and replies, one connection at a time.
 * The mutex guards the stored requests; the status and body do not change once the thread runs.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A one-request-at-a-time HTTP server on 127.0.0.1 and a free port, for tests of web requests: it keeps each
// request as it arrived and answers every one with the same status and body, then closes the connection.
class LoopbackHttpServer {
 public:
  explicit LoopbackHttpServer(int status = 200, std::string body = "{}") : _status(status), _body(std::move(body)) {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(_listener, 4) != 0)
      std::abort();
    // Port 0 let the system choose, so the real port has to be read back for Url.
    socklen_t length = sizeof address;
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Serve(); });
  }
  // Shutting the listener down makes the waiting accept fail, which ends Serve and lets the join
  // return.
  ~LoopbackHttpServer() {
    ::shutdown(_listener, SHUT_RDWR);
    ::close(_listener);
    _thread.join();
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
  std::vector<std::string> requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
  }

 private:
  void Serve() {
    while (true) {
      const int client = ::accept(_listener, nullptr, nullptr);
      if (client < 0) return;
      {
        std::string request = ReadRequest(client);
        std::lock_guard lock(_mutex);
        // Stored before the reply goes out, so a client that has its answer finds its request in
        // requests().
        _requests.push_back(std::move(request));
      }
      const std::string reply =
          "HTTP/1.1 " + std::to_string(_status) + " Status\r\nContent-Type: application/json\r\n" +
          "Content-Length: " + std::to_string(_body.size()) + "\r\nConnection: close\r\n\r\n" + _body;
      for (std::size_t sent = 0; sent < reply.size();) {
        // send may take only part of the reply. MSG_NOSIGNAL makes a closed peer an error here
        // instead of a SIGPIPE that would end the process.
        const ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
      ::close(client);
    }
  }
  static std::string ReadRequest(int client) {
    std::string request;
    char buffer[4096];
    std::size_t needed = std::string::npos;
    while (needed == std::string::npos || request.size() < needed) {
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
      const std::size_t end = request.find("\r\n\r\n");
      if (needed == std::string::npos && end != std::string::npos) {
        std::size_t length = 0;
        const std::size_t at = request.find("Content-Length: ");
        if (at != std::string::npos && at < end) length = std::strtoul(request.c_str() + at + 16, nullptr, 10);
        // The 4 skips the blank line: with end at 100 and a Content-Length of 20, reading goes on
        // until 124 bytes are in. Without that header the body counts as empty.
        needed = end + 4 + length;
      }
    }
    return request;
  }

  int _status;
  std::string _body;
  int _listener = -1;
  int _port = 0;
  std::thread _thread;
  mutable std::mutex _mutex;
  std::vector<std::string> _requests;
};
