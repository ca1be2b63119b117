/*
 * Carries out HTTP GETs through one curl multi handle. get() numbers each request and either
 * stores a configured Transfer in _running or, when it cannot start, queues a failed result in
 * _finished. poll() lets curl move the data, has collectFinished() turn completed transfers into
 * queued results, and then calls the callbacks from that queue. A request is in one of the two
 * containers until it is delivered or cancelled, so pending() is the sum of their sizes.
 */
#include "platform/net/curl/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "platform/system/Trace.h"

namespace platform {
namespace {

constexpr long kMaxRedirects = 5;

void initCurlOnce() {
  static std::once_flag once;
  // A failed init is only traced and not tried again, because the flag counts the call as done.
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) trace("HTTP: curl_global_init failed");
  });
}

CURLM* multiOf(void* p) { return static_cast<CURLM*>(p); }

std::string failureText(const std::string& url, const std::string& reason) {
  return "HTTP GET " + url + " failed: " + reason;
}

}  // namespace

struct CurlHttpClient::Transfer {
  RequestId id = 0;
  CURL* easy = nullptr;
  std::string url;
  Callback done;
  std::string body;
  std::size_t cap = 0;  // 0 = no cap
  bool overCap = false;
  char error[CURL_ERROR_SIZE] = {};

  static size_t write(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const std::size_t n = size * count;
    // Compares with the room left, so no sum can overflow. With a cap of 100 and 90 bytes held, 10
    // more are stored and 11 abort. The body never grows past the cap, so the subtraction cannot
    // wrap.
    if (t->cap && n > t->cap - t->body.size()) {
      t->overCap = true;
      return 0;  // anything but n aborts the transfer
    }
    t->body.append(data, n);
    return n;
  }
};

CurlHttpClient::CurlHttpClient(std::string userAgent) : _userAgent(std::move(userAgent)) {
  initCurlOnce();
  _multi = curl_multi_init();
  if (!_multi) trace("HTTP: curl_multi_init failed; every request will fail");
}

CurlHttpClient::~CurlHttpClient() {
  // The easy handles must leave the multi handle before it is cleaned up.
  for (auto& [id, t] : _running) release(*t);
  _running.clear();
  _finished.clear();
  if (_multi) curl_multi_cleanup(multiOf(_multi));
}

// Detaches the handle from the multi before destroying it, the order curl requires. Clearing easy
// makes a second call harmless.
void CurlHttpClient::release(Transfer& t) {
  if (!t.easy) return;
  if (_multi) curl_multi_remove_handle(multiOf(_multi), t.easy);
  curl_easy_cleanup(t.easy);
  t.easy = nullptr;
}

// Queues a failure as if a transfer had ended, so the caller still gets its id first and poll()
// delivers the error.
void CurlHttpClient::fail(RequestId id, Callback done, std::string error) {
  HttpResult r;
  r.error = std::move(error);
  _finished.push_back({_nextSeq++, id, std::move(done), std::move(r)});
}

HttpClient::RequestId CurlHttpClient::get(const std::string& url, Callback done, const HttpOptions& options) {
  const RequestId id = ++_nextId;
  if (!isHttpUrl(url)) {
    fail(id, std::move(done), failureText(url, "only http and https links are fetched"));
    return id;
  }
  if (!_multi) {
    fail(id, std::move(done), failureText(url, "no HTTP engine"));
    return id;
  }
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->url = url;
  t->done = std::move(done);
  t->cap = options.maxBodyBytes;
  t->easy = curl_easy_init();
  if (!t->easy) {
    fail(id, std::move(t->done), failureText(url, "could not create a transfer"));
    return id;
  }
  CURL* e = t->easy;
  bool ok = true;
  // One refused option leaves ok false for good, and the request is then failed as a whole.
  auto set = [&](CURLcode c) { ok = ok && c == CURLE_OK; };
  set(curl_easy_setopt(e, CURLOPT_URL, url.c_str()));
  set(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L));
  set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
  set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
  set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
  set(curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects));
  set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::max(0L, options.connectTimeoutMs)));
  set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(0L, options.totalTimeoutMs)));
  if (t->cap) set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap)));
  set(curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L));
  set(curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, ""));
  set(curl_easy_setopt(e, CURLOPT_USERAGENT, _userAgent.c_str()));
  set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
  set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error));
  set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write));
  set(curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get()));
  set(curl_easy_setopt(e, CURLOPT_PRIVATE, t.get()));
  if (!ok) {
    // The handle has not joined the multi yet, so it is destroyed directly and not through
    // release().
    curl_easy_cleanup(e);
    fail(id, std::move(t->done), failureText(url, "transfer options refused by curl"));
    return id;
  }
  if (CURLMcode mc = curl_multi_add_handle(multiOf(_multi), e); mc != CURLM_OK) {
    curl_easy_cleanup(e);
    fail(id, std::move(t->done), failureText(url, curl_multi_strerror(mc)));
    return id;
  }
  // Moving the unique_ptr leaves the Transfer at its address, which curl holds for writing, for
  // the error text and as CURLINFO_PRIVATE.
  _running.emplace(id, std::move(t));
  return id;
}

