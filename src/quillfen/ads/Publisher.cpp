/*
 * Picks store-dependent values and works out which icon server to use. The id and store link
 * getters all go through valueByPlatform(), so the store order is decided in one place.
 * iconServer() tries the test setting or the environment, passes it through serverLink() and falls
 * back to the built-in server; iconsLink() appends the folder to the result.
 */
#include "quillfen/ads/Publisher.h"

#include <cstdlib>
#include <optional>

#include "platform/links/LinkOpener.h"
#include "platform/system/Trace.h"
#include "quillfen/util/Platform.h"

namespace quillfen::ads {

using util::Platform;

namespace {
// The build's advert accounts, per store.
const std::string GOOGLE_PLAY_VIDEO_APP_ID = "5f3a9c0e1b7d42a8c6e91f04";
const std::string APP_STORE_VIDEO_APP_ID = "7c21e4b09a3f5d68e0b4a17c";
const std::string GOOGLE_PLAY_BANNER_UNIT_ID = "3e9b27c4a1d05f86b2e7c9a4d1f0836b";
const std::string APP_STORE_BANNER_UNIT_ID = "a8d04f2b6c19e37d5f0a8b2c4e6d1973";
const std::string GOOGLE_PLAY_INTERSTITIAL_UNIT_ID = "c5f1a9e3d7b24086e1c3a5f7b9d02468";
const std::string APP_STORE_INTERSTITIAL_UNIT_ID = "1b3d5f7a9c0e2468ace13579bdf02468";
const std::string NONE = "-";

// An empty optional means that no test has chosen a server. The function-local static is built on
// first use, whatever the order in which other statics are set up.
std::optional<std::string>& testServer() {
  static std::optional<std::string> s;
  return s;
}

// "http(s)://host[:port]" from a server setting, without a trailing slash; nothing when the
// setting does not make an http(s) link.
std::optional<std::string> serverLink(std::string server) {
  while (!server.empty() && server.back() == '/') server.pop_back();
  // The scheme is added after the slashes are trimmed: "host:8080//" becomes "host:8080" and then
  // gets the https prefix. A setting that has another scheme keeps it and is left to the link
  // check.
  if (server.find("://") == std::string::npos) server = "https://" + server;
  // The slash is added only for the check. The result goes back without it because ICONS_PATH
  // begins with one.
  if (!platform::isOpenableLink(server + "/")) return std::nullopt;
  return server;
}
}  // namespace

std::string Publisher::valueByPlatform(const std::string& googlePlayValue, const std::string& amazonValue,
                                       const std::string& iOSValue) {
  if (Platform::isGooglePlay()) return googlePlayValue;
  if (Platform::isAmazon()) return amazonValue;
  if (Platform::isAppStore()) return iOSValue;
  return NONE;
}

std::string Publisher::videoAdAppId() {
  return valueByPlatform(GOOGLE_PLAY_VIDEO_APP_ID, NONE, APP_STORE_VIDEO_APP_ID);
}

std::string Publisher::bannerAdUnitId() {
  return valueByPlatform(GOOGLE_PLAY_BANNER_UNIT_ID, NONE, APP_STORE_BANNER_UNIT_ID);
}

std::string Publisher::interstitialAdUnitId() {
  return valueByPlatform(GOOGLE_PLAY_INTERSTITIAL_UNIT_ID, NONE, APP_STORE_INTERSTITIAL_UNIT_ID);
}

std::string Publisher::rateGameLink() {
  return valueByPlatform("https://play.google.com/store/apps/details?id=" + PACKAGE_ID,
                         "https://www.amazon.com/gp/mas/dl/android?p=" + PACKAGE_ID,
                         "https://apps.apple.com/app/id" + APP_STORE_ID);
}

std::string Publisher::videoIdForLevel(int level) {
  // Level 1 reads index 0 and level 18 index 17; 0, negative levels and 19 fail the range test and
  // go on to the checks below.
  if (level >= 1 && level <= static_cast<int>(YOUTUBE_IDS.size())) return YOUTUBE_IDS[static_cast<std::size_t>(level - 1)];
  if (level == 666) return YOUTUBE_SPECIAL_ID;
  return NONE;
}

std::string Publisher::iconServer() {
  // A test server hides the environment variable even when it is refused: the fallback is then
  // ICON_SERVER. Nothing is cached, so a refused setting is traced at each call.
  if (testServer()) {
    if (auto link = serverLink(*testServer())) return *link;
    platform::trace("Icon server refused: " + *testServer());
  } else if (const char* env = std::getenv("BRINDLEMOOR_ICON_SERVER"); env && *env) {
    if (auto link = serverLink(env)) return *link;
    platform::trace(std::string("Icon server refused: ") + env);
  }
  // ICON_SERVER must itself form an http(s) link, since this result is dereferenced without a
  // further fallback.
  return *serverLink(ICON_SERVER);
}

std::string Publisher::iconsLink() { return iconServer() + ICONS_PATH; }

void Publisher::setIconServerForTests(std::string server) {
  if (server.empty())
    testServer().reset();
  else
    testServer() = std::move(server);
}

void Publisher::resetForTests() {
  // The former advert object is destroyed here unless someone else still shares it.
  ads = std::make_shared<Ads>();
  testServer().reset();
}

}  // namespace quillfen::ads
