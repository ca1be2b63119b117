#include "quillfen/menu/Main.h"

#include "platform/display/Stage.h"
#include "quillfen/ads/AdsGooglePlay.h"
#include "quillfen/ads/Publisher.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/util/Platform.h"

namespace quillfen::menu {

Main::Main(platform::AdNetworks adNetworks) : _adNetworks(std::move(adNetworks)) {
  setName("#main");
  _addedListener = addEventListener(platform::events::ADDED_TO_STAGE, [this](platform::Event&) {
    removeEventListener(_addedListener);
    onAddedToStage();
  });
}

Main::~Main() {
  // The screens and the room go before the menu root they were laid on.
  removeChildren();
  _menu.reset();
  // The advert object of this run goes with it.
  if (_adsInstalled) ads::Publisher::ads = std::make_shared<ads::Ads>();
}

void Main::onAddedToStage() {
  util::Platform::init(STORE_PLATFORM);
  if (platform::Stage* s = stage()) {
    ads::Publisher::ads = std::make_shared<ads::AdsGooglePlay>(
        std::static_pointer_cast<platform::Stage>(s->shared_from_this()), _adNetworks);
    _adsInstalled = true;
  }
  _menu = std::make_shared<Menu>();
  addChild(_menu->view());
}

}  // namespace quillfen::menu
