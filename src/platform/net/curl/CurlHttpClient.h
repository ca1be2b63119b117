// HttpClient on libcurl's multi interface, without threads of its own.
//
// get() only registers the transfer and returns at once; all network work happens inside poll(),
// which runs curl_multi_perform (never blocking) and then calls the callback of every request that
// finished, exactly once, on the caller's thread. A callback never runs inside get() or cancel():
// a URL that is not http(s), or a transfer curl cannot even start, fails from the next poll().
//
// Every transfer: GET, redirects followed (at most 5, http and https only, as for the first URL),
// the connect and total time-outs of its HttpOptions (0 = no limit), a body cap (0 = no cap)
// enforced from the announced length and again while receiving, compressed encodings accepted, the
// client's User-Agent. An answer outside 200..299 fails with its status; a transport failure carries
// curl's own message. A failed result has an empty body.
//
// cancel(id) drops a request, running or finished but not yet delivered, without a callback; the
// destructor drops every request the same way. Results of one poll() are delivered in the order
// they finished; results produced by a callback wait for the next poll(). If a callback throws, the
// exception leaves poll() and the remaining results are delivered by the next poll(). The client
// must not be destroyed from inside one of its own callbacks.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/net/HttpClient.h"

namespace platform {

class CurlHttpClient : public HttpClient {
 public:
  explicit CurlHttpClient(std::string userAgent = "BrindleMoor/1.0");
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  RequestId get(const std::string& url, Callback done, const HttpOptions& options = {}) override;
  void cancel(RequestId id) override;
  void poll() override;
  // Requests neither delivered nor cancelled yet.
  std::size_t pending() const override;

  // Blocks until a running transfer has socket activity or one of its timers is due, at most
  // timeoutMs; returns at once when a finished result is waiting. For loops that have nothing else
  // to do between polls (tools, tests); the frame loop never calls it.
  void wait(int timeoutMs);

  const std::string& userAgent() const { return _userAgent; }

 private:
  struct Transfer;
  struct Finished {
    std::uint64_t seq;
    RequestId id;
    Callback done;
    HttpResult result;
  };
  std::string _userAgent;
  void* _multi = nullptr;  // CURLM*, kept out of this header so that users need no curl include
  std::map<RequestId, std::unique_ptr<Transfer>> _running;
  std::deque<Finished> _finished;
  RequestId _nextId = 0;
  std::uint64_t _nextSeq = 0;

  void fail(RequestId id, Callback done, std::string error);
  void collectFinished();
  void release(Transfer& t);
};

}  // namespace platform
