// Asynchronous HTTP GET. Requests run in the background; their results are delivered on the event
// thread when the frame loop polls the client. Only http and https URLs are fetched; an answer
// outside 200..299, a time-out, a body over the size cap and a transport error are failures.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

struct HttpOptions {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  std::size_t maxBodyBytes = 16 * 1024 * 1024;
};

struct HttpResult {
  bool ok = false;
  long status = 0;         // HTTP status, 0 when no answer arrived
  std::string body;        // raw bytes
  std::string error;       // why it failed, for the trace log
};

class HttpClient {
 public:
  using RequestId = std::uint64_t;
  using Callback = std::function<void(const HttpResult&)>;
  virtual ~HttpClient() = default;
  // Starts a GET; the callback runs later, from poll(), exactly once (unless cancelled).
  virtual RequestId get(const std::string& url, Callback done, const HttpOptions& options = {}) = 0;
  virtual void cancel(RequestId id) = 0;
  // Delivers the results of finished requests; called by the frame loop every frame.
  virtual void poll() = 0;
  virtual std::size_t pending() const = 0;
};

// Whether url is an http:// or https:// URL with a host.
bool isHttpUrl(const std::string& url);

}  // namespace platform
