// Main: the application's root display object. Once it is on the stage (the stage already shows
// the whole 960 x 640 design stage scaled uniformly, with borders where the proportions differ) it
// fixes the store platform of this build ("GooglePlay"), installs the advert object of the build
// (Publisher::ads, an AdsGooglePlay over the given advert networks) and creates the menu root,
// whose view it adds to itself at once, so that the menu's start-up runs before that returns.
// It runs once; a second arrival on the stage does nothing. Its destruction ends the run: the menu
// root with its screens and room, and the advert object it installed. Nothing here throws.
#pragma once
#include <memory>
#include <string>

#include "platform/ads/AdNetworks.h"
#include "platform/display/Container.h"

namespace quillfen::menu {

class Menu;

class Main : public platform::Container {
 public:
  static inline const std::string STORE_PLATFORM = "GooglePlay";

  explicit Main(platform::AdNetworks adNetworks = platform::AdNetworks::desktop());
  ~Main() override;

  // The menu root; none before the stage was reached.
  const std::shared_ptr<Menu>& menu() const { return _menu; }

 private:
  platform::AdNetworks _adNetworks;
  platform::EventDispatcher::ListenerId _addedListener = 0;
  std::shared_ptr<Menu> _menu;
  bool _adsInstalled = false;
  void onAddedToStage();
};

}  // namespace quillfen::menu
