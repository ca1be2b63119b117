/*
 * Plays an advert network with timers instead of a service. The factory methods copy the network's
 * mode and delays into each ad, so an ad needs nothing from the network afterwards. load() goes
 * through later(), whose timer comes back to the ad, updates its state and only then dispatches
 * the outcome. A banner owns a view that it puts on the DeviceLayer and takes off again, while an
 * interstitial keeps just two flags, which let show() work only after a finished load.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/Runtime.h"
#include "platform/ads/AdEvent.h"
#include "platform/display/DeviceLayer.h"
#include "platform/display/TextField.h"
#include "platform/system/Trace.h"

namespace platform {

namespace {
constexpr const char* kNoFill = "no fill (simulated)";

struct Size {
  int width, height;
};

Size sizeOf(BannerSize size) {
  switch (size) {
    case BannerSize::MediumRectangle:
      return {300, 250};
    case BannerSize::Leaderboard:
      return {728, 90};
    case BannerSize::WideSkyscraper:
      return {160, 600};
    case BannerSize::Standard:
      break;
  }
  return {320, 50};
}

// Runs fn after delayMs on the current runtime's scheduler, as long as the ad still exists then.
// The ad is held while fn runs, so that fn's listeners may drop it.
template <class Ad, class Fn>
bool later(const std::shared_ptr<Ad>& ad, double delayMs, Fn fn) {
  // The scheduler belongs to the runtime, so without one no timer can be set and fn is dropped
  // without being run.
  Runtime* rt = Runtime::currentOrNull();
  if (!rt) {
    trace("Simulated advert: no runtime to load on");
    return false;
  }
  // The timer keeps only a weak reference; a shared one would keep a dropped ad alive until the
  // delay had passed and then still raise its event.
  std::weak_ptr<Ad> weak = ad;
  rt->scheduler().setTimeout(delayMs, [weak, fn = std::move(fn)]() mutable {
    if (auto held = weak.lock()) fn(*held);
  });
  return true;
}

// A network's test banner: a plain white strip with a thin grey rim, "Test Ad" in its middle.
std::shared_ptr<Container> testBannerView(int width, int height) {
  auto view = std::make_shared<Container>();
  view->setName("#testBanner");
  view->setMouseEnabled(false);
  Graphics& g = view->graphics();
  g.beginFill(0xBDBDBD);
  g.drawRect(0, 0, width, height);
  // The second fill covers all but the outermost pixel of the first, which leaves the rim: at 320
  // x 50 the white part is 318 x 48, starting at 1,1.
  g.beginFill(0xFFFFFF);
  g.drawRect(1, 1, width - 2, height - 2);
  g.endFill();
  auto label = std::make_shared<TextField>();
  TextFormat format;
  format.font = "Arial";
  // The text size is two fifths of the height in whole numbers and at least 10: a height of 50
  // gives 20, a height of 90 gives 36.
  format.size = std::max(10, height * 2 / 5);
  format.color = 0x5F6368;
  format.bold = true;
  format.align = TextAlign::Center;
  label->setDefaultTextFormat(format);
  label->setText("Test Ad");
  label->setWidth(width);
  label->setHeight(label->textHeight() + 4);
  label->setY(std::floor((height - label->boxHeight()) / 2));
  label->setMouseEnabled(false);
  view->addChild(label);
  return view;
}

// A banner that can be moved, resized and shown until remove(), which is final: afterwards load()
// and show() do nothing. _view is set exactly while the banner is shown.
class SimulatedBanner : public BannerAd, public std::enable_shared_from_this<SimulatedBanner> {
 public:
  SimulatedBanner(std::string unitId, BannerSize size, SimulatedAdNetwork::Mode mode, double delayMs)
      : _unitId(std::move(unitId)), _size(sizeOf(size)), _mode(mode), _delayMs(delayMs), _width(_size.width) {}
  // The layer shares ownership of the view, so without this the strip would stay on screen after
  // its banner was gone.
  ~SimulatedBanner() override { takeOffScreen(); }

  void load() override {
    if (_removed) return;
    later(shared_from_this(), _delayMs, [](SimulatedBanner& b) {
      // remove() may have been called while the timer was running; the banner then stays silent.
      if (b._removed) return;
      if (b._mode == SimulatedAdNetwork::Mode::Fail) {
        b.dispatchEvent(AdEvent(AdEvent::LOAD_FAILED, kNoFill));
        return;
      }
      // Set before the dispatch so that a LOADED listener can already read it. It comes from the
      // size the banner was made with, so after setWidth(400) a Standard banner still reports a
      // creative 320 wide.
      b._creativeWidth = b._size.width;
      b.dispatchEvent(AdEvent(AdEvent::LOADED));
    });
  }
  int width() const override { return _width; }
  int height() const override { return _size.height; }
  int creativeWidth() const override { return _creativeWidth; }
  void setWidth(int pixels) override {
    _width = pixels;
    // The width is drawn into the view, so a shown banner needs a new one. setX() and setY()
    // merely move the existing view.
    if (_shown) putOnScreen();
  }
  int x() const override { return _x; }
  int y() const override { return _y; }
  void setX(int pixels) override {
    _x = pixels;
    if (_view) _view->setX(_x);
  }
  void setY(int pixels) override {
    _y = pixels;
    if (_view) _view->setY(_y);
  }
  void show() override {
    if (_removed || _shown) return;
    _shown = true;
    putOnScreen();
    trace("Simulated banner " + _unitId + " shown at " + std::to_string(_x) + "," + std::to_string(_y) + " (" +
          std::to_string(_width) + "x" + std::to_string(_size.height) + ")");
  }
  void remove() override {
    if (_removed) return;
    _removed = true;
    if (_shown) trace("Simulated banner " + _unitId + " removed");
    _shown = false;
    takeOffScreen();
  }
  bool shown() const override { return _shown; }

 private:
  std::string _unitId;
  Size _size;
  SimulatedAdNetwork::Mode _mode;
  double _delayMs;
  int _width, _creativeWidth = 0, _x = 0, _y = 0;
  bool _shown = false, _removed = false;
  std::shared_ptr<Container> _view;  // on the device layer while shown

  void putOnScreen() {
    takeOffScreen();
    _view = testBannerView(_width, _size.height);
    _view->setPosition(_x, _y);
    DeviceLayer::root().addChild(_view);
  }
  void takeOffScreen() {
    if (!_view) return;
    // Goes through the view's actual parent, so a view that has already left the layer is simply
    // released.
    if (Container* layer = _view->parent()) layer->removeChild(_view.get());
    _view.reset();
  }
};

// Moves from loaded to showing and back to unloaded; show() is ignored before a load has succeeded
// and while the advert is already showing.
class SimulatedInterstitial : public InterstitialAd, public std::enable_shared_from_this<SimulatedInterstitial> {
 public:
  SimulatedInterstitial(std::string unitId, SimulatedAdNetwork::Mode mode, double loadDelayMs, double closeDelayMs)
      : _unitId(std::move(unitId)), _mode(mode), _loadDelayMs(loadDelayMs), _closeDelayMs(closeDelayMs) {}

  void load() override {
    later(shared_from_this(), _loadDelayMs, [](SimulatedInterstitial& ad) {
      if (ad._mode == SimulatedAdNetwork::Mode::Fail) {
        ad.dispatchEvent(AdEvent(AdEvent::LOAD_FAILED, kNoFill));
        return;
      }
      ad._loaded = true;
      ad.dispatchEvent(AdEvent(AdEvent::LOADED));
    });
  }
  void show() override {
    if (!_loaded || _showing) return;
    _showing = true;
    trace("Simulated interstitial " + _unitId + " shown");
    later(shared_from_this(), _closeDelayMs, [](SimulatedInterstitial& ad) {
      // Both flags are cleared before CLOSED goes out, so a listener finds the ad idle and can
      // call load() for the next round from inside the notification.
      ad._showing = false;
      ad._loaded = false;
      ad.dispatchEvent(AdEvent(AdEvent::CLOSED));
    });
  }

 private:
  std::string _unitId;
  SimulatedAdNetwork::Mode _mode;
  double _loadDelayMs, _closeDelayMs;
  bool _loaded = false, _showing = false;
};
}  // namespace

SimulatedAdNetwork::Mode SimulatedAdNetwork::modeFromEnvironment() {
  const char* value = std::getenv("BRINDLEMOOR_ADS");
  // getenv returns null for an unset variable, and a string_view must not be built from null. The
  // comparison below is exact, so "FAIL" in capitals counts as Fill.
  std::string_view v = value ? value : "";
  return v == "fail" || v == "off" ? Mode::Fail : Mode::Fill;
}

SimulatedAdNetwork::SimulatedAdNetwork(Mode mode, double loadDelayMs, double closeDelayMs)
    : _mode(mode), _loadDelayMs(loadDelayMs), _closeDelayMs(closeDelayMs) {}

std::shared_ptr<BannerAd> SimulatedAdNetwork::createBanner(const std::string& unitId, BannerSize size) {
  // The ad has to be owned by a shared_ptr, because its load() calls shared_from_this().
  return std::make_shared<SimulatedBanner>(unitId, size, _mode, _loadDelayMs);
}

std::shared_ptr<InterstitialAd> SimulatedAdNetwork::createInterstitial(const std::string& unitId) {
  return std::make_shared<SimulatedInterstitial>(unitId, _mode, _loadDelayMs, _closeDelayMs);
}

}  // namespace platform
