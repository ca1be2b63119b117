// Fetches one link through the runtime's HTTP client and tells the outcome as an event.
//
// load(url) starts a GET on Runtime::current().http() and returns at once (without a current
// Runtime it throws std::logic_error, a programming error). On success the body is
// in data() (Text: the bytes as UTF-8 text, a leading byte-order mark removed; Binary: every byte
// as received, NULs included), status() holds the HTTP status and "complete" (Event) is raised.
// Any failure (no HTTP client, a link that is not http(s), an answer outside 200..299, a time-out,
// a body over options.maxBodyBytes, a transport error) raises "ioError" as an IOErrorEvent whose
// text says why; data() is then empty and status() is the answer's status or 0. Both events are
// raised from the frame loop (the client's poll, or a scheduler turn when there is no client),
// never inside load().
//
// load() while a load is running drops the running one first. close() drops the running load
// without any event. A loader destroyed before its load ends never calls back, also when the
// runtime or its client went away first.
#pragma once
#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/net/HttpClient.h"

namespace platform {

enum class DataFormat { Text, Binary };

class UrlLoader : public EventDispatcher {
 public:
  UrlLoader() = default;
  explicit UrlLoader(DataFormat format) : dataFormat(format) {}
  ~UrlLoader() override;

  DataFormat dataFormat = DataFormat::Text;
  HttpOptions options;

  void load(const std::string& url);
  void close();

  const std::string& data() const { return _data; }
  long status() const { return _status; }
  bool loading() const { return static_cast<bool>(_token); }
  const std::string& url() const { return _url; }

 private:
  // Alive while a load runs; completions hold it weakly, so a closed or destroyed loader is
  // never reached.
  std::shared_ptr<int> _token;
  std::weak_ptr<HttpClient> _client;
  HttpClient::RequestId _request = 0;
  std::string _url;
  std::string _data;
  long _status = 0;

  void finish(const HttpResult& result);
};

}  // namespace platform
