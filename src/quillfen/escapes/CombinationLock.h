// CombinationLock: a row of dials (tap targets, each with its own Series of states) that opens when
// every dial shows its correct state. Built by Room::actionCombinationLock; the room keeps it.
//
// Each dial i gets a Series named `name` over combinations[i] (starting at its first visible state,
// wrapping round), and its target is wired as the room's actionUse of actionSeriesNext of that series,
// with the finish check as the series' onCorrect and, as predicate: not yet solved and the lock's
// predicate passes. A tap therefore raises the dial's hide/show/<name>.next messages, runs the finish
// check when that dial is now correct, and ends with the tap's "used" message.
// Finish check: when not yet solved and every series is correct, every dial target stops taking
// pointer input (itself and its children), onSolved runs, and the lock is marked solved; it never
// opens twice. The arrangement at build time is not checked: dials that all start correct open only
// after a tap brings the tapped dial round to its answer again.
// Under a debugging runtime a secondary click on any dial solves the lock: every series steps
// forward (with its messages) until it is correct, then the finish check runs.
// Build-time errors: std::invalid_argument when the numbers of targets and state lists differ (and
// the Series' own refusal of an empty list); a missing target is refused by the room's wiring.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quillfen/escapes/Room.h"
#include "quillfen/escapes/Series.h"

namespace quillfen::escapes {

class CombinationLock {
 public:
  CombinationLock(Room& room, const std::vector<Room::Object>& locks,
                  const std::vector<std::vector<Room::Sprite>>& combinations, Room::Action onSolved,
                  const std::string& name, Room::Predicate predicate);
  CombinationLock(const CombinationLock&) = delete;
  CombinationLock& operator=(const CombinationLock&) = delete;

  bool solved() const { return _solved; }
  const std::vector<std::shared_ptr<Series>>& series() const { return _series; }

  void finishCheck();
  void debugSolve();

 private:
  Room& _room;
  std::vector<platform::DisplayObject*> _locks;
  std::vector<std::shared_ptr<Series>> _series;
  Room::Action _onSolved;
  Room::Predicate _predicate;
  bool _solved = false;
};

}  // namespace quillfen::escapes
