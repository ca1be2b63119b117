/*
 * Runs one GET at a time and turns its result into an event. load() drops the previous request,
 * makes a fresh token and gives the client a callback that holds the token weakly. close() and
 * finish() reset the token, so a callback that comes later does nothing.
 */
#include "platform/net/UrlLoader.h"

#include "platform/Runtime.h"
#include "platform/net/IOErrorEvent.h"

namespace platform {

UrlLoader::~UrlLoader() { close(); }

void UrlLoader::close() {
  if (!_token) return;
  _token.reset();
  // The client is held weakly and may be gone by now; then there is nothing left to cancel.
  if (auto client = _client.lock(); client && _request) client->cancel(_request);
  _client.reset();
  _request = 0;
}

void UrlLoader::load(const std::string& url) {
  close();
  _url = url;
  _data.clear();
  _status = 0;
  Runtime& rt = Runtime::current();
  _token = std::make_shared<int>(0);
  std::weak_ptr<int> alive = _token;
  auto done = [this, alive](const HttpResult& r) {
    if (!alive.expired()) finish(r);
  };
  const std::shared_ptr<HttpClient>& client = rt.httpShared();
  if (!client) {
    HttpResult r;
    r.error = "HTTP GET " + url + " failed: no HTTP client";
    // Posted instead of called, so that listeners run after load() has returned.
    rt.scheduler().post([done, r] { done(r); });
    return;
  }
  _client = client;
  _request = client->get(url, done, options);
}

void UrlLoader::finish(const HttpResult& r) {
  // The loader is idle again before listeners run, so that they may start the next load.
  _token.reset();
  _client.reset();
  _request = 0;
  _status = r.status;
  if (!r.ok) {
    _data.clear();
    IOErrorEvent e(events::IO_ERROR, r.error.empty() ? "HTTP GET " + _url + " failed" : r.error);
    dispatchEvent(e);
    return;
  }
  _data = r.body;
  // The mark is three bytes long in UTF-8; Binary data keeps it.
  if (dataFormat == DataFormat::Text && _data.rfind("\xEF\xBB\xBF", 0) == 0) _data.erase(0, 3);
  dispatchEvent(Event(events::COMPLETE));
}

}  // namespace platform