void CurlHttpClient::cancel(RequestId id) {
  if (auto it = _running.find(id); it != _running.end()) {
    release(*it->second);
    _running.erase(it);
    return;
  }
  // Not running, so it may be waiting for delivery. An unknown or already delivered id matches
  // nothing.
  std::erase_if(_finished, [id](const Finished& f) { return f.id == id; });
}

std::size_t CurlHttpClient::pending() const { return _running.size() + _finished.size(); }

void CurlHttpClient::collectFinished() {
  if (!_multi) return;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multiOf(_multi), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    if (!t) continue;
    const CURLcode code = msg->data.result;  // read before the handle goes away
    HttpResult r;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (code == CURLE_OK && r.status >= 200 && r.status <= 299) {
      r.ok = true;
      r.body = std::move(t->body);
    } else if (code == CURLE_OK || code == CURLE_HTTP_RETURNED_ERROR) {
      // CURLOPT_FAILONERROR makes a 404 end with CURLE_HTTP_RETURNED_ERROR, while a 304 ends with
      // CURLE_OK; both are reported here.
      r.error = failureText(t->url, "HTTP status " + std::to_string(r.status));
    } else if (t->overCap || code == CURLE_FILESIZE_EXCEEDED) {
      // When write() aborts, curl reports a general write error, so overCap is what identifies the
      // cap as the cause.
      r.error = failureText(t->url, "body larger than " + std::to_string(t->cap) + " bytes");
    } else {
      // The buffer starts empty; if curl left no detail there, the general text for the code is
      // used.
      r.error = failureText(t->url, t->error[0] ? std::string(t->error) : curl_easy_strerror(code));
    }
    // Copied first, because erasing the map entry destroys the Transfer.
    const RequestId id = t->id;
    Callback done = std::move(t->done);
    release(*t);
    _running.erase(id);
    _finished.push_back({_nextSeq++, id, std::move(done), std::move(r)});
  }
}

void CurlHttpClient::poll() {
  if (_multi && !_running.empty()) {
    int still = 0;
    if (CURLMcode mc = curl_multi_perform(multiOf(_multi), &still); mc != CURLM_OK)
      trace(std::string("HTTP: curl_multi_perform: ") + curl_multi_strerror(mc));
    collectFinished();
  }
  // Only what finished up to now; whatever a callback starts is delivered by a later poll.
  const std::uint64_t limit = _nextSeq;
  // With limit 7, results 5 and 6 are delivered now, and one that a callback queues as 7 stays.
  while (!_finished.empty() && _finished.front().seq < limit) {
    // Taken off the queue before the call, so the callback may use get() or cancel(), and a throw
    // cannot deliver it twice.
    Finished f = std::move(_finished.front());
    _finished.pop_front();
    if (f.done) f.done(f.result);
  }
}

void CurlHttpClient::wait(int timeoutMs) {
  // With nothing running there is no activity to wait for, and a waiting result should be polled
  // without delay.
  if (!_finished.empty() || !_multi || _running.empty()) return;
  int events = 0;
  curl_multi_poll(multiOf(_multi), nullptr, 0, std::max(0, timeoutMs), &events);
}

}  // namespace platform
