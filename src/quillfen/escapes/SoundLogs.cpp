/*
 * Builds one small bar per message, with its text and a round tag, and stacks the bars with the
 * newest first. Adding a message extends the history, inserts the bar at index 0, drops bars from
 * the far end and then sets every position again. Copying a single line works from text held by
 * its tag, copying the whole log from the history, so dropped bars lose nothing there.
 */
#include "quillfen/escapes/SoundLogs.h"

#include <memory>

#include "platform/Runtime.h"
#include "platform/display/TextField.h"
#include "platform/events/Event.h"
#include "platform/system/SystemServices.h"
#include "quillfen/core/Configuration.h"

namespace quillfen::escapes {

namespace {
constexpr double TAG_RADIUS = 8;
constexpr double TEXT_MARGIN = 6;
}  // namespace

SoundLogs::SoundLogs() {
  setName("soundLogs");
  setMouseEnabled(false);
  // The switch is read once, at construction; changing it later does not by itself show or hide
  // this log.
  setVisible(core::Configuration::debugShowSoundList);
}

void SoundLogs::add(const std::string& text, bool matched) {
  _history.push_back(text);

  auto line = std::make_shared<platform::Container>();
  line->setName("line");
  line->setMouseEnabled(false);
  line->setAlpha(DIM_ALPHA);
  line->graphics().beginFill(0x000000, 0.5);
  line->graphics().drawRect(0, 0, LINE_WIDTH, LINE_HEIGHT);
  line->graphics().endFill();

  auto field = std::make_shared<platform::TextField>();
  field->setName("text");
  field->setMouseEnabled(false);
  field->setSelectable(false);
  platform::TextFormat format;
  format.font = "Verdana";
  format.size = 12;
  format.color = matched ? MATCHED_COLOR : UNMATCHED_COLOR;
  field->setDefaultTextFormat(format);
  field->setPosition(TEXT_MARGIN, TEXT_MARGIN);
  // This gives 300 - 12 - 16 - 6 = 266, so the text spans x 6 to 272 and leaves a gap of 6 before
  // the tag, whose circle spans 278 to 294.
  field->setWidth(LINE_WIDTH - 2 * TEXT_MARGIN - 2 * TAG_RADIUS - TEXT_MARGIN);
  field->setHeight(LINE_HEIGHT - 2 * TEXT_MARGIN + 4);
  field->setText(text);
  line->addChild(field);

  auto tag = std::make_shared<platform::Container>();
  tag->setName("tag");
  tag->setButtonMode(true);
  tag->graphics().beginFill(matched ? MATCHED_COLOR : UNMATCHED_COLOR, 1);
  tag->graphics().drawCircle(LINE_WIDTH - TEXT_MARGIN - TAG_RADIUS, LINE_HEIGHT / 2, TAG_RADIUS);
  tag->graphics().endFill();
  // The tag's listeners hold a raw pointer because a shared one would close a ring from line to
  // tag to listener to line, and the line would never be freed.
  platform::Container* lineRaw = line.get();
  tag->addEventListener(platform::events::MOUSE_UP, [text](platform::Event&) { copyToClipboard(text); });
  tag->addEventListener(platform::events::MOUSE_OVER, [lineRaw](platform::Event&) { lineRaw->setAlpha(1); });
  tag->addEventListener(platform::events::MOUSE_OUT, [lineRaw](platform::Event&) { lineRaw->setAlpha(DIM_ALPHA); });
  line->addChild(tag);

  addChildAt(line, 0);
  while (numChildren() > SOUND_LINES) removeChildAt(numChildren() - 1);
  // The new bar pushes each older one down a place, so all positions are set anew; with 14 bars
  // the last lies at 13 x 30 = 390.
  for (int i = 0; i < numChildren(); ++i) getChildAt(i)->setY(i * LINE_HEIGHT);
}

void SoundLogs::copySoundLog() const {
  std::string all;
  for (std::size_t i = 0; i < _history.size(); ++i) {
    if (i) all += '\n';
    all += _history[i];
  }
  copyToClipboard(all);
}

void SoundLogs::copyToClipboard(const std::string& text) {
  if (platform::Runtime* rt = platform::Runtime::currentOrNull()) rt->clipboard().setText(text);
}

}  // namespace quillfen::escapes
