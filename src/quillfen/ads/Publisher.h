// Everything that differs between the store builds or names the game's accounts: advert ids, the
// game's store page, walkthrough video ids, the cross-promotion server folder and this game's id
// there, the name of the stored progress record, and the advert object the shell uses.
//
// The per-store getters give the value for the store fixed by Platform::init (Google Play, then
// Amazon, then the App Store are tested, in that order) and "-" (none) on any other platform; the
// Amazon build has no advert ids ("-").
//
// iconsLink() is the server folder, "<server>/appscreens/brindlemoor/". The server is the build's
// ICON_SERVER unless the environment variable BRINDLEMOOR_ICON_SERVER names another one, or a test
// set one with setIconServerForTests(); a server is "http(s)://host[:port]" or a bare host (https is
// then assumed). A server that does not make an http(s) link is ignored after one trace line.
//
// ads starts as a plain Ads (which only traces); start-up replaces it with AdsGooglePlay.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "quillfen/ads/Ads.h"

namespace quillfen::ads {

class Publisher {
 public:
  Publisher() = delete;

  static std::string videoAdAppId();
  static std::string bannerAdUnitId();
  static std::string interstitialAdUnitId();
  static std::string rateGameLink();

  // Walkthrough videos: entry n - 1 belongs to level n; levels 16 to 18 have none ("-").
  static inline const std::array<std::string, 18> YOUTUBE_IDS = {
      "bmWalkLvl01", "bmWalkLvl02", "bmWalkLvl03", "bmWalkLvl04", "bmWalkLvl05", "bmWalkLvl06",
      "bmWalkLvl07", "bmWalkLvl08", "bmWalkLvl09", "bmWalkLvl10", "bmWalkLvl11", "bmWalkLvl12",
      "bmWalkLvl13", "bmWalkLvl14", "bmWalkLvl15", "-",           "-",           "-"};
  static inline const std::string YOUTUBE_SPECIAL_ID = "bmWalkSecrt";
  // The video id of a level: YOUTUBE_IDS for 1 to 18, YOUTUBE_SPECIAL_ID for the secret level 666,
  // "-" for anything else.
  static std::string videoIdForLevel(int level);

  static inline const std::string ICONS_GAME_ID = "brindlemoor";
  static inline const std::string ICONS_PATH = "/appscreens/brindlemoor/";
  static inline const std::string ICON_SERVER = "https://icons.brindlemoor.invalid";
  static std::string iconServer();
  static std::string iconsLink();
  // An empty server forgets the test's choice.
  static void setIconServerForTests(std::string server);

  static inline const std::string SAVE_LOCATION = "BrindleMoor";

  static inline std::shared_ptr<Ads> ads = std::make_shared<Ads>();

  // The plain Ads again and no test server.
  static void resetForTests();

  // The store page links, by the application's package id and the App Store's numeric id.
  static inline const std::string PACKAGE_ID = "com.tenvoro.brindlemoor";
  static inline const std::string APP_STORE_ID = "1490527318";

 private:
  static std::string valueByPlatform(const std::string& googlePlayValue, const std::string& amazonValue,
                                     const std::string& iOSValue);
};

}  // namespace quillfen::ads
