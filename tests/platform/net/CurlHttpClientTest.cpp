/*
 * Exercises CurlHttpClient against a real HTTP server that runs in a thread of the same process. A
 * request is started with get() and its callback runs later, from poll(), so a test has to keep
 * polling before it can judge a result. Links the client refuses take the same path and need no
 * server, which makes them handy for testing delivery order. The remaining tests cover cancelling,
 * throwing callbacks, parallel transfers and destruction.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/net/curl/CurlHttpClient.h"
#include "LoopbackServer.h"

using namespace platform;
using nettest::LoopbackServer;

namespace {

// Longer than the 5 s after which the server gives up on a gate request, so a failed gate shows up
// as a 503 result rather than as an expired poll.
constexpr auto kDeadline = std::chrono::seconds(10);

// Polls (waiting on the sockets in between) until done() holds or the deadline passes.
template <class Done>
bool pollUntil(CurlHttpClient& client, Done done) {
  const auto end = std::chrono::steady_clock::now() + kDeadline;
  // The condition is tested before the clock, so one that already holds returns true without
  // polling at all.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    client.wait(50);
    client.poll();
  }
  return true;
}

struct Client : ::testing::Test {
  LoopbackServer server;
  std::unique_ptr<CurlHttpClient> client = std::make_unique<CurlHttpClient>("QuillTest/2.5");

  ~Client() override {
    // Wakes a handler still parked in /slow, which would otherwise keep its server thread for up
    // to 10 s.
    server.release();
    client.reset();  // closes the connections before the server stops
  }

  // One request to its end; fails the test when its callback does not run exactly once.
  HttpResult fetch(const std::string& url, const HttpOptions& options = {}) {
    int calls = 0;
    HttpResult result;
    client->get(url, [&](const HttpResult& r) {
      ++calls;
      result = r;
    }, options);
    EXPECT_TRUE(pollUntil(*client, [&] { return calls > 0; })) << url;
    // The loop above stops at the first callback; this extra poll gives a duplicate one the chance
    // to be counted.
    client->poll();
    EXPECT_EQ(calls, 1) << url;
    return result;
  }
};

// A body of exactly this many bytes is still accepted, and 0 means no limit: the table below
// expects all 65536 bytes of /big with capped(0).
HttpOptions capped(std::size_t bytes) {
  HttpOptions o;
  o.maxBodyBytes = bytes;
  return o;
}

HttpOptions totalTimeout(long ms) {
  HttpOptions o;
  o.totalTimeoutMs = ms;
  return o;
}

}  // namespace

TEST_F(Client, AnswersMapToResults) {
  struct Case {
    std::string path;
    HttpOptions options;
    bool ok;
    long status;         // -1: any
    std::string body;    // checked when ok
    std::string error;   // a part of the error text, when not ok
  };
  // /redirect/3 passes through 2, 1 and 0 before /text, which makes four hops, while /redirect/6
  // needs seven, so the client's limit must lie between the two. The chunked route announces no
  // length, so its cap can only be enforced while bytes arrive. /slow is held for 10 s, far beyond
  // the 300 ms allowed.
  const std::vector<Case> cases = {
      {"/text", {}, true, 200, "hello, world", ""},
      {"/binary", {}, true, 200, nettest::allByteValues(), ""},
      {"/status/204", {}, true, 204, "", ""},
      {"/status/404", {}, false, 404, "", "HTTP status 404"},
      {"/status/503", {}, false, 503, "", "HTTP status 503"},
      {"/redirect/3", {}, true, 200, "hello, world", ""},
      {"/redirect/6", {}, false, -1, "", "redirects"},
      {"/to-file", {}, false, -1, "", "Protocol \"file\""},
      {"/to-ftp", {}, false, -1, "", "Protocol \"ftp\""},
      {"/big", {}, true, 200, std::string(LoopbackServer::kBigSize, 'x'), ""},
      {"/big", capped(0), true, 200, std::string(LoopbackServer::kBigSize, 'x'), ""},
      {"/big", capped(1000), false, -1, "", "larger than 1000 bytes"},
      {"/big-chunked", capped(1000), false, -1, "", "larger than 1000 bytes"},
      {"/big-chunked", capped(LoopbackServer::kBigSize), true, 200, std::string(LoopbackServer::kBigSize, 'y'), ""},
      {"/slow", totalTimeout(300), false, -1, "", "timed out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpResult r = fetch(server.url(c.path), c.options);
    EXPECT_EQ(r.ok, c.ok) << r.error;
    if (c.status >= 0) {
      EXPECT_EQ(r.status, c.status);
    }
    if (c.ok) {
      EXPECT_EQ(r.body, c.body);
      EXPECT_TRUE(r.error.empty());
    } else {
      EXPECT_TRUE(r.body.empty());
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
      // The message must name the link that was asked for, also when the failure came from a
      // redirect target.
      EXPECT_NE(r.error.find(server.url(c.path)), std::string::npos) << r.error;
    }
  }
  EXPECT_EQ(client->pending(), 0u);
}

TEST_F(Client, SendsItsUserAgent) {
  ASSERT_TRUE(fetch(server.url("/text")).ok);
  EXPECT_EQ(server.lastUserAgent(), "QuillTest/2.5");
}

TEST_F(Client, RefusedConnectionFailsWithoutStatus) {
  const int port = nettest::closedPort();
  ASSERT_GT(port, 0);
  HttpResult r = fetch("http://127.0.0.1:" + std::to_string(port) + "/text");
  EXPECT_FALSE(r.ok);
  // No response ever arrived, so the status stays 0.
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error.empty());
}

TEST_F(Client, LinksThatAreNotHttpFailFromPollNeverInsideGet) {
  const std::vector<std::string> urls = {"ftp://127.0.0.1/x", "file:///etc/hostname", "", "javascript:alert(1)",
                                         "http://", "gopher://127.0.0.1/"};
  std::map<std::string, int> calls;
  std::map<std::string, HttpResult> results;
  // Each callback keeps its own copy of u, because it runs in poll(), after the loop variable is
  // gone.
  for (const auto& u : urls)
    client->get(u, [&, u](const HttpResult& r) {
      ++calls[u];
      results[u] = r;
    });
  // The map gains an entry only when a callback runs, so an empty map proves that get() delivered
  // nothing itself.
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(client->pending(), urls.size());
  client->poll();
  for (const auto& u : urls) {
    SCOPED_TRACE(u);
    EXPECT_EQ(calls[u], 1);
    EXPECT_FALSE(results[u].ok);
    EXPECT_EQ(results[u].status, 0);
    EXPECT_FALSE(results[u].error.empty());
  }
  EXPECT_EQ(client->pending(), 0u);
}

TEST_F(Client, CancelledRequestsNeverCallBack) {
  int cancelledCalls = 0;
  // A transfer under way...
  auto slow = client->get(server.url("/slow"), [&](const HttpResult&) { ++cancelledCalls; });
  client->poll();
  client->cancel(slow);
  // ...and one finished but not yet delivered.
  auto refused = client->get("ftp://x/", [&](const HttpResult&) { ++cancelledCalls; });
  // No poll has run since get(), so the failure is still waiting and has to be withdrawn.
  client->cancel(refused);
  client->cancel(12345);  // unknown ids are ignored
  EXPECT_EQ(client->pending(), 0u);

  // Lets the abandoned /slow handler answer now; the fetch and the polls after it would expose a
  // late callback.
  server.release();
  EXPECT_TRUE(fetch(server.url("/text")).ok);
  for (int i = 0; i < 5; ++i) client->poll();
  EXPECT_EQ(cancelledCalls, 0);
}

TEST_F(Client, ACallbackMayCancelAResultOfTheSamePoll) {
  std::vector<std::string> log;
  // Captured by reference and filled in after the first get(); the callback reads it only during
  // poll(), when it holds the real id.
  HttpClient::RequestId second = 0;
  client->get("ftp://first/", [&](const HttpResult&) {
    log.push_back("first");
    client->cancel(second);
    // Started from a callback: waits for the next poll.
    client->get("ftp://third/", [&](const HttpResult&) { log.push_back("third"); });
  });
  second = client->get("ftp://second/", [&](const HttpResult&) { log.push_back("second"); });
  client->poll();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  client->poll();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
}

TEST_F(Client, AThrowingCallbackLeavesTheOtherResultsForTheNextPoll) {
  int secondCalls = 0;
  client->get("ftp://first/", [](const HttpResult&) { throw std::runtime_error("listener failed"); });
  client->get("ftp://second/", [&](const HttpResult&) { ++secondCalls; });
  // The exception passes through poll() to its caller. The request that threw counts as delivered,
  // which leaves one pending.
  EXPECT_THROW(client->poll(), std::runtime_error);
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(client->pending(), 1u);
  client->poll();
  EXPECT_EQ(secondCalls, 1);
}

TEST_F(Client, ParallelRequestsRunTogetherAndEachCompletesOnce) {
  // The server answers a gate request only while all four are inside it at the same time.
  std::vector<int> calls(4, 0);
  std::vector<HttpResult> results(4);
  // Run one after another, the first request would wait alone for 5 s and get a 503, so four good
  // answers prove that the transfers overlap.
  for (std::size_t i = 0; i < 4; ++i)
    client->get(server.url("/gate?i=" + std::to_string(i)), [&, i](const HttpResult& r) {
      ++calls[i];
      results[i] = r;
    });
  EXPECT_EQ(client->pending(), 4u);
  auto finished = [&] {
    for (int c : calls)
      if (c == 0) return false;
    return true;
  };
  ASSERT_TRUE(pollUntil(*client, finished));
  client->poll();
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i], 1);
    EXPECT_TRUE(results[i].ok) << results[i].error;
    // The index in the body shows that no answer reached another request's callback.
    EXPECT_EQ(results[i].body, "gate " + std::to_string(i));
  }
  EXPECT_EQ(client->pending(), 0u);
}

TEST_F(Client, DestroyingTheClientDropsRunningRequests) {
  int calls = 0;
  client->get(server.url("/slow"), [&](const HttpResult&) { ++calls; });
  client->get("ftp://refused/", [&](const HttpResult&) { ++calls; });
  client->poll();
  EXPECT_EQ(calls, 1);  // the refused link
  // Drops the /slow transfer without reporting it, so the count stays at 1.
  client.reset();
  EXPECT_EQ(calls, 1);
}
