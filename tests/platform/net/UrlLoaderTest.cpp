/*
 * Tests UrlLoader end to end: a load goes through the Runtime's HTTP client to a loopback server,
 * and its outcome comes back as an event raised while a frame runs. The fixture drives frames by
 * hand with a manual clock, while the sockets need real time, so each step does both. Recorder
 * notes which events were raised, and the tests compare that list with the expected one. Much of
 * the rest is about silence: closed, replaced or destroyed loaders must raise nothing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "platform/Runtime.h"
#include "platform/net/IOErrorEvent.h"
#include "platform/net/UrlLoader.h"
#include "platform/net/curl/CurlHttpClient.h"

using namespace platform;
using nettest::LoopbackServer;

namespace {

// What a loader raised, in order.
struct Recorder {
  std::vector<std::string> events;
  std::string errorText;
  void attach(UrlLoader& loader) {
    // The member and the namespace share a name, but a name before :: is looked up only among
    // namespaces, types and templates, so the constant is still found. The listeners hold this, so
    // the recorder must stay in place while the loader can raise events.
    loader.addEventListener(events::COMPLETE, [this](Event& e) { events.push_back(e.type()); });
    loader.addEventListener(events::IO_ERROR, [this](Event& e) {
      events.push_back(e.type());
      if (auto* io = dynamic_cast<IOErrorEvent*>(&e)) errorText = io->text();
    });
  }
};

struct Loader : ::testing::Test {
  LoopbackServer server;
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::shared_ptr<CurlHttpClient> client = std::make_shared<CurlHttpClient>();
  std::unique_ptr<Runtime> rt;

  Loader() {
    rt = std::make_unique<Runtime>(clock);
    rt->setHttp(client);
  }
  ~Loader() override {
    server.release();
    // The runtime was handed a shared pointer to the client, so it goes first; the client's
    // connections then end before the server member is destroyed.
    rt.reset();
    client.reset();
  }

  // Steps frames (the frame loop polls the client) until done() holds or a generous deadline passes.
  template <class Done>
  bool framesUntil(Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      // Gives the transfer real time to progress; the manual clock moves only by the 16 added
      // below.
      client->wait(50);
      clock->advance(16);
      rt->frame();
    }
    return true;
  }
};

}  // namespace

TEST_F(Loader, RaisesCompleteOrIoErrorWithTheDataInItsFormat) {
  struct Case {
    std::string path;
    DataFormat format;
    long totalTimeoutMs;
    std::string event;
    long status;  // -1: any
    std::string data;
    std::string error;  // part of the error text
  };
  // /bom sends three mark bytes and six of text: the Text format drops the mark and Binary keeps
  // all nine bytes. A timeout of 0 leaves the loader's own setting untouched.
  const std::vector<Case> cases = {
      {"/text", DataFormat::Text, 0, events::COMPLETE, 200, "hello, world", ""},
      {"/binary", DataFormat::Binary, 0, events::COMPLETE, 200, nettest::allByteValues(), ""},
      {"/bom", DataFormat::Text, 0, events::COMPLETE, 200, "<xml/>", ""},
      {"/bom", DataFormat::Binary, 0, events::COMPLETE, 200, "\xEF\xBB\xBF<xml/>", ""},
      {"/status/404", DataFormat::Text, 0, events::IO_ERROR, 404, "", "404"},
      {"/slow", DataFormat::Binary, 300, events::IO_ERROR, 0, "", "timed out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    UrlLoader loader(c.format);
    if (c.totalTimeoutMs) loader.options.totalTimeoutMs = c.totalTimeoutMs;
    Recorder rec;
    rec.attach(loader);
    loader.load(server.url(c.path));
    EXPECT_TRUE(rec.events.empty());  // never inside load()
    EXPECT_TRUE(loader.loading());
    ASSERT_TRUE(framesUntil([&] { return !rec.events.empty(); }));
    // One more frame, so that a second event for the same load would be recorded.
    rt->frame();
    EXPECT_EQ(rec.events, std::vector<std::string>{c.event});
    EXPECT_FALSE(loader.loading());
    if (c.status >= 0) {
      EXPECT_EQ(loader.status(), c.status);
    }
    EXPECT_EQ(loader.data(), c.data);
    // For successful cases the expected part is empty, and find() then matches at 0, so this
    // checks only the failures.
    EXPECT_NE(rec.errorText.find(c.error), std::string::npos) << rec.errorText;
  }
}

TEST_F(Loader, FailsFromTheFrameLoopWithoutAClientOrWithALinkThatIsNotHttp) {
  struct Case {
    bool withClient;
    std::string url;
    std::string error;
  };
  const std::vector<Case> cases = {
      {false, server.url("/text"), "no HTTP client"},
      {true, "file:///etc/hostname", "only http and https"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    rt->setHttp(c.withClient ? client : nullptr);
    UrlLoader loader;
    Recorder rec;
    rec.attach(loader);
    loader.load(c.url);
    EXPECT_TRUE(rec.events.empty());
    // A single frame is enough, as neither failure needs the network.
    rt->frame();
    EXPECT_EQ(rec.events, std::vector<std::string>{events::IO_ERROR});
    EXPECT_NE(rec.errorText.find(c.error), std::string::npos) << rec.errorText;
    EXPECT_EQ(loader.status(), 0);
    EXPECT_TRUE(loader.data().empty());
  }
}

TEST_F(Loader, CloseAndDestructionSilenceALoadUnderWay) {
  // Declared before the loaders, so the recorders outlive the listeners that point to them.
  Recorder closed, destroyed, noClient, finished;
  UrlLoader closedLoader;
  closed.attach(closedLoader);
  closedLoader.load(server.url("/slow"));
  auto destroyedLoader = std::make_unique<UrlLoader>();
  destroyed.attach(*destroyedLoader);
  destroyedLoader->load(server.url("/slow"));
  // Waits on the manual clock because /slow raises no event to wait for; only frames advance it,
  // and each of them gives the client a turn.
  ASSERT_TRUE(framesUntil([&] { return clock->nowMs() > 100; }));  // both transfers under way
  closedLoader.close();
  destroyedLoader.reset();
  EXPECT_FALSE(closedLoader.loading());
  EXPECT_EQ(client->pending(), 0u);  // both requests were withdrawn from the client

  {  // the failure a loader without client posts is dropped with the loader as well
    // No frame runs inside this block, so the failure is still undelivered when the loader is
    // destroyed; the frames further down would reveal it.
    rt->setHttp(nullptr);
    UrlLoader l;
    noClient.attach(l);
    l.load(server.url("/text"));
  }
  rt->setHttp(client);

  // Lets the /slow handlers finish, so an answer wrongly kept for a silenced loader could surface
  // during the load and the frames that follow.
  server.release();
  UrlLoader other;
  finished.attach(other);
  other.load(server.url("/text"));
  ASSERT_TRUE(framesUntil([&] { return !finished.events.empty(); }));
  rt->advance(100);
  EXPECT_TRUE(closed.events.empty());
  EXPECT_TRUE(destroyed.events.empty());
  EXPECT_TRUE(noClient.events.empty());
  EXPECT_EQ(finished.events, std::vector<std::string>{events::COMPLETE});
}

TEST_F(Loader, ALoaderMayOutliveTheRuntimeAndItsClient) {
  UrlLoader loader;
  loader.load(server.url("/slow"));
  rt.reset();
  // Both resets are needed: the client lives until its last shared owner lets go.
  client.reset();  // the client is gone while the load is under way
  EXPECT_TRUE(loader.loading());
  loader.close();  // must not reach the destroyed client
  EXPECT_FALSE(loader.loading());
}

TEST_F(Loader, AListenerMayStartTheNextLoad) {
  UrlLoader loader(DataFormat::Binary);
  std::vector<std::string> got;
  loader.addEventListener(events::COMPLETE, [&](Event&) {
    got.push_back(loader.data());
    // Starts a load from inside the loader's own COMPLETE event. The size check limits this to one
    // follow-up, and the data is copied first because the next load will replace it.
    if (got.size() == 1) loader.load(server.url("/text"));
  });
  loader.addEventListener(events::IO_ERROR, [&](Event&) { got.push_back("error"); });
  loader.load(server.url("/binary"));
  ASSERT_TRUE(framesUntil([&] { return got.size() == 2; }));
  EXPECT_EQ(got, (std::vector<std::string>{nettest::allByteValues(), "hello, world"}));
  EXPECT_FALSE(loader.loading());
}

TEST_F(Loader, ASecondLoadReplacesTheFirst) {
  UrlLoader loader;
  Recorder rec;
  rec.attach(loader);
  loader.load(server.url("/slow"));
  loader.load(server.url("/text"));
  ASSERT_TRUE(framesUntil([&] { return !rec.events.empty(); }));
  // The replaced /slow request could be answered from here on; the extra frames show that it
  // raises nothing.
  server.release();
  rt->advance(100);
  EXPECT_EQ(rec.events, std::vector<std::string>{events::COMPLETE});
  EXPECT_EQ(loader.data(), "hello, world");
  EXPECT_EQ(loader.url(), server.url("/text"));
}
