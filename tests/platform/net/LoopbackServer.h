// A small HTTP server on 127.0.0.1 (a free port), run in a thread for the network tests.
//
// Routes:
//   /text                 "hello, world" (records the User-Agent it was sent)
//   /binary               the 256 byte values 0..255, NULs included
//   /bom                  a UTF-8 byte-order mark followed by "<xml/>"
//   /status/<n>           answers with status n
//   /big                  64 KiB with a Content-Length
//   /big-chunked          64 KiB sent chunked, no length announced
//   /redirect/<n>         n redirects, then /text
//   /to-file, /to-ftp     a redirect to a file: or ftp: link
//   /slow                 answers only when released (release()) or after 10 s
//   /gate?i=<k>           answers "gate <k>" once `gateSize` requests are inside at the same time,
//                         503 if they never are within 5 s
#pragma once
#include "support/Httplib.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace nettest {

inline std::string allByteValues() {
  std::string s;
  for (int i = 0; i < 256; ++i) s += char(i);
  return s;
}

class LoopbackServer {
 public:
  static constexpr std::size_t kBigSize = 64 * 1024;

  explicit LoopbackServer(int gateSize = 4) : _gateSize(gateSize) {
    // A client that drops a connection must not kill the test process through SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    using httplib::Request;
    using httplib::Response;
    _server.set_keep_alive_timeout(1);
    _server.Get("/text", [this](const Request& req, Response& res) {
      {
        std::lock_guard lock(_mutex);
        _userAgent = req.get_header_value("User-Agent");
      }
      res.set_content("hello, world", "text/plain");
    });
    _server.Get("/binary", [](const Request&, Response& res) {
      res.set_content(allByteValues(), "application/octet-stream");
    });
    _server.Get("/bom", [](const Request&, Response& res) {
      res.set_content("\xEF\xBB\xBF<xml/>", "text/xml");
    });
    _server.Get(R"(/status/(\d+))", [](const Request& req, Response& res) {
      res.status = std::stoi(req.matches[1]);
      if (res.status != 204) res.set_content("status page", "text/plain");
    });
    _server.Get("/big", [](const Request&, Response& res) {
      res.set_content(std::string(kBigSize, 'x'), "application/octet-stream");
    });
    _server.Get("/big-chunked", [](const Request&, Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= kBigSize) {
          sink.done();
          return true;
        }
        std::string chunk(4096, 'y');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    _server.Get(R"(/redirect/(\d+))", [](const Request& req, Response& res) {
      int n = std::stoi(req.matches[1]);
      res.set_redirect(n > 0 ? "/redirect/" + std::to_string(n - 1) : "/text");
    });
    _server.Get("/to-file", [](const Request&, Response& res) { res.set_redirect("file:///etc/hostname"); });
    _server.Get("/to-ftp", [](const Request&, Response& res) { res.set_redirect("ftp://127.0.0.1/x"); });
    _server.Get("/slow", [this](const Request&, Response& res) {
      std::unique_lock lock(_mutex);
      _released.wait_for(lock, std::chrono::seconds(10), [this] { return _release; });
      res.set_content("late", "text/plain");
    });
    _server.Get("/gate", [this](const Request& req, Response& res) {
      std::unique_lock lock(_mutex);
      ++_gateArrivals;
      _gate.notify_all();
      bool all = _gate.wait_for(lock, std::chrono::seconds(5), [this] { return _gateArrivals >= _gateSize; });
      if (!all) res.status = 503;
      res.set_content("gate " + req.get_param_value("i"), "text/plain");
    });
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    // stop() only reaches a server that is already running: wait for the accept loop.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!_server.is_running() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~LoopbackServer() {
    release();
    _server.stop();
    _thread.join();
  }

  int port() const { return _port; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

  void release() {
    std::lock_guard lock(_mutex);
    _release = true;
    _released.notify_all();
  }

  std::string lastUserAgent() {
    std::lock_guard lock(_mutex);
    return _userAgent;
  }

 private:
  httplib::Server _server;
  int _port = -1;
  std::thread _thread;
  std::mutex _mutex;
  std::condition_variable _released, _gate;
  bool _release = false;
  int _gateSize;
  int _gateArrivals = 0;
  std::string _userAgent;
};

// A loopback port with nothing listening on it: bound once to learn a free number, then closed.
inline int closedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  int port = -1;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  ::close(fd);
  return port;
}

}  // namespace nettest
