// The screen base under every screen: what a tap on a control does (click, action, bounce), how
// screens stack on the menu root and end with their view, and the actions screens are made of.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ShellApp.h"
#include "documents/BlankScreen.h"
#include "documents/BonusScreen.h"
#include "documents/CoverScreen.h"
#include "documents/LevelSelectScreen.h"
#include "documents/OptionsScreen.h"
#include "platform/links/LinkOpener.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/view/PlainScreen.h"
#include "quillfen/view/ViewManager.h"

namespace shelltest {
namespace {

using quillfen::view::ViewManager;

// A screen that wires one control of its own in the way the test asks.
class ProbeScreen : public quillfen::view::PlainScreen {
 public:
  // The animation name alone decides how build() wires the panel, so one class serves both the
  // button cases and the plain area case.
  ProbeScreen(quillfen::menu::Menu& menu, std::string animation, bool withAction)
      : PlainScreen(menu, "mBonus"), _animation(std::move(animation)), _withAction(withAction) {}
  int actions = 0;
  // Two arguments do match this class's own constructor, so the refusal tested below depends on
  // how many are passed, not on a missing overload.
  Action twoArguments() { return actionAddNewView<ProbeScreen>(std::string("none"), false); }
  Action link(const std::string& url) { return actionOpenLink(url); }

 protected:
  void build() override {
    PlainScreen::build();
    screen()->panel->setMouseEnabled(true);
    // The action holds a bare this, so it must not run after the probe is gone; the tests keep the
    // probe in a local pointer while they tap.
    Action count = [this] { ++actions; };
    if (_animation == BUTTON_ANIMATION_NONE)
      registerArea(screen()->panel, _withAction ? count : nullptr);
    else
      registerButton(screen()->panel, _withAction ? count : nullptr, _animation);
  }

