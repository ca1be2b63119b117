// WebView: a native browser view laid over the stage, for the stores whose builds show web pages
// inside the application.
//
// A web view is made by the installed factory (create()); this desktop build has no embedded
// browser, so no factory is installed by default and create() then gives nullptr after one trace
// line: the caller shows nothing. Tests and platform layers install theirs with setFactory() (an
// empty factory takes it away again).
//
// Use: attach(stage) lays the view over the stage; setViewport(rect) places it, in stage
// coordinates; loadUrl(url) starts loading a page; clearViewport() hides it again; detach() takes it
// off the stage; dispose() releases it, after which nothing else may be called. A factory that
// throws counts as none.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Geometry.h"

namespace platform {

class Stage;

class WebView {
 public:
  using Factory = std::function<std::shared_ptr<WebView>()>;

  virtual ~WebView() = default;
  virtual void attach(Stage& stage) = 0;
  virtual void detach() = 0;
  virtual void setViewport(const Rect& viewport) = 0;
  virtual void clearViewport() = 0;
  virtual void loadUrl(const std::string& url) = 0;
  virtual void dispose() = 0;

  static void setFactory(Factory factory);
  static bool hasFactory();
  // A new web view, or nullptr (traced) when this build can make none.
  static std::shared_ptr<WebView> create();
};

}  // namespace platform
