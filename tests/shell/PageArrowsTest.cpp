// The page arrows of the level pages and of the walkthrough pages, as the player sees them: on a
// middle page both arrows are drawn, each on its plate (rendered to <build>/tests/screens).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ShellApp.h"
#include "documents/LevelSelectScreen.h"
#include "documents/WalkthroughsScreen.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "quillfen/view/level/LevelSelect.h"
#include "quillfen/view/walkthroughs/Walkthroughs.h"

namespace shelltest {
namespace {

using quillfen::view::ViewManager;
using quillfen::view::level::LevelSelect;
using quillfen::view::walkthroughs::Walkthroughs;

// How many pixels of the stage's area [x, x + w) x [y, y + h) change when the icon is hidden:
// what the icon itself adds to the screen.
int inkOfIcon(ShellApp& app, platform::DisplayObject& icon, const platform::Rect& area) {
  platform::OffscreenRenderer with(960, 640), without(960, 640);
  EXPECT_TRUE(with.ok() && without.ok());
  with.render(app.runtime().stage());
  const bool visible = icon.visible();
  icon.setVisible(false);
  without.render(app.runtime().stage());
  icon.setVisible(visible);
  int changed = 0;
  for (int y = int(area.y); y < int(area.bottom()); ++y)
    for (int x = int(area.x); x < int(area.right()); ++x) changed += with.pixel(x, y) != without.pixel(x, y);
  return changed;
}

struct Arrows {
  platform::DisplayObject *leftButton, *leftIcon, *rightButton, *rightIcon;
};

TEST(PageArrows, BothArrowsAreDrawnOnAMiddlePage) {
  struct Case {
    const char* screen;
    std::function<Arrows(ShellApp&)> open;
  };
  const Case cases[] = {
      {"level-pages",
       [](ShellApp& app) {
         auto select = ViewManager::create<LevelSelect>(app.menu(), 2);
         app.root().addChild(select->view());
         LevelSelectScreen& s = *select->screen();
         return Arrows{s.leftButton.get(), s.leftButton_icon.get(), s.rightButton.get(), s.rightButton_icon.get()};
       }},
      {"walkthrough-pages",
       [](ShellApp& app) {
         auto pages = ViewManager::create<Walkthroughs>(app.menu());
         app.root().addChild(pages->view());
         pages->moveToPage(2);
         WalkthroughsScreen& s = *pages->screen();
         return Arrows{s.leftButton.get(), s.leftButton_icon.get(), s.rightButton.get(), s.rightButton_icon.get()};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    ShellApp app(freshFolder(c.screen));
    app.start();
    Arrows arrows = c.open(app);
    app.advance(100);
    ASSERT_TRUE(arrows.leftButton->visible());
    ASSERT_TRUE(arrows.rightButton->visible());
    const platform::Rect left = arrows.leftButton->getBounds(&app.runtime().stage());
    const platform::Rect right = arrows.rightButton->getBounds(&app.runtime().stage());
    const int leftInk = inkOfIcon(app, *arrows.leftIcon, left), rightInk = inkOfIcon(app, *arrows.rightIcon, right);
    EXPECT_GT(rightInk, 1500);
    // The two arrows are mirror images: about the same amount of ink.
    EXPECT_GT(leftInk, rightInk * 8 / 10);
    EXPECT_LT(leftInk, rightInk * 12 / 10);
    app.screenshot(c.screen);
  }
}

}  // namespace
}  // namespace shelltest