 private:
  std::string _animation;
  bool _withAction;
};

// Counts over the whole play history, which keeps growing, so a caller has to compare with a count
// taken earlier.
std::size_t clicks(ShellApp& app) {
  std::size_t n = 0;
  for (const auto& p : app.sound().played()) n += p.name == ViewManager::BUTTON_CLICK_SOUND && p.group == "Sound";
  return n;
}

// All cases share one app, so each sets its own volume and closes its probe at the end, leaving
// the root clear for the next one.
TEST(ScreenBase, ATapClicksWhenSoundsAreOnRunsTheActionAndBounces) {
  struct Case {
    const char* name;
    std::string animation;
    bool withAction;
    double soundVolume;
    bool clicks, acts, bounces;
  };
  const Case cases[] = {
      {"default", ViewManager::BUTTON_ANIMATION_DEFAULT, true, 1, true, true, true},
      {"sounds off", ViewManager::BUTTON_ANIMATION_DEFAULT, true, 0, false, true, true},
      {"area", ViewManager::BUTTON_ANIMATION_NONE, true, 1, true, true, false},
      {"no action", ViewManager::BUTTON_ANIMATION_DEFAULT, false, 1, true, false, true},
  };
  ShellApp app(freshFolder("storage"));
  app.start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.sound().setGroupVolume("Sound", c.soundVolume);
    auto probe = ViewManager::create<ProbeScreen>(app.menu(), c.animation, c.withAction);
    app.root().addChild(probe->view());
    auto& panel = *probe->screen()->panel;
    // Taken before the tap, because the tap starts the movement that is measured against it.
    const double startY = panel.y();
    const std::size_t before = clicks(app);
    app.tap(panel);
    // With the volume at 0 the expected difference is 0: no click may be recorded at all, not
    // merely a silent one.
    EXPECT_EQ(clicks(app) - before, c.clicks ? 1u : 0u);
    EXPECT_EQ(probe->actions, c.acts ? 1 : 0);
    app.advance(50);
    // Checks both ways: a bouncing panel must be more than 1 below its start after 50 ms, and the
    // plain area must not have moved that far.
    EXPECT_EQ(panel.y() > startY + 1, c.bounces);
    EXPECT_LE(panel.y(), startY + ViewManager::BOUNCE_DEPTH + 1e-9);
    // A second tap in the middle of the bounce starts it again from the start position.
    app.tap(panel);
    // The second tap comes at 50 ms, while the panel is displaced. A bounce measured from that
    // displaced position could pass the depth limit and come to rest too low; the checks 100 and
    // 250 ms after the tap would show it.
    app.advance(100);
    EXPECT_LE(panel.y(), startY + ViewManager::BOUNCE_DEPTH + 1e-9);
    app.advance(150);
    EXPECT_DOUBLE_EQ(panel.y(), startY) << "back where it was, never below";
    app.tap(*probe->screen()->backButton);
  }
}

TEST(ScreenBase, ScreensStackOnTheMenuRootAndEachBackEndsOnlyItsOwn) {
  ShellApp app(freshFolder("storage"));
  app.start();
  // Later counts are relative to this one: two more with the level selection and bonus open, one
  // more after the first Back, none after the second.
  const std::size_t base = ViewManager::liveScreens();
  auto* cover = app.top<CoverScreen>();
  ASSERT_NE(cover, nullptr);

  app.tap(*cover->playButton);
  auto* select = app.top<LevelSelectScreen>();
  ASSERT_NE(select, nullptr);
  app.tap(*select->bonusButton);
  ASSERT_NE(app.top<BonusScreen>(), nullptr);
  app.advance(300);
  app.screenshot("bonus");
  // Bounds are taken relative to the stage so that the centre of the door can be passed to
  // reaches() as a stage point.
  const auto door = select->secretRoomButton->getBounds(&app.runtime().stage());
  EXPECT_FALSE(app.reaches(*select->secretRoomButton, {door.x + door.width / 2, door.y + door.height / 2}))
      << "the bonus screen covers the level selection";
  EXPECT_EQ(app.rootNames().size(), 4u);
  EXPECT_EQ(ViewManager::liveScreens(), base + 2);

  app.tap(*app.top<BonusScreen>()->backButton);
  // Comparing pointers shows that the same selection screen was uncovered, not a new one built.
  EXPECT_EQ(app.top<LevelSelectScreen>(), select);
  EXPECT_EQ(ViewManager::liveScreens(), base + 1) << "the closed screen has ended";
  app.tap(*select->backButton);
  EXPECT_EQ(app.top<CoverScreen>(), cover);
  EXPECT_EQ(ViewManager::liveScreens(), base);

  // Options from the title screen, and back.
  app.tap(*cover->optionsButton);
  ASSERT_NE(app.top<OptionsScreen>(), nullptr);
  EXPECT_FALSE(app.top<OptionsScreen>()->mainMenuButton->visible());
  app.tap(*app.top<OptionsScreen>()->backButton);
  EXPECT_EQ(app.top<CoverScreen>(), cover);
}

TEST(ScreenBase, ActionsOpenLinksOutsideAndRefuseTooManyArguments) {
  ShellApp app(freshFolder("storage"));
  app.start();
  auto links = std::make_shared<platform::RecordingLinkOpener>();
  // The test keeps its own pointer to the recorder, so it can read the opened links after the
  // runtime has used it.
  app.runtime().setLinks(links);
  auto probe = ViewManager::create<ProbeScreen>(app.menu(), ViewManager::BUTTON_ANIMATION_NONE, false);
  // link() only makes the action; the trailing parentheses run it.
  probe->link("https://example.org/brindlemoor")();
  EXPECT_EQ(links->opened, (std::vector<std::string>{"https://example.org/brindlemoor"}));
  // Made without complaint; the error comes when it runs.
  auto tooMany = probe->twoArguments();
  // Caught by hand because the message is checked too; the failure after the call reports an
  // action that returns normally.
  try {
    tooMany();
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Missing constructor with that many arguments?");
  }
}

}  // namespace
}  // namespace shelltest
