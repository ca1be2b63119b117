// How the walkthrough screens look in the languages with the longest captions and in the CJK faces
// (rendered to <build>/tests/screens for a look), and that every caption fits its plate in all ten
// languages, the Close strip's vertical one included.
#include <gtest/gtest.h>

#include "TestRoom.h"
#include "WalkthroughFixtures.h"
#include "documents/OverlayView.h"
#include "documents/WalkthroughVideoScreen.h"
#include "documents/WatchScreen.h"
#include "quillfen/export/objects/ExporterTextField.h"
#include "quillfen/save/Save.h"
#include "quillfen/view/InGameMenu.h"
#include "quillfen/view/Watch.h"
#include "quillfen/view/walkthroughs/WalkthroughVideo.h"
#include "quillfen/view/walkthroughs/Walkthroughs.h"

namespace shelltest {
namespace {

using quillfen::save::Save;
using quillfen::view::ViewManager;
using quillfen::view::level::LevelSelect;
using quillfen::view::walkthroughs::WalkthroughVideo;
using quillfen::view::walkthroughs::Walkthroughs;

// The captions test starts one application for each tag here, so a tag added to this list is
// measured too. The rendering test keeps its own shorter list.
const std::vector<std::string> ALL_LANGUAGES{"en-GB", "de-DE", "ru-RU", "hr-HR", "fr-FR",
                                             "pt-BR", "es-ES", "ja-JP", "ko-KR", "zh-CN"};

void addScreen(ShellApp& app, const std::shared_ptr<ViewManager>& screen) { app.root().addChild(screen->view()); }

// Every caption of a document's buttons lies inside the button's plate (its first picture).
void expectCaptionsFit(platform::Container& document) {
  // Visibility is not asked, so captions on hidden buttons are measured as well. A child that is
  // no container, or has fewer than two members, cannot pair a plate with a caption and is
  // skipped.
  for (const auto& child : document.children()) {
    auto* group = dynamic_cast<platform::Container*>(child.get());
    if (!group || group->numChildren() < 2) continue;
    // Plate and captions are both measured in the group's own coordinates, so the two rectangles
    // compare directly wherever the group stands.
    const platform::Rect plate = group->getChildAt(0)->getBounds(group);
    for (const auto& member : group->children()) {
      auto* caption = dynamic_cast<quillfen::exports::ExporterTextField*>(member.get());
      if (!caption || caption->text().empty()) continue;
      const platform::Rect text = caption->getBounds(group);
      SCOPED_TRACE(document.name() + "." + caption->name() + " (" + caption->text() + ")");
      // Each side has one unit of slack: a plate from 0 to 100 accepts text from -1 to 101.
      EXPECT_GE(text.x, plate.x - 1);
      EXPECT_GE(text.y, plate.y - 1);
      EXPECT_LE(text.right(), plate.right() + 1);
      EXPECT_LE(text.bottom(), plate.bottom() + 1);
    }
  }
}

TEST(WalkthroughLooks, CaptionsFitTheirPlatesInEveryLanguage) {
  for (const std::string& language : ALL_LANGUAGES) {
    SCOPED_TRACE(language);
    ShellApp::Options options;
    options.languages = {language};
    ShellApp app(freshFolder(language), options);
    app.start();
    auto video = ViewManager::create<WalkthroughVideo>(app.menu(), 1);
    expectCaptionsFit(*video->view());
    // The rubies come before the selection is created, because its top row is picked while it is
    // built and does not change afterwards.
    Save::enableAllDiamonds();
    expectCaptionsFit(*ViewManager::create<Walkthroughs>(app.menu())->view());
    expectCaptionsFit(*ViewManager::create<quillfen::view::Watch>(app.menu(), 1)->view());
  }
}

TEST(WalkthroughLooks, RenderedInFourLanguages) {
  // The list holds character literals, so each is turned into a std::string here for substr and
  // the options below.
  for (const std::string language : {"en-GB", "de-DE", "ru-RU", "ja-JP"}) {
    SCOPED_TRACE(language);
    const std::string tag = language.substr(0, 2);
    ShellApp::Options options;
    options.languages = {language};
    ShellApp app(freshFolder(language), options);
    app.start();
    // A page holds three levels, so page 2 shows level 4 open beside 5 and 6 in grey, which puts
    // both looks in one picture.
    for (int level = 2; level <= 4; ++level) Save::makeLevelAvailable(level);
    auto selection = ViewManager::create<Walkthroughs>(app.menu());
    addScreen(app, selection);
    selection->moveToPage(2);
    app.advance(300);
    app.screenshot("walkthroughs-" + tag);
    app.tap(*app.top<WalkthroughsScreen>()->backButton);

    Save::enableAllDiamonds();
    addScreen(app, ViewManager::create<Walkthroughs>(app.menu()));
    app.advance(300);
    app.screenshot("walkthroughs-all-rubies-" + tag);
    // The screen just added is the root's last child, so this takes it off and leaves what lay
    // beneath for the next picture.
    app.root().removeChildAt(app.root().numChildren() - 1);

    addScreen(app, ViewManager::create<WalkthroughVideo>(app.menu(), 4));
    app.advance(300);
    app.screenshot("walkthrough-video-" + tag);
    app.root().removeChildAt(app.root().numChildren() - 1);

    LevelSelect::showRoom(app.menu(), 2);
    app.advance(600);
    app.tap(*LevelSelect::currentOverlay()->overlay()->buttonHelp);
    // A failed ASSERT ends the whole test, so the languages after this one would not be rendered.
    ASSERT_NE(app.top<WatchScreen>(), nullptr);
    app.advance(300);
    app.screenshot("walkthrough-offer-" + tag);
  }
}

}  // namespace
}  // namespace shelltest
