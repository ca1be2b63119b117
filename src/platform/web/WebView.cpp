/*
 * Makes web views through a replaceable factory, so this code needs no web engine itself. create()
 * reports failure as null plus a trace line, and exceptions from the factory do not reach the
 * caller.
 */
#include "platform/web/WebView.h"

#include <exception>

#include "platform/system/Trace.h"

namespace platform {

namespace {
// A function-local static is built on first use, so a factory can be installed even during static
// initialisation.
WebView::Factory& installed() {
  static WebView::Factory factory;
  return factory;
}
}  // namespace

void WebView::setFactory(Factory factory) { installed() = std::move(factory); }

bool WebView::hasFactory() { return static_cast<bool>(installed()); }

std::shared_ptr<WebView> WebView::create() {
  if (!installed()) {
    trace("WebView: this build has no embedded web view");
    return nullptr;
  }
  try {
    std::shared_ptr<WebView> view = installed()();
    if (!view) trace("WebView: the web view factory made no view");
    return view;
  } catch (const std::exception& e) {
    trace(std::string("WebView: the web view could not be made: ") + e.what());
  } catch (...) {
    trace("WebView: the web view could not be made");
  }
  return nullptr;
}

}  // namespace platform
