/*
 * Wires a row of dials to the room and opens the lock once they all agree. A tap goes through the
 * room to the dial's series, whose success calls finishCheck, and that looks at all the dials
 * together. The callbacks given to the room capture this object, so it must live as long as they
 * can be called.
 */
#include "quillfen/escapes/CombinationLock.h"

#include <stdexcept>

#include "platform/display/Container.h"
#include "platform/system/Trace.h"
#include "quillfen/util/Utility.h"

namespace quillfen::escapes {

CombinationLock::CombinationLock(Room& room, const std::vector<Room::Object>& locks,
                                 const std::vector<std::vector<Room::Sprite>>& combinations, Room::Action onSolved,
                                 const std::string& name, Room::Predicate predicate)
    : _room(room), _onSolved(std::move(onSolved)), _predicate(std::move(predicate)) {
  // Checked first because the loop indexes both lists with one counter: three dials with two lists
  // would read past the end.
  if (locks.size() != combinations.size())
    throw std::invalid_argument("actionCombinationLock(" + name + "): " + std::to_string(locks.size()) +
                                " dials but " + std::to_string(combinations.size()) + " lists of states");
  for (std::size_t i = 0; i < locks.size(); ++i) {
    auto series = std::make_shared<Series>(name, combinations[i], nullptr, true);
    room.actionUse(locks[i], room.actionSeriesNext(series, [this] { finishCheck(); }),
                   [this] { return !_solved && Room::evaluatePredicate(_predicate); });
    _series.push_back(series);
    _locks.push_back(locks[i].get());
    room.debugTrigger(locks[i].get(), [this] { debugSolve(); });
  }
}

void CombinationLock::finishCheck() {
  if (_solved || !Series::seriesCorrect(_series)) return;
  for (platform::DisplayObject* lock : _locks) {
    lock->setMouseEnabled(false);
    if (auto* c = dynamic_cast<platform::Container*>(lock)) c->setMouseChildren(false);
  }
  util::Utility::execute(_onSolved);
  _solved = true;
}

void CombinationLock::debugSolve() {
  if (_solved) return;
  // With four states, the third shown and the first correct, two steps wrap round to it. A dial
  // that never gets there is traced, and finishCheck then leaves the lock closed.
  for (const auto& series : _series) {
    // At most one round: a dial without a correct state cannot be solved.
    for (std::size_t step = 0; step < series->states().size() && !series->correct(); ++step) series->next(_room);
    if (!series->correct()) platform::trace("CombinationLock: a dial of \"" + series->name() + "\" has no correct state");
  }
  finishCheck();
}

}  // namespace quillfen::escapes
