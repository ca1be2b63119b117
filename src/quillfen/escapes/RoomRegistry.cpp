/*
 * Keeps the level factories in one map by qualified name, which add, find, contains and
 * clearForTests all reach through table().
 */
#include "quillfen/escapes/RoomRegistry.h"

namespace quillfen::escapes {

std::map<std::string, RoomRegistry::Factory>& RoomRegistry::table() {
  // Built on the first call, so registration works however early it runs.
  static std::map<std::string, Factory> entries;
  return entries;
}

void RoomRegistry::add(const std::string& qualifiedName, Factory factory) {
  if (factory)
    table()[qualifiedName] = std::move(factory);
  else
    table().erase(qualifiedName);
}

RoomRegistry::Factory RoomRegistry::find(const std::string& qualifiedName) {
  auto found = table().find(qualifiedName);
  // The factory is returned as a copy, so later changes to the table leave it intact.
  return found == table().end() ? Factory{} : found->second;
}

bool RoomRegistry::contains(const std::string& qualifiedName) { return table().count(qualifiedName) != 0; }

void RoomRegistry::clearForTests() { table().clear(); }

}  // namespace quillfen::escapes
