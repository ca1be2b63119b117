// The room's series builders and the combination lock builder.
#include <memory>
#include <stdexcept>
#include <string>

#include "quillfen/escapes/CombinationLock.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/escapes/Series.h"

namespace quillfen::escapes {

using util::Utility;

namespace {
// Called while the level is being built, so a missing series stops the level script at once
// instead of failing at the first tap.
void requireSeries(const Room::SeriesPtr& series, const char* builder) {
  if (!series) throw std::invalid_argument(std::string(builder) + ": no series given");
}
}  // namespace

Room::Action Room::actionSeriesNext(const SeriesPtr& series, Action onCorrect) {
  countStatistic("actionSeriesNext");
  requireSeries(series, "actionSeriesNext");
  // The closure shares ownership of the series, so the level need not keep it.
  return [this, series, onCorrect = std::move(onCorrect)] {
    series->next(*this);
    // Asked after each step, so onCorrect runs again whenever a later step lands on the correct
    // state.
    if (series->correct()) Utility::execute(onCorrect);
  };
}

Room::Action Room::actionSeriesPrevious(const SeriesPtr& series, Action onCorrect) {
  countStatistic("actionSeriesPrevious");
  requireSeries(series, "actionSeriesPrevious");
  return [this, series, onCorrect = std::move(onCorrect)] {
    series->previous(*this);
    if (series->correct()) Utility::execute(onCorrect);
  };
}

Room::Action Room::actionSeriesSet(const SeriesPtr& series, const Sprite& target, Action onCorrect) {
  countStatistic("actionSeriesSet");
  requireSeries(series, "actionSeriesSet");
  // Only the plain pointer is captured: the closure does not keep the target alive and relies on
  // the room's documents to do so.
  exports::InteractiveSprite* raw = target.get();
  return [this, series, raw, onCorrect = std::move(onCorrect)] {
    series->setSelected(*this, raw);
    if (series->correct()) Utility::execute(onCorrect);
  };
}

Room::Predicate Room::predicateSeriesSelection(const SeriesPtr& series, const Sprite& selection) {
  countStatistic("predicateSeriesSelection");
  requireSeries(series, "predicateSeriesSelection");
  exports::InteractiveSprite* raw = selection.get();
  // Compares object identity at the moment the predicate is evaluated, not when it is built.
  return [series, raw] { return series->selected() == raw; };
}

std::shared_ptr<CombinationLock> Room::actionCombinationLock(const std::vector<Object>& locks,
                                                             const std::vector<std::vector<Sprite>>& combinations,
                                                             Action onSolved, const std::string& name,
                                                             Predicate predicate) {
  countStatistic("actionCombinationLock");
  auto lock = std::make_shared<CombinationLock>(*this, locks, combinations, std::move(onSolved), name,
                                                std::move(predicate));
  // The room keeps the lock alive, so a level may ignore the returned pointer.
  keep(lock);
  return lock;
}

}  // namespace quillfen::escapes
